#pragma once

#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"

#include <optional>

namespace Quellmark {

// Stamina as the reminders see it: when regeneration will have filled it again.
class IStaminaService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IStaminaService> Declared{"Quellmark", "IStaminaService"};

    virtual ~IStaminaService() = default;

    // None while stamina is at or above its maximum; otherwise the UTC time at which it is full.
    virtual std::optional<Engine::DateTime> GetFullRecoveryTimeUtc() const = 0;
};

} // namespace Quellmark
