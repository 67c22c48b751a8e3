// The notice board and the lobby alerts against a scripted server, with the real notice popup.

#include "game/ui/kit/KitScreens.h"
#include "support/ScreenTest.h"

#include "engine/device/LinkOpener.h"
#include "engine/device/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/support/FixedClock.h"
#include "game/meta/notices/NoticeService.h"
#include "game/meta/notices/ui/NoticeCellView.h"
#include "game/meta/notices/ui/NoticePopupPresenter.h"
#include "game/meta/notices/ui/NoticePopupView.h"
#include "game/meta/reddots/RedDotService.h"
#include "game/server/ScriptedServer.h"
#include "game/ui/kit/feedback/UnreadDotView.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;
using Testing::ScriptedServer;

constexpr std::string_view NoticePath = Contracts::RedDotPaths::Settings_Notice;

// Puts the list under the given key as raw JSON, so it has to be valid JSON itself. The doubled
// braces are how fmt writes a single one: "alerts" and [] give {"alerts": []}.
ScriptedServer::Response NoticeAnswer(std::string_view key, std::string_view notices)
{
    return ScriptedServer::Success(Engine::JsonValue::Parse(fmt::format(R"({{"{}": {}}})", key, notices)));
}

// The notice service runs for real over a scripted server, in-memory preferences, a fixed clock
// and a link opener that only records.
class NoticeServiceTest : public Testing::ScreenTest
{
public:
    static void SetUpTestSuite()
    {
        OpenWindow("notice tests");
        // The popup is built of the kit's elements; its classes register in their own files.
        KitScreens::Register();
    }

protected:
    // The members, the notice service among them, are already built when this body runs. The red
    // dot's node is registered before a test can fetch a board, and the two bindings let the popup
    // reach the UI service and the notice actions by type.
    NoticeServiceTest()
    {
        InitUi();
        redDots->RegisterNode(std::string(NoticePath));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(std::shared_ptr<Tavrik::UiService::IUiService>(service));
        MainInstaller::Bind<INoticePopupActions>(std::shared_ptr<INoticePopupActions>(notices));
    }

    void ScriptBoard(std::string_view notices)
    {
        server->Answers[std::string(Server::ServerEndpoints::NoticeList)] = NoticeAnswer("notices", notices);
    }
    // Alerts come from the same endpoint as the board and differ in the key of the answer, so
    // scripting one replaces the other.
    void ScriptAlerts(std::string_view alerts)
    {
        server->Answers[std::string(Server::ServerEndpoints::NoticeList)] = NoticeAnswer("alerts", alerts);
    }

    // Opens nothing itself: it gives a popup already on its way time to appear, and returns an
    // empty handle if none is visible. Callers have to check the handle before they use it.
    Engine::Handle<Ui::NoticePopupPresenter> OpenPopup()
    {
        loop.RunFrames(10);
        if (!service->IsVisible(Tavrik::Services::TypeKey::Of<Ui::NoticePopupPresenter>()))
            return {};
        return service->GetUi<Ui::NoticePopupPresenter>();
    }
    Ui::NoticePopupView& ViewOf(const Engine::Handle<Ui::NoticePopupPresenter>& popup)
    {
        return *popup->Owner().GetComponent<Ui::NoticePopupView>();
    }

    Engine::MemoryPreferences preferences;
    // One hour before midnight UTC, so a test reaches the next day by adding a single hour.
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 23, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Engine::RecordingLinkOpener links;
    std::shared_ptr<RedDotService> redDots = std::make_shared<RedDotService>();
    std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
    // Declared last because it is built from the server, red dots, preferences, clock and link
    // opener above.
    std::shared_ptr<NoticeService> notices =
        std::make_shared<NoticeService>(*server, redDots.get(), NoticeReadPrefs(preferences),
                                        NoticeAlertStopTodayPrefs(preferences, &clock), NoticeLinkOpener(&links));
};

