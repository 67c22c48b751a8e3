#pragma once

#include "framework/services/TypeKey.h"

#include <memory>

namespace Quellmark {

class ISubSkillHandler;
class IUnitSubSkillContext;

// The handlers of the unit sub-skills, run for every sub-skill that a unit has unlocked.
class ISubSkillRegistry
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISubSkillRegistry> Declared{"Quellmark.Battle.Units",
                                                                                   "ISubSkillRegistry"};

    virtual ~ISubSkillRegistry() = default;

    // One handler per id: a later one for the same id replaces the earlier.
    virtual void Register(std::shared_ptr<ISubSkillHandler> handler) = 0;
    // Nothing for a unit without sub-skills.
    virtual void DispatchOnCast(IUnitSubSkillContext& unit) = 0;
    virtual void DispatchTick(IUnitSubSkillContext& unit, float deltaTime) = 0;
};

} // namespace Quellmark
