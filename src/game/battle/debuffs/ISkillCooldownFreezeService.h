#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark {

// The timed skill-cooldown freeze: while it runs, the held skills' cooldowns stand still.
class ISkillCooldownFreezeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillCooldownFreezeService> Declared{
        "Quellmark.Battle", "ISkillCooldownFreezeService"};

    virtual ~ISkillCooldownFreezeService() = default;

    // Starts the lock, or restarts it with the new time even when that is shorter; 0 or less does nothing.
    virtual void Apply(float duration) = 0;
    // Ends the lock at once.
    virtual void Reset() = 0;
};

} // namespace Quellmark
