#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark {

// The timed heal ban: while it runs, the bunker cannot be healed.
class IHealBanService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHealBanService> Declared{"Quellmark.Battle", "IHealBanService"};

    virtual ~IHealBanService() = default;

    // Starts the lock, or restarts it with the new time even when that is shorter; 0 or less does nothing.
    virtual void Apply(float duration) = 0;
    // Ends the lock at once.
    virtual void Reset() = 0;
};

} // namespace Quellmark
