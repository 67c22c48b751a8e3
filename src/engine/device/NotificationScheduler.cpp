/*
 * Keeps a list of notifications with at most one entry per id. The desktop scheduler loads the
 * list from a JSON file on construction and rewrites the whole file after a change, so memory and
 * file follow each other. The recording scheduler uses the same list helpers without a file.
 */
#include "engine/device/NotificationScheduler.h"

#include "engine/device/DataFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// Overwrites in place, so a rescheduled id keeps its position and the list stays in the order of
// first scheduling.
void Replace(std::vector<ScheduledNotification>& list, const ScheduledNotification& notification)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held.Id == notification.Id; });
    if (found != list.end())
        *found = notification;
    else
        list.push_back(notification);
}

bool Erase(std::vector<ScheduledNotification>& list, std::int32_t id)
{
    return std::erase_if(list, [id](const auto& held) { return held.Id == id; }) > 0;
}

bool IsNotification(const Json& item)
{
    // Each contains test must precede its lookup, since indexing a const JSON object with a
    // missing key is undefined. The date is test-parsed here so that Load can parse it again
    // without meeting a malformed text.
    return item.is_object() && item.contains("id") && item["id"].is_number_integer() && item.contains("title") &&
           item["title"].is_string() && item.contains("body") && item["body"].is_string() && item.contains("channel") &&
           item["channel"].is_string() && item.contains("deliveryTimeUtc") && item["deliveryTimeUtc"].is_string() &&
           DateTime::TryParseIso(item["deliveryTimeUtc"].get<std::string>()).has_value();
}

} // namespace

DesktopNotificationScheduler::DesktopNotificationScheduler(DataFolder& folder)
    : _folder(folder)
{
    Load();
}

void DesktopNotificationScheduler::Schedule(const ScheduledNotification& notification)
{
    Replace(_scheduled, notification);
    Store();
}

void DesktopNotificationScheduler::Cancel(std::int32_t id)
{
    // Cancelling an unknown id leaves the file untouched.
    if (Erase(_scheduled, id))
        Store();
}

void DesktopNotificationScheduler::Load()
{
    std::optional<std::string> text = _folder.Read(FileName);
    if (!text)
        return;
    // With exceptions off, malformed text yields a discarded value, which is not an array and so
    // fails the next check. A single bad entry rejects the whole list, while an empty array is
    // valid.
    Json list = Json::parse(*text, nullptr, false);
    bool valid = list.is_array() && std::all_of(list.begin(), list.end(), IsNotification);
    if (!valid)
    {
        _folder.SetAside(FileName, "not a list of notifications");
        return;
    }
    // Going through Replace keeps ids unique even if the file repeats one: the later entry wins,
    // at the earlier one's position.
    for (const auto& item : list)
        Replace(_scheduled, {item["id"].get<std::int32_t>(), item["title"].get<std::string>(),
                             item["body"].get<std::string>(), item["channel"].get<std::string>(),
                             DateTime::ParseIso(item["deliveryTimeUtc"].get<std::string>()).ToUniversalTime()});
}

void DesktopNotificationScheduler::Store()
{
    Json list = Json::array();
    for (const auto& notification : _scheduled)
        list.push_back({{"id", notification.Id},
                        {"title", notification.Title},
                        {"body", notification.Body},
                        {"channel", notification.Channel},
                        {"deliveryTimeUtc", notification.DeliveryTimeUtc.WithKind(DateTimeKind::Utc).ToIsoString()}});
    // Text that is not valid UTF-8 gets replacement characters; the default handling would throw
    // and leave the change unwritten.
    _folder.WriteAtomically(FileName, list.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

void RecordingNotificationScheduler::Schedule(const ScheduledNotification& notification)
{
    Replace(_scheduled, notification);
}

void RecordingNotificationScheduler::Cancel(std::int32_t id)
{
    Erase(_scheduled, id);
}

} // namespace Engine
