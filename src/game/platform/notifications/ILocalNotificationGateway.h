#pragma once

#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string_view>

namespace Quellmark {

// The game's one way to the device's local notifications: by fixed id, on the game's channel.
class ILocalNotificationGateway
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILocalNotificationGateway> Declared{"Quellmark",
                                                                                           "ILocalNotificationGateway"};

    virtual ~ILocalNotificationGateway() = default;

    // Asks the player's permission the first time in a run; later calls do nothing.
    virtual void RequestAuthorizationIfNeeded() = 0;
    virtual void Schedule(std::int32_t notificationId, std::string_view title, std::string_view body,
                          Engine::DateTime deliveryTimeUtc) = 0;
    // Removes a notification that has not been shown yet.
    virtual void Cancel(std::int32_t notificationId) = 0;
    // Removes a notification that is being shown.
    virtual void Dismiss(std::int32_t notificationId) = 0;
};

} // namespace Quellmark
