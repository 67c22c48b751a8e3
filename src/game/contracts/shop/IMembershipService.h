#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// What the rest of the game asks of the player's memberships.
class IMembershipService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IMembershipService> Declared{"Quellmark.Contracts",
                                                                                    "IMembershipService"};

    virtual ~IMembershipService() = default;

    // True while a membership the player holds removes the ads.
    virtual bool HasAdRemoval() const = 0;
    // The highest battle speed step the player's memberships allow.
    virtual std::int32_t GetMaxSpeedStepIndex() const = 0;
};

} // namespace Quellmark::Contracts
