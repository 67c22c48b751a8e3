#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {

// How loudly a channel's notifications arrive; the number is the channel's importance on the device.
enum class NotificationStyle : std::int32_t
{
    None = 0,
    NoSound = 2,
    Default = 3,
    Popup = 4,
};

// What the lock screen shows of a notification.
enum class PrivacyMode : std::int32_t
{
    Secret = -1,
    Private = 0,
    Public = 1,
};

// One channel of notifications, as the player sees it in the device's settings.
struct GameNotificationChannel
{
    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;
    std::vector<std::int32_t> VibrationPattern;

    GameNotificationChannel(std::string id, std::string name, std::string description)
        : Id(std::move(id))
        , Name(std::move(name))
        , Description(std::move(description))
    {}
};

// One notification on its way to the device. Scheduled is set by the platform once it has it.
struct GameNotification
{
    std::optional<std::int32_t> Id{};
    std::string Title{};
    std::string Body{};
    std::string Subtitle{};
    std::string Channel{};
    std::optional<std::int32_t> BadgeNumber{};
    bool ShouldAutoCancel = false;
    // In UTC: the device's scheduler keeps its times in UTC.
    std::optional<Engine::DateTime> DeliveryTime{};
    bool Scheduled = false;
    std::string SmallIcon{};
    std::string LargeIcon{};
};

// A notification that the game has handed over and still tracks.
class PendingNotification final
{
public:
    // Throws ArgumentError without a notification.
    explicit PendingNotification(std::shared_ptr<GameNotification> notification);

    bool Reschedule = false;
    const std::shared_ptr<GameNotification>& Notification() const { return _notification; }

private:
    std::shared_ptr<GameNotification> _notification;
};

// The stored form of a tracked notification.
struct SerializableNotification
{
    std::optional<std::int32_t> Id{};
    std::string Title{};
    std::string Body{};
    std::string Subtitle{};
    std::string Channel{};
    std::optional<std::int32_t> BadgeNumber{};
    std::optional<Engine::DateTime> DeliveryTime{};

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Title", Title);
        v("Body", Body);
        v("Subtitle", Subtitle);
        v("Channel", Channel);
        v("BadgeNumber", BadgeNumber);
        v("DeliveryTime", DeliveryTime);
    }
};

} // namespace Quellmark
