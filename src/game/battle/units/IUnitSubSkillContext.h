#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>

namespace Quellmark {

struct EffectiveUnitStats;

// What a sub-skill handler may read of the unit it acts for. The unit's record keeps the same values in
// fields of their own names, so the stats and the mana are read here as UnitStats and UnitMana.
class IUnitSubSkillContext
{
public:
    virtual ~IUnitSubSkillContext() = default;

    virtual std::int32_t UnitConfigId() const = 0;
    virtual const EffectiveUnitStats& UnitStats() const = 0;
    // Where the unit's skills start, refreshed by the unit service before sub-skills run.
    virtual Engine::Vector2 Position() const = 0;
    virtual float UnitMana() const = 0;
};

} // namespace Quellmark
