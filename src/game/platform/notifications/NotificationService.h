#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "game/platform/notifications/GameNotifications.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class INotificationScheduler;
class IPreferences;
class Loop;
} // namespace Engine

namespace Quellmark {

// The device's notification centre as the game's notification host drives it.
class IGameNotificationsPlatform
{
public:
    virtual ~IGameNotificationsPlatform() = default;

    // Raised when the device delivers a notification while the game runs.
    virtual Engine::CallbackList<void(std::shared_ptr<GameNotification>)>& NotificationReceived() = 0;
    virtual void RegisterChannel(const GameNotificationChannel& channel) = 0;
    virtual std::shared_ptr<GameNotification> CreateNotification() = 0;
    // Throws ArgumentError without a notification or without a delivery time.
    virtual void ScheduleNotification(GameNotification& notification) = 0;
    virtual void CancelNotification(std::int32_t id) = 0;
    virtual void DismissNotification(std::int32_t id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

// The desktop's notification centre: the scheduler of the engine, which keeps the schedule and
// shows nothing, so nothing is ever delivered while the game runs. The first channel registered is
// the default one; a notification without an id gets the next free one.
class DesktopNotificationsPlatform final : public IGameNotificationsPlatform
{
public:
    explicit DesktopNotificationsPlatform(Engine::INotificationScheduler& scheduler);

    Engine::CallbackList<void(std::shared_ptr<GameNotification>)>& NotificationReceived() override { return _received; }
    void RegisterChannel(const GameNotificationChannel& channel) override;
    std::shared_ptr<GameNotification> CreateNotification() override;
    void ScheduleNotification(GameNotification& notification) override;
    void CancelNotification(std::int32_t id) override;
    void DismissNotification(std::int32_t id) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    void OnForeground() override {}
    void OnBackground() override {}

private:
    Engine::INotificationScheduler& _scheduler;
    std::vector<GameNotificationChannel> _channels;
    Engine::CallbackList<void(std::shared_ptr<GameNotification>)> _received;
};

// The stored form of a tracked notification and back.
namespace SerializableNotificationConverter {

SerializableNotification AsSerializableNotification(const PendingNotification& pending);
// A new notification of the platform with the stored fields set back.
std::shared_ptr<GameNotification> AsGameNotification(const SerializableNotification& serializable,
                                                     IGameNotificationsPlatform& platform);

} // namespace SerializableNotificationConverter

// Keeps track of the notifications handed to the platform: each goes to the device at once, and the
// scheduled ones are stored under "notifications" when the game loses focus, to be tracked again,
// while still ahead, when it comes back.
class GameNotificationsHost final
{
public:
    static constexpr const char* PreferenceKey = "notifications";

    explicit GameNotificationsHost(Engine::IPreferences& preferences);
    ~GameNotificationsHost();
    GameNotificationsHost(const GameNotificationsHost&) = delete;
    GameNotificationsHost& operator=(const GameNotificationsHost&) = delete;

    // Throws InvalidOperationError "NotificationsManager already initialized." on a second call.
    void Initialize(std::unique_ptr<IGameNotificationsPlatform> platform,
                    std::span<const GameNotificationChannel> channels);
    bool Initialized() const { return _initialized; }

    // Each throws InvalidOperationError "Must call Initialize() first." before Initialize.
    std::shared_ptr<GameNotification> CreateNotification();
    // Without a notification, none.
    std::shared_ptr<PendingNotification> ScheduleNotification(std::shared_ptr<GameNotification> notification);
    void CancelNotification(std::int32_t id);
    void CancelAllNotifications();
    void DismissNotification(std::int32_t id);
    void DismissAllNotifications();

    void OnFocusChanged(bool focused);

    const std::vector<std::shared_ptr<PendingNotification>>& PendingNotifications() const { return _pending; }
    Engine::CallbackList<void(std::shared_ptr<PendingNotification>)>& OnLocalNotificationDelivered()
    {
        return _delivered;
    }

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void RequireInitialized() const;
    void OnNotificationReceived(std::shared_ptr<GameNotification> notification);
    void EnterBackground();
    void EnterForeground();

    Engine::IPreferences& _preferences;
    std::unique_ptr<IGameNotificationsPlatform> _platform;
    std::vector<std::shared_ptr<PendingNotification>> _pending;
    Engine::CallbackList<void(std::shared_ptr<PendingNotification>)> _delivered;
    bool _initialized = false;
    bool _inForeground = true;
    Engine::LifetimeToken _lifetime;
};

// The framework's notification service: one host, fed the loop's focus notices.
class INotificationService
{
public:
    virtual ~INotificationService() = default;

    virtual Engine::CallbackList<void(std::shared_ptr<PendingNotification>)>& OnLocalNotificationDeliveredEvent() = 0;
    virtual const std::vector<std::shared_ptr<PendingNotification>>& PendingNotifications() const = 0;
    virtual std::shared_ptr<GameNotification> CreateNotification() = 0;
    virtual std::shared_ptr<PendingNotification>
    ScheduleNotification(std::shared_ptr<GameNotification> notification) = 0;
    virtual void CancelNotification(std::int32_t id) = 0;
    virtual void DismissNotification(std::int32_t id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
};

class MobileNotificationService final : public INotificationService
{
public:
    MobileNotificationService(Engine::Loop& loop, Engine::IPreferences& preferences,
                              std::unique_ptr<IGameNotificationsPlatform> platform,
                              std::span<const GameNotificationChannel> channels);
    ~MobileNotificationService() override;
    MobileNotificationService(const MobileNotificationService&) = delete;
    MobileNotificationService& operator=(const MobileNotificationService&) = delete;

    Engine::CallbackList<void(std::shared_ptr<PendingNotification>)>& OnLocalNotificationDeliveredEvent() override
    {
        return _host.OnLocalNotificationDelivered();
    }
    const std::vector<std::shared_ptr<PendingNotification>>& PendingNotifications() const override
    {
        return _host.PendingNotifications();
    }
    std::shared_ptr<GameNotification> CreateNotification() override { return _host.CreateNotification(); }
    std::shared_ptr<PendingNotification> ScheduleNotification(std::shared_ptr<GameNotification> notification) override
    {
        return _host.ScheduleNotification(std::move(notification));
    }
    void CancelNotification(std::int32_t id) override { _host.CancelNotification(id); }
    void DismissNotification(std::int32_t id) override { _host.DismissNotification(id); }
    void CancelAllScheduledNotifications() override { _host.CancelAllNotifications(); }
    void DismissAllDisplayedNotifications() override { _host.DismissAllNotifications(); }

private:
    Engine::Loop& _loop;
    GameNotificationsHost _host;
};

} // namespace Quellmark
