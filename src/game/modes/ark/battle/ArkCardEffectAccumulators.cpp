/*
 * Turns summed card effects into the bounded records that the rest of the game reads. The two
 * modifier accumulators freeze by copying themselves and raising values that are too low, so they
 * can go on accumulating. The sub-skill accumulator gives its map away instead and begins again
 * with an empty one.
 */
#include "game/modes/ark/battle/ArkCardEffectAccumulators.h"

#include <algorithm>

namespace Quellmark::Modes {

Contracts::BunkerAttackModifiers BunkerModifierAccumulator::ToImmutable() const
{
    // Copies only the base record, so the bounds below leave the accumulator's raw sums untouched.
    Contracts::BunkerAttackModifiers m = *this;
    m.DamageMultiplier = std::max(MinFactor, m.DamageMultiplier);
    m.SteampackPowerBonus = std::max(0.0f, m.SteampackPowerBonus);
    m.SteampackTriggerMultiplier = std::max(MinFactor, m.SteampackTriggerMultiplier);
    m.SteampackDurationMultiplier = std::max(MinFactor, m.SteampackDurationMultiplier);
    return m;
}

UnitCommonModifiers UnitCommonAccumulator::ToImmutable() const
{
    UnitCommonModifiers m = *this;
    // Reductions can push a sum to zero or below: a factor of -0.2 becomes 0.01.
    for (float* factor : {&m.DamageMultiplier, &m.AttackSpeedMultiplier, &m.CooldownMultiplier, &m.MoveSpeedMultiplier,
                          &m.SkillRangeMultiplier, &m.StunDurationMultiplier, &m.ProjectileScaleMultiplier,
                          &m.ExplosionRadiusMultiplier, &m.VoidlingDamageMultiplier, &m.VoidlingSpeedMultiplier,
                          &m.VoidlingHpMultiplier, &m.VoidlingRangeMultiplier, &m.DetectRangeMultiplier,
                          &m.EffectValueMultiplier, &m.AttackActionSpeedMultiplier})
        *factor = std::max(MinMultiplier, *factor);
    m.CriticalChanceAdd = std::max(0.0f, m.CriticalChanceAdd);
    m.SlowRatioAdd = std::max(0.0f, m.SlowRatioAdd);
    m.SnowballCountAdd = std::max(0, m.SnowballCountAdd);
    m.RocketSplitCountAdd = std::max(0, m.RocketSplitCountAdd);
    return m;
}

Contracts::ArkSubSkillParamDeltas& ArkSubSkillOverrideAccumulator::GetOrCreate(std::int32_t subSkillId)
{
    // An existing entry is kept, so several cards add up on the same sub-skill.
    return _map->try_emplace(subSkillId).first->second;
}

void ArkSubSkillOverrideAccumulator::Add(std::int32_t subSkillId, Contracts::ArkSubSkillParam param, float addend)
{
    GetOrCreate(subSkillId).Addends[static_cast<std::size_t>(param)] += addend;
}

void ArkSubSkillOverrideAccumulator::Multiply(std::int32_t subSkillId, Contracts::ArkSubSkillParam param, float percent)
{
    // Percents are summed, not compounded: 20 and then 30 raise the multiplier by 0.5.
    GetOrCreate(subSkillId).Multipliers[static_cast<std::size_t>(param)] += percent / PercentDivisor;
}

std::shared_ptr<const Contracts::ArkSubSkillOverrides> ArkSubSkillOverrideAccumulator::ToImmutable()
{
    if (_map->empty())
        return Contracts::ArkSubSkillOverrides::Empty();
    auto frozen = std::make_shared<const Contracts::ArkSubSkillOverrides>(std::move(_map));
    // The move left `_map` null, and a later GetOrCreate would dereference it.
    _map = std::make_shared<Contracts::ArkSubSkillOverrides::Map>();
    return frozen;
}

} // namespace Quellmark::Modes
