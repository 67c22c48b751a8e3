#pragma once

#include "framework/FrameworkForward.h"

#include <string>
#include <string_view>

namespace Engine {
class IPreferences;
}

namespace Quellmark {

// Which notices this device has read: "noticeRead_" and the notice's id, 1 once read. A notice
// without an id counts as read and is never marked.
class NoticeReadPrefs final
{
public:
    static constexpr std::string_view ReadPrefix = "noticeRead_";

    explicit NoticeReadPrefs(Engine::IPreferences& preferences);

    bool IsRead(const std::string& noticeId) const;
    void MarkRead(const std::string& noticeId);

private:
    Engine::IPreferences& _preferences;
};

// Alerts the player silenced for the rest of the UTC day: "noticeStopToday_", the id, "_" and the
// day as yyyyMMdd. Earlier days' marks stay behind and are no longer looked at.
class NoticeAlertStopTodayPrefs final
{
public:
    static constexpr std::string_view TodayClosePrefix = "noticeStopToday_";

    // The day is the game clock's when there is one, else the device's.
    NoticeAlertStopTodayPrefs(Engine::IPreferences& preferences, const Tavrik::Services::ITimeService* time);

    bool IsStoppedToday(const std::string& noticeId) const;
    void StopToday(const std::string& noticeId);

private:
    std::string KeyForToday(const std::string& noticeId) const;

    Engine::IPreferences& _preferences;
    const Tavrik::Services::ITimeService* _time;
};

} // namespace Quellmark

namespace Engine {
class ILinkOpener;
}

namespace Quellmark {

// Hands a notice's link to the system, web links only: a notice comes from the server, and any other
// scheme could start a program or write a mail in the player's name.
class NoticeLinkOpener final
{
public:
    explicit NoticeLinkOpener(Engine::ILinkOpener* links);

    bool Open(std::string_view link);

private:
    Engine::ILinkOpener* _links;
};

} // namespace Quellmark