TEST_F(NoticeServiceTest, TheBoardIsListedNewestFirstWithUnreadableStartsLastAndServedFromMemoryAfterwards)
{
    // Given out of order and with different forms of start: a UTC time, one with an offset and a
    // bare date. The one that can't be read is kept and goes to the end.
    ScriptBoard(R"([{"_id": "old", "start_date": "2026-12-01T00:00:00Z"},
                    {"_id": "broken", "start_date": "yesterday"},
                    {"_id": "new", "start_date": "2026-12-20T09:00:00+09:00"},
                    {"_id": "mid", "start_date": "2026-12-10"}])");
    auto first = notices->GetNoticeListAsync(false, {});
    loop.RunFrames(1);
    ASSERT_TRUE(first.IsCompleted() && first.Result().IsSuccess());
    std::vector<std::string> ids;
    for (const auto& notice : *first.Result().Data->Notices)
        ids.push_back(notice.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"new", "mid", "old", "broken"}));

    // Complete without a frame being run and with no second request, so it came from the board
    // already held.
    auto cached = notices->GetNoticeListAsync(false, {});
    ASSERT_TRUE(cached.IsCompleted());
    EXPECT_EQ(cached.Result().Data->Notices->size(), 4u);
    EXPECT_EQ(server->Requests.size(), 1u);
    // The board is asked for with no type; only the alerts name one.
    EXPECT_FALSE(server->Requests[0].second.IsObject() && server->Requests[0].second.AsObject().Find("type"));

    // The first argument forces a new fetch even though a board is held.
    auto forced = notices->GetNoticeListAsync(true, {});
    loop.RunFrames(1);
    EXPECT_EQ(server->Requests.size(), 2u);
}

TEST_F(NoticeServiceTest, TheRedDotCountsUnreadNoticesAndAFailedFetchKeepsBoardAndDot)
{
    // The mark itself is kept, though the dot doesn't move: once the board arrives, "a" is already
    // read and the dot shows 2 of the three.
    notices->MarkNoticeRead("a");
    EXPECT_EQ(redDots->GetValue(std::string(NoticePath)), 0) << "nothing happens while no board is held";
    ScriptBoard(R"([{"_id": "a"}, {"_id": "b"}, {"_id": "c"}])");
    notices->GetNoticeListAsync(true, {});
    loop.RunFrames(1);
    EXPECT_EQ(redDots->GetValue(std::string(NoticePath)), 2);
    notices->MarkNoticeRead("b");
    EXPECT_EQ(redDots->GetValue(std::string(NoticePath)), 1);
    EXPECT_FALSE(notices->IsNoticeUnread("b"));
    EXPECT_TRUE(notices->IsNoticeUnread("c"));

    // With no answer scripted the next fetch fails. The caller is told so, but the three notices
    // and the dot's 1 stay as they were.
    server->Answers.clear();
    auto failed = notices->GetNoticeListAsync(true, {});
    loop.RunFrames(1);
    EXPECT_FALSE(failed.Result().IsSuccess());
    EXPECT_EQ(redDots->GetValue(std::string(NoticePath)), 1);
    auto cached = notices->GetNoticeListAsync(false, {});
    EXPECT_EQ(cached.Result().Data->Notices->size(), 3u);
}

TEST_F(NoticeServiceTest, AnEmptyIdCountsAsReadAndIsNeverMarked)
{
    EXPECT_FALSE(notices->IsNoticeUnread(""));
    notices->MarkNoticeRead("");
    notices->StopToday("");
    EXPECT_FALSE(notices->IsStoppedToday(""));
    // Neither call stored anything. A mark under an empty id would be shared by all notices that
    // come without one.
    EXPECT_EQ(preferences.SaveCount(), 0);
}

