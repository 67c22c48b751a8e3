#pragma once

#include "framework/services/TypeKey.h"

#include <string_view>

namespace Quellmark {

// A battle service that holds state of the current run; the end of a run asks it to drop all of it.
// Its name is the simple name of its class, for the log line of a clean-up that fails.
class ICombatSessionCleanup
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICombatSessionCleanup> Declared{"Quellmark.Battle",
                                                                                       "ICombatSessionCleanup"};

    virtual ~ICombatSessionCleanup() = default;

    virtual void CleanupSession() = 0;
    virtual std::string_view CleanupName() const = 0;
};

} // namespace Quellmark
