#pragma once

namespace Quellmark {

class IUnitSubSkillContext;

// The handlers of the unit sub-skills, run for every sub-skill that a unit has unlocked.
class ISubSkillRegistry
{
public:
    virtual ~ISubSkillRegistry() = default;

    // Nothing for a unit without sub-skills.
    virtual void DispatchOnCast(IUnitSubSkillContext& unit) = 0;
    virtual void DispatchTick(IUnitSubSkillContext& unit, float deltaTime) = 0;
};

} // namespace Quellmark