TEST_F(NoticeServiceTest, AlertsShowOneAfterAnotherAndOneSilencedTodayReturnsTheNextUtcDay)
{
    ScriptAlerts(R"([{"_id": "x", "title": "Maintenance", "content": "Tonight", "url_link": "https://example.org/x",
                      "url_text": "Read"},
                     {"_id": "y", "title": "Event", "content": "Soon"}])");
    // This task spans the whole row of alerts: it is still open after the first popup closes and
    // completes after the last.
    auto shown = notices->ShowLobbyAlertsAsync({});
    auto popup = OpenPopup();
    ASSERT_TRUE(popup);
    auto& view = ViewOf(popup);
    EXPECT_TRUE(view.LinkButton()->Owner().IsActiveSelf());
    // The link opens and the popup stays.
    view.LinkButton()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(links.Opened(), (std::vector<std::string>{"https://example.org/x"}));
    EXPECT_TRUE(popup->IsOpen());
    // The switch takes effect as the popup is dismissed, so it is set before that.
    view.StopTodayToggle()->SetIsOn(true);
    popup->Dismiss();

    popup = OpenPopup();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(shown.IsCompleted());
    auto& second = ViewOf(popup);
    EXPECT_FALSE(second.LinkButton()->Owner().IsActiveSelf()) << "no link, no link button";
    EXPECT_FALSE(second.StopTodayToggle()->IsOn()) << "the tick of the alert before does not carry over";
    popup->Dismiss();
    loop.RunFrames(10);
    ASSERT_TRUE(shown.IsCompleted());

    EXPECT_TRUE(notices->IsStoppedToday("x"));
    EXPECT_FALSE(notices->IsStoppedToday("y")) << "closed with the switch off sets no mark";
    // The alerts are gone through again from the start, and "x" is passed over, so the first popup
    // is that of "y".
    auto again = notices->ShowLobbyAlertsAsync({});
    popup = OpenPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Data().NoticeId, "y");
    popup->Dismiss();
    loop.RunFrames(10);
    ASSERT_TRUE(again.IsCompleted());

    // The clock now stands at midnight, a new UTC day, and the mark on "x" no longer holds.
    clock.Advance(Engine::TimeSpan::FromHours(1));
    EXPECT_FALSE(notices->IsStoppedToday("x"));
}

TEST_F(NoticeServiceTest, OnlyWebLinksLeaveTheGame)
{
    // Wraps the recording opener, so a refused link shows in two ways: Open returns false and
    // nothing is added to the list.
    NoticeLinkOpener opener(&links);
    for (std::string_view link : {"mailto:someone@example.org", "file:///etc/passwd", "javascript:alert(1)", ""})
        EXPECT_FALSE(opener.Open(link)) << link;
    EXPECT_TRUE(opener.Open("http://example.org/a"));
    EXPECT_EQ(links.Opened(), (std::vector<std::string>{"http://example.org/a"}));
}

TEST_F(NoticeServiceTest, AFailedAlertCallShowsNothing)
{
    // No answer is scripted, so the call fails. The task has to complete all the same, or whoever
    // awaits it would be stuck, and the single request shows that the call isn't tried again.
    auto shown = notices->ShowLobbyAlertsAsync({});
    loop.RunFrames(10);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(service->IsVisible(Tavrik::Services::TypeKey::Of<Ui::NoticePopupPresenter>()));
    ASSERT_EQ(server->Requests.size(), 1u);
    const auto* type = server->Requests[0].second.AsObject().Find("type");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->AsString(), "alert");
}

TEST_F(NoticeServiceTest, AnUnreadCellBreathesOnRealTimeAndATapPutsTheDotOutAndNamesTheNotice)
{
    auto instance = catalog->InstantiateAsync("lobby/NoticeCell");
    loop.RunFrames(5);
    ASSERT_TRUE(instance.IsCompleted());
    auto cell = instance.Result()->GetComponent<Ui::NoticeCellView>();
    auto& dot = *cell->UnreadDot()->Dot();
    cell->Bind("n1", "Patch", "", true);
    EXPECT_TRUE(dot.IsActiveSelf());
    // The breath starts from a scale of 0.7, set as soon as the cell is bound.
    EXPECT_FLOAT_EQ(dot.Transform().LocalScale().X, 0.7f);
    // At a time scale of 0 game time stands still, so growth over these frames can come only from
    // real time.
    loop.SetTimeScale(0.0f);
    loop.RunFrames(27);
    EXPECT_GT(dot.Transform().LocalScale().X, 0.74f) << "the breath runs while the game is paused";
    loop.SetTimeScale(1.0f);

    std::vector<std::string> clicked;
    // The subscription is tied to this token, so it is declared here to last through the click.
    Engine::LifetimeToken listener;
    cell->MainClicked().Add({listener, [&clicked](const std::string& id) { clicked.push_back(id); }});
    cell->MainButton()->Click();
    EXPECT_EQ(clicked, (std::vector<std::string>{"n1"}));
    EXPECT_FALSE(dot.IsActiveSelf());

    // Cells can be bound again to another notice. The dot must go back to 0.7, or the next unread
    // notice would begin in the middle of the last one's breath.
    cell->Bind("n2", "Welcome", "2026.12.02", false);
    EXPECT_FALSE(dot.IsActiveSelf());
    EXPECT_FLOAT_EQ(dot.Transform().LocalScale().X, 0.7f);
}

} // namespace
