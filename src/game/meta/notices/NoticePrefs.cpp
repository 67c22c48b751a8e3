/*
 * Keeps per-notice marks in the device preferences and passes web links on to the system. Both
 * kinds of mark store a 1 under a prefix and the notice's id, save at once, and count as set only
 * when a 1 is read back.
 */
#include "game/meta/notices/NoticePrefs.h"

#include "engine/core/DateTime.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/Preferences.h"
#include "framework/services/ITimeService.h"

namespace Quellmark {

NoticeReadPrefs::NoticeReadPrefs(Engine::IPreferences& preferences)
    : _preferences(preferences)
{}

bool NoticeReadPrefs::IsRead(const std::string& noticeId) const
{
    if (noticeId.empty())
        return true;
    return _preferences.GetInt(std::string(ReadPrefix) + noticeId) == 1;
}

void NoticeReadPrefs::MarkRead(const std::string& noticeId)
{
    if (noticeId.empty())
        return;
    _preferences.SetInt(std::string(ReadPrefix) + noticeId, 1);
    _preferences.Save();
}

NoticeAlertStopTodayPrefs::NoticeAlertStopTodayPrefs(Engine::IPreferences& preferences,
                                                     const Tavrik::Services::ITimeService* time)
    : _preferences(preferences)
    , _time(time)
{}

// The day is read at each call, so a silence lapses at UTC midnight simply because the key
// changes. Id 42 gives "noticeStopToday_42_" and the day's eight digits.
std::string NoticeAlertStopTodayPrefs::KeyForToday(const std::string& noticeId) const
{
    const Engine::DateTime now = _time ? _time->DateTimeUtcNow() : Engine::DateTime::UtcNow();
    return std::string(TodayClosePrefix) + noticeId + "_" + now.ToString("yyyyMMdd");
}

bool NoticeAlertStopTodayPrefs::IsStoppedToday(const std::string& noticeId) const
{
    // Alerts without an id would all share one key, so they are never silenced.
    if (noticeId.empty())
        return false;
    return _preferences.GetInt(KeyForToday(noticeId)) == 1;
}

void NoticeAlertStopTodayPrefs::StopToday(const std::string& noticeId)
{
    if (noticeId.empty())
        return;
    _preferences.SetInt(KeyForToday(noticeId), 1);
    _preferences.Save();
}

NoticeLinkOpener::NoticeLinkOpener(Engine::ILinkOpener* links)
    : _links(links)
{}

bool NoticeLinkOpener::Open(std::string_view link)
{
    const bool web = link.starts_with("https://") || link.starts_with("http://");
    // Returns false without a link opener or for another scheme; otherwise the opener's own
    // result.
    return _links && web && _links->Open(link);
}

} // namespace Quellmark
