/*
 * Defines the request and answer records for notices and alerts. In each record, Describe passes
 * every member with its JSON key to a visitor, so one list of keys serves whatever walks the
 * record. Both answer records carry the same NoticeData rows and differ only in the key of their
 * list.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Server {

// The notice board and the lobby alerts.

struct NoticeListRequest
{
    // "alert" for the lobby alerts; absent for the notice board.
    std::optional<std::string> Type;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("type", Type);
    }
};

struct NoticeData
{
    std::string Id;
    std::string NoticeType;
    // Both dates stay the server's text; a reader that compares them has to parse them first.
    std::string StartDate;
    std::string EndDate;
    std::string Country;
    std::string Title;
    std::string Content;
    std::string UrlLink;
    std::string UrlText;
    std::string ClickAction;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("_id", Id);
        v("notice_type", NoticeType);
        v("start_date", StartDate);
        v("end_date", EndDate);
        v("country", Country);
        v("title", Title);
        v("content", Content);
        v("url_link", UrlLink);
        v("url_text", UrlText);
        v("click_action", ClickAction);
    }
};

struct NoticeListResponse
{
    // Absent and empty are different states: no list came, or a list with no rows.
    std::optional<std::vector<NoticeData>> Notices;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("notices", Notices);
    }
};

struct AlertListResponse
{
    // Unknown members are ignored on reading, so rows sent under "notices" would not fill this
    // list.
    std::optional<std::vector<NoticeData>> Alerts;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("alerts", Alerts);
    }
};

} // namespace Quellmark::Server
