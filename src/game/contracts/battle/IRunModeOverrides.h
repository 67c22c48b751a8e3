#pragma once

namespace Quellmark {
struct UnitConfig;
struct UnitSubSkillConfig;
} // namespace Quellmark

namespace Quellmark::Contracts {

// What a run mode hands the battle to read, through the battle installer's hooks, without the battle
// knowing the mode.

// The mode's overrides of the unit and sub-skill rows, through which the battle reads the rows of a
// unit it puts on the board; a run without rows of its own gets them back as they are.
class IUnitRowOverrides
{
public:
    virtual ~IUnitRowOverrides() = default;

    virtual UnitConfig Apply(const UnitConfig& config) const = 0;
    virtual UnitSubSkillConfig Apply(const UnitSubSkillConfig& config) const = 0;
};

// The mode's factor on every enemy's movement and attack timer; 1 leaves the enemies at their own pace.
class IEnemyPace
{
public:
    virtual ~IEnemyPace() = default;

    virtual float SpeedMultiplier() const = 0;
};

} // namespace Quellmark::Contracts
