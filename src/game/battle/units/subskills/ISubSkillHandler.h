#pragma once

#include <cstdint>

namespace Quellmark {

class IUnitSubSkillContext;
struct UnitSubSkillConfig;

// The rule of one sub-skill id: what it does when its unit casts, and, for a tick handler, every
// frame while the unit is on the board. Each call gets its own copy of the row.
class ISubSkillHandler
{
public:
    virtual ~ISubSkillHandler() = default;

    virtual std::int32_t SubSkillId() const = 0;
    virtual bool IsTickHandler() const = 0;
    // True when the sub-skill triggered: the registry then announces it.
    virtual bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) = 0;
    virtual void OnTick(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config, float deltaTime) = 0;
};

// A handler that keeps state per run; the run's clean-up forgets it.
class ISubSkillSessionState
{
public:
    virtual ~ISubSkillSessionState() = default;

    virtual void ResetSession() = 0;
};

} // namespace Quellmark
