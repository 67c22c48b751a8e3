/*
 * Turns the traits in the player's slots into the bonuses that gameplay reads. Reads go through a
 * cached pair of totals, one by effect and one by effect and unit, which are rebuilt from the
 * slots when the dirty flag is set. Whoever changes the slots must call Invalidate, or the old
 * totals stay in use. Whether a unit is unlocked is not cached, so it needs no such call.
 */
#include "game/meta/traits/TraitEffectService.h"

#include "engine/core/Numbers.h"
#include "game/contracts/ITraitService.h"
#include "game/data/contracts/IUnitCollectionService.h"

namespace Quellmark {

TraitEffectService::TraitEffectService(const std::vector<TraitConfig>& traitConfigs, ITraitService* traitService,
                                       const IUnitCollectionService* unitCollection)
    : _traitService(traitService)
    , _unitCollection(unitCollection)
{
    // When two rows share an id, the later one is kept.
    for (const auto& row : traitConfigs)
        _configById.insert_or_assign(row.Id, row);
}

// Percentages are sums of whole numbers, so slots worth 5 and 10 read as 15 and not as a factor of
// 0.15. The other percentage getters follow the same pattern.
float TraitEffectService::GetUnitDamagePercent()
{
    return static_cast<float>(CommonTotal(TraitEffectType::UnitDamagePercent));
}

float TraitEffectService::GetUnitMoveSpeedPercent()
{
    return static_cast<float>(CommonTotal(TraitEffectType::UnitMoveSpeedPercent));
}

float TraitEffectService::GetManaRecoveryPercent()
{
    return static_cast<float>(CommonTotal(TraitEffectType::ManaRecoveryPercent));
}

float TraitEffectService::GetCriticalRatePercent()
{
    return static_cast<float>(CommonTotal(TraitEffectType::CriticalRatePercent));
}

float TraitEffectService::GetCriticalDamagePercent()
{
    return static_cast<float>(CommonTotal(TraitEffectType::CriticalDamagePercent));
}

float TraitEffectService::GetElementDamagePercent(ElementType element)
{
    switch (element)
    {
    case ElementType::Fire: return static_cast<float>(CommonTotal(TraitEffectType::FireDamagePercent));
    case ElementType::Ice: return static_cast<float>(CommonTotal(TraitEffectType::IceDamagePercent));
    case ElementType::Thunder: return static_cast<float>(CommonTotal(TraitEffectType::ThunderDamagePercent));
    // An element without a trait effect of its own gets no bonus.
    default: return 0;
    }
}

float TraitEffectService::GetBunkerMaxHpPercent()
{
    return static_cast<float>(CommonTotal(TraitEffectType::BunkerMaxHpPercent));
}

float TraitEffectService::GetDamageTakenReductionPercent()
{
    return static_cast<float>(CommonTotal(TraitEffectType::DamageTakenReductionPercent));
}

std::int32_t TraitEffectService::GetWaveMineralBonus()
{
    return CommonTotal(TraitEffectType::WaveMineralBonus);
}

std::int32_t TraitEffectService::GetWaveBunkerHeal()
{
    return CommonTotal(TraitEffectType::WaveBunkerHeal);
}

float TraitEffectService::GetBossDamagePercent()
{
    return static_cast<float>(CommonTotal(TraitEffectType::BossDamagePercent));
}

float TraitEffectService::GetDebuffedEnemyFinalDamagePercent()
{
    return static_cast<float>(CommonTotal(TraitEffectType::DebuffedEnemyFinalDamagePercent));
}

// An empty result means that no trait applies, which differs from a trait whose values sum to 0:
// that one returns 0.
std::optional<std::int32_t> TraitEffectService::TryGetUnitTraitValue(std::int32_t unitConfigId,
                                                                     TraitEffectType effectType)
{
    if (unitConfigId <= 0 || effectType == TraitEffectType::None)
        return std::nullopt;
    EnsureBuilt();
    auto found = _unitTotals.find(ToUnitKey(effectType, unitConfigId));
    if (found == _unitTotals.end())
        return std::nullopt;
    // Asked on every read, so a unit trait applies from the moment its unit is unlocked.
    if (!_unitCollection || !_unitCollection->IsUnitUnlocked(unitConfigId))
        return std::nullopt;
    return found->second;
}

// Packs effect and unit into one number: effect 12 for unit 34 gives 34012. Keys stay distinct
// only while effect values are from 0 to 999, so a larger effect value needs a larger stride.
std::int32_t TraitEffectService::ToUnitKey(TraitEffectType effectType, std::int32_t unitConfigId)
{
    return static_cast<std::int32_t>(effectType) + unitConfigId * UnitKeyStride;
}

void TraitEffectService::EnsureBuilt()
{
    if (!_dirty)
        return;
    // Cleared before the slots are read, so an Invalidate that arrives during the rebuild still
    // causes another one.
    _dirty = false;
    // Both maps are emptied even without a trait service, so no total of an earlier build remains.
    _commonTotals.clear();
    _unitTotals.clear();
    if (!_traitService)
        return;
    for (const auto& slot : _traitService->GetSlots())
    {
        // A slot that is still closed or holds no trait adds nothing; a trait id without a config
        // row is skipped just below.
        if (!slot.IsUnlocked || slot.TraitId <= 0)
            continue;
        auto row = _configById.find(slot.TraitId);
        if (row == _configById.end() || row->second.EffectType == TraitEffectType::None)
            continue;
        const auto& config = row->second;
        // A target below 1 means the whole account, and any other target goes to that unit's own
        // total. The map creates a missing total as 0, so the first slot needs no special case.
        auto& total = config.TargetUnitId < 1 ? _commonTotals[config.EffectType]
                                              : _unitTotals[ToUnitKey(config.EffectType, config.TargetUnitId)];
        // Saturating, so that very large values stop at the integer limit instead of wrapping to a
        // negative bonus.
        total = Engine::SaturatingAdd(total, slot.Value);
    }
}

// Rebuilds first if needed, then reads 0 for an effect that no counted slot carries.
std::int32_t TraitEffectService::CommonTotal(TraitEffectType effectType)
{
    EnsureBuilt();
    auto found = _commonTotals.find(effectType);
    return found == _commonTotals.end() ? 0 : found->second;
}

} // namespace Quellmark
