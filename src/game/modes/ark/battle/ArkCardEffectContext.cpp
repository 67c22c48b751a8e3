/*
 * Holds the combined effect of a run's active cards and answers queries about it. RebuildFrom
 * recomputes everything from the full list of effects, sending each one to the bunker, a unit's
 * granted sub-skills, the sub-skill overrides or a unit's common modifiers. The sums stay in local
 * accumulators until they are bounded and stored.
 */
#include "game/modes/ark/battle/ArkCardEffectContext.h"

#include "engine/core/Error.h"

namespace Quellmark::Modes {

namespace {

// The getters return references, so the defaults for units without cards need static lifetime.
const UnitCommonModifiers IdentityUnit{};
const tsl::ordered_set<std::int32_t> EmptyGrantedSubSkills;
constexpr std::int32_t BunkerTargetUnitId = 0;

} // namespace

ArkCardEffectContext::ArkCardEffectContext(std::shared_ptr<const ArkCardEffectRegistry> registry)
    : _registry(std::move(registry))
    , _overrides(Contracts::ArkSubSkillOverrides::Empty())
{
    if (!_registry)
        throw Engine::ArgumentNullError("registry");
}

const UnitCommonModifiers& ArkCardEffectContext::GetUnitCommon(std::int32_t unitId) const
{
    const auto found = _units.find(unitId);
    return found == _units.end() ? IdentityUnit : found->second;
}

// The reference points into the map, so it must not be kept across a RebuildFrom or Clear.
const tsl::ordered_set<std::int32_t>& ArkCardEffectContext::GetGrantedSubSkills(std::int32_t unitId) const
{
    const auto found = _grantedSubSkills.find(unitId);
    return found == _grantedSubSkills.end() ? EmptyGrantedSubSkills : found->second;
}

void ArkCardEffectContext::RebuildFrom(const std::vector<ArkActiveCardEffect>& effects)
{
    auto bunker = BunkerModifierAccumulator::Create();
    std::unordered_map<std::int32_t, UnitCommonAccumulator> units;
    auto overrides = ArkSubSkillOverrideAccumulator::Create();
    // Grants are written straight into the member during the loop, so the old ones must go first.
    _grantedSubSkills.clear();
    for (const auto& effect : effects)
    {
        // The target is tested before the effect type, so whatever is placed on the bunker goes to
        // ApplyBunker, even a sub-skill type.
        if (effect.TargetUnitId == BunkerTargetUnitId)
            ArkCardEffectRegistry::ApplyBunker(bunker, effect.EffectType, effect.Value);
        else if (ArkCardEffectRegistry::IsSubSkillGrant(effect.EffectType))
            _registry->ApplyUnitSubSkillGrant(_grantedSubSkills[effect.TargetUnitId], effect.EffectType, effect.Value);
        // An override changes the sub-skill for whoever has it, whatever unit the card was placed on.
        else if (ArkCardEffectRegistry::IsSubSkillOverride(effect.EffectType))
            ArkCardEffectRegistry::ApplyUnitSubSkillOverride(overrides, effect.EffectType, effect.Value);
        else
            ArkCardEffectRegistry::ApplyUnitCommon(units[effect.TargetUnitId], effect.EffectType, effect.Value);
    }
    _bunker = bunker.ToImmutable();
    _overrides = overrides.ToImmutable();
    // Without this, units whose cards are gone would keep their old modifiers.
    _units.clear();
    for (const auto& [unitId, modifiers] : units)
        _units[unitId] = modifiers.ToImmutable();
}

void ArkCardEffectContext::Clear()
{
    _bunker = Contracts::BunkerAttackModifiers::Identity();
    _overrides = Contracts::ArkSubSkillOverrides::Empty();
    _units.clear();
    _grantedSubSkills.clear();
}

} // namespace Quellmark::Modes
