/*
 * Applies the cards' deltas to a sub-skill row: ApplyTo finds the entry for the row's id and
 * passes each numeric parameter through Combine into a copy, leaving the given row untouched.
 */
#include "game/contracts/modes/IArkCardEffectContext.h"

#include "engine/core/Numbers.h"
#include "game/data/configs/UnitConfigs.h"

#include <algorithm>

namespace Quellmark::Contracts {

float ArkSubSkillParamDeltas::Combine(ArkSubSkillParam param, float value) const
{
    // The enum value indexes both arrays, so enumerators must stay within 0 to SlotCount - 1.
    const auto slot = static_cast<std::size_t>(param);
    // The addend goes in before the factor: 10 with addend 2 and multiplier 1.5 gives 18, not 17.
    return (value + Addends[slot]) * Multipliers[slot];
}

const std::shared_ptr<const ArkSubSkillOverrides>& ArkSubSkillOverrides::Empty()
{
    static const auto empty = std::make_shared<const ArkSubSkillOverrides>();
    return empty;
}

const ArkSubSkillParamDeltas* ArkSubSkillOverrides::Find(std::int32_t subSkillId) const
{
    if (!_map)
        return nullptr;
    const auto found = _map->find(subSkillId);
    // Points into the shared map, so it is valid only while that map lives.
    return found == _map->end() ? nullptr : &found->second;
}

UnitSubSkillConfig ArkSubSkillOverrides::ApplyTo(const UnitSubSkillConfig& config) const
{
    const auto* deltas = Find(config.Id);
    if (!deltas)
        return config;
    auto result = config;
    result.Duration = deltas->Combine(ArkSubSkillParam::Duration, config.Duration);
    result.Period = deltas->Combine(ArkSubSkillParam::Period, config.Period);
    result.Radius = deltas->Combine(ArkSubSkillParam::Radius, config.Radius);
    result.Probability = deltas->Combine(ArkSubSkillParam::Probability, config.Probability);
    result.DamageMultiplier = deltas->Combine(ArkSubSkillParam::DamageMultiplier, config.DamageMultiplier);
    result.FloatParam1 = deltas->Combine(ArkSubSkillParam::FloatParam1, config.FloatParam1);
    result.FloatParam2 = deltas->Combine(ArkSubSkillParam::FloatParam2, config.FloatParam2);
    // Combined as a float, then rounded and held at 0 or above: 3 with addend -5 and multiplier 1
    // gives -2, stored as 0.
    result.IntParam1 = std::max(
        0, Engine::RoundToInt(deltas->Combine(ArkSubSkillParam::IntParam1, static_cast<float>(config.IntParam1))));
    result.HealPercent = deltas->Combine(ArkSubSkillParam::HealPercent, config.HealPercent);
    return result;
}

} // namespace Quellmark::Contracts
