#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class DataFolder;

// A notification that the device is to show at a time, while the game may be closed. One id holds
// one notification; scheduling an id again replaces it.
struct ScheduledNotification
{
    std::int32_t Id = 0;
    std::string Title;
    std::string Body;
    std::string Channel;
    DateTime DeliveryTimeUtc;

    bool operator==(const ScheduledNotification&) const = default;
};

// The device's local notifications, kept by id with their times.
class INotificationScheduler
{
public:
    virtual ~INotificationScheduler() = default;

    // Asks the player to allow notifications, where the device asks at all.
    virtual void RequestAuthorization() = 0;
    virtual void Schedule(const ScheduledNotification& notification) = 0;
    // Removes a notification that has not been shown yet.
    virtual void Cancel(std::int32_t id) = 0;
    // Removes a notification that is being shown.
    virtual void Dismiss(std::int32_t id) = 0;
    // In the order they were first scheduled.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

// The desktop has no notification centre to hand them to: it keeps the schedule in the data folder,
// so that it survives a restart as a phone's would, and shows nothing, so there is nothing to
// dismiss and nothing to ask permission for.
class DesktopNotificationScheduler final : public INotificationScheduler
{
public:
    static constexpr const char* FileName = "notifications.json";

    explicit DesktopNotificationScheduler(DataFolder& folder);

    void RequestAuthorization() override {}
    void Schedule(const ScheduledNotification& notification) override;
    void Cancel(std::int32_t id) override;
    void Dismiss(std::int32_t) override {}
    std::vector<ScheduledNotification> Scheduled() const override { return _scheduled; }

private:
    void Load();
    void Store();

    DataFolder& _folder;
    std::vector<ScheduledNotification> _scheduled;
};

// Keeps the schedule in memory and records the requests, for tests and scripted runs.
class RecordingNotificationScheduler final : public INotificationScheduler
{
public:
    void RequestAuthorization() override { ++_authorizationRequests; }
    void Schedule(const ScheduledNotification& notification) override;
    void Cancel(std::int32_t id) override;
    void Dismiss(std::int32_t id) override { _dismissed.push_back(id); }
    std::vector<ScheduledNotification> Scheduled() const override { return _scheduled; }

    int AuthorizationRequests() const { return _authorizationRequests; }
    const std::vector<std::int32_t>& Dismissed() const { return _dismissed; }

private:
    std::vector<ScheduledNotification> _scheduled;
    std::vector<std::int32_t> _dismissed;
    int _authorizationRequests = 0;
};

} // namespace Engine
