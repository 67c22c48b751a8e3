#pragma once

#include "framework/services/TypeKey.h"

#include <memory>

namespace Quellmark {

class ICombatSessionCleanup;

// Every bound service that keeps per-run state, in binding order; the gameplay exit asks all of them to
// clean up, each on its own, so that one failure does not spare the rest.
class ICombatSessionCleanupRegistry
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICombatSessionCleanupRegistry> Declared{
        "Quellmark.Battle", "ICombatSessionCleanupRegistry"};

    virtual ~ICombatSessionCleanupRegistry() = default;

    // Ignores an empty target and one registered already.
    virtual void Register(std::shared_ptr<ICombatSessionCleanup> target) = 0;
    virtual void CleanupAll() = 0;
};

} // namespace Quellmark
