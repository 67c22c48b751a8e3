#pragma once

#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark::Contracts {

// Named rights that a purchase grants for a number of days or for ever.
class IEntitlementService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEntitlementService> Declared{"Quellmark.Contracts",
                                                                                     "IEntitlementService"};

    // A grant of this many days or more lasts for ever.
    static constexpr std::int32_t PermanentDays = 36500;

    virtual ~IEntitlementService() = default;

    // Extends the right from its end while it runs, else from now; saves.
    virtual void GrantEntitlement(const std::string& entitlementKey, std::int32_t durationDays) = 0;
    virtual bool IsEntitlementActive(const std::string& entitlementKey) const = 0;
};

// What the memberships read of the rights.
class IMembershipEntitlements
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IMembershipEntitlements> Declared{"Quellmark.Contracts",
                                                                                         "IMembershipEntitlements"};

    virtual ~IMembershipEntitlements() = default;

    virtual bool IsActive(const std::string& entitlementKey) const = 0;
    // The end of a running right, the largest date-time for one without end; none when it is not running.
    virtual std::optional<Engine::DateTime> GetExpireUtc(const std::string& entitlementKey) const = 0;
    virtual bool IsPermanent(const std::string& entitlementKey) const = 0;
};

} // namespace Quellmark::Contracts
