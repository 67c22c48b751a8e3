#pragma once

#include "game/contracts/UnitCommonModifiers.h"
#include "game/contracts/modes/IArkCardEffectContext.h"

#include <cstdint>
#include <memory>

namespace Quellmark::Modes {

// The bunker weapon's modifiers while a run's card effects add up, from identity; frozen into the
// record that the weapon reads.
struct BunkerModifierAccumulator : Contracts::BunkerAttackModifiers
{
    static constexpr float MinFactor = 0.01f;

    static BunkerModifierAccumulator Create() { return {}; }

    // The damage and the steampack's trigger and duration at least `MinFactor`, the steampack's power
    // bonus at least 0; the rest as accumulated, which the weapon bounds itself.
    Contracts::BunkerAttackModifiers ToImmutable() const;
};

// A unit's common modifiers while a run's card effects add up, from identity; frozen into the record
// that the unit stats and the critical roll read.
struct UnitCommonAccumulator : UnitCommonModifiers
{
    static constexpr float MinMultiplier = 0.01f;

    static UnitCommonAccumulator Create() { return {}; }

    // Every multiplier at least `MinMultiplier`; the critical chance, the slow ratio and the snowball
    // and split counts at least 0; the mana change as accumulated.
    UnitCommonModifiers ToImmutable() const;
};

// The sub-skill parameter changes of a run's cards while they add up, by sub-skill id.
class ArkSubSkillOverrideAccumulator final
{
public:
    static constexpr float PercentDivisor = 100.0f;

    static ArkSubSkillOverrideAccumulator Create() { return {}; }

    void Add(std::int32_t subSkillId, Contracts::ArkSubSkillParam param, float addend);
    // A percent of the parameter, added to its multiplier.
    void Multiply(std::int32_t subSkillId, Contracts::ArkSubSkillParam param, float percent);
    Contracts::ArkSubSkillParamDeltas& GetOrCreate(std::int32_t subSkillId);

    // The shared empty view when no sub-skill was changed, else a view over the changes, which it takes:
    // the accumulator starts empty again.
    std::shared_ptr<const Contracts::ArkSubSkillOverrides> ToImmutable();

private:
    std::shared_ptr<Contracts::ArkSubSkillOverrides::Map> _map =
        std::make_shared<Contracts::ArkSubSkillOverrides::Map>();
};

} // namespace Quellmark::Modes
