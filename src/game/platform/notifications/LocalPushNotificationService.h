#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {
class Loop;
}

namespace Quellmark {

class ILocalNotificationGateway;
class IStaminaService;

// The game's own reminders as the app comes and goes.
class ILocalPushNotificationService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILocalPushNotificationService> Declared{
        "Quellmark", "ILocalPushNotificationService"};

    virtual ~ILocalPushNotificationService() = default;

    virtual void RequestPermissionIfNeeded() = 0;
    virtual void StartSession() = 0;
    virtual void HandleAppBackgrounded() = 0;
    virtual void HandleAppForegrounded() = 0;
    virtual void Cleanup() = 0;
};

// Reminds the player that stamina is full again and, a day after they last came back, to play. Both
// follow the player's notification setting; leaving the game schedules the stamina reminder, coming
// back removes both and starts a new day's wait.
class LocalPushNotificationService final : public ILocalPushNotificationService
{
public:
    static constexpr std::int32_t StaminaFullNotificationId = 730001;
    static constexpr std::int32_t ReturnReminderNotificationId = 730002;
    static constexpr int ReturnReminderDelayHours = 24;
    static constexpr std::string_view ChannelId = "tessik_reminders";

    LocalPushNotificationService(ILocalNotificationGateway& gateway, const IStaminaService& stamina,
                                 const Tavrik::Services::ITimeService& time, const ILocalizationService& localization,
                                 Tavrik::DataExtensions::ObservableField<bool>& notificationEnabled);
    ~LocalPushNotificationService() override;

    void RequestPermissionIfNeeded() override;
    void StartSession() override;
    void HandleAppBackgrounded() override;
    void HandleAppForegrounded() override;
    void Cleanup() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnNotificationEnabledChanged(const bool& previous, const bool& enabled);
    void ScheduleReturnReminder();
    void ScheduleStaminaFullReminder();
    void Remove(std::int32_t notificationId);

    ILocalNotificationGateway& _gateway;
    const IStaminaService& _stamina;
    const Tavrik::Services::ITimeService& _time;
    const ILocalizationService& _localization;
    Tavrik::DataExtensions::ObservableField<bool>& _notificationEnabled;
    std::optional<Engine::DateTime> _sessionStartedUtc;
    Engine::LifetimeToken _lifetime;
};

// Passes the app's trips to the background and back, as the loop's pause and focus notices tell them,
// to the reminders: once each however many of the notices arrive. Going away ends the session.
class LocalPushNotificationLifecycleHandler final
{
public:
    explicit LocalPushNotificationLifecycleHandler(Engine::Loop& loop);
    ~LocalPushNotificationLifecycleHandler();
    LocalPushNotificationLifecycleHandler(const LocalPushNotificationLifecycleHandler&) = delete;
    LocalPushNotificationLifecycleHandler& operator=(const LocalPushNotificationLifecycleHandler&) = delete;

    // Starts the reminder session; without a service the handler stays idle.
    void Initialize(ILocalPushNotificationService* service);

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnPauseChanged(bool paused);
    void OnFocusChanged(bool focused);
    void EnterBackground();
    void EnterForeground();

    Engine::Loop& _loop;
    ILocalPushNotificationService* _service = nullptr;
    bool _initialized = false;
    bool _isInBackground = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
