/*
 * Checks when players are asked to rate the game and what a rating leads to. ReviewPromptTest
 * drives the prompt service over in-memory preferences and a clock moved by hand: a moment is
 * stored as pending, a trigger may show the popup, and the stored record is read back between
 * steps. ReviewPopupTest puts the popup controller on top of that service and follows stars,
 * buttons and closing. The last two tests take the store review service and the URI escaping
 * alone. No event loop runs here, so a prompt stays unfinished only while the held popup is open.
 */
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/review/ReviewPromptService.h"

#include "FakeLocalization.h"
#include "FakeUserProfileModel.h"
#include "engine/async/CompletionSource.h"
#include "engine/device/LinkOpener.h"
#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"
#include "game/contracts/IReviewPromptPopup.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/support/FixedClock.h"
#include "game/platform/review/IInAppReviewKit.h"
#include "game/platform/review/ReviewPromptPopupController.h"
#include "game/platform/review/StoreReviewService.h"

#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Quellmark;
using Engine::DateTime;
using Engine::TimeSpan;

// A store whose review steps answer at once, as the test sets them.
class ScriptedReviewKit final : public IInAppReviewKit
{
public:
    ReviewErrorCode RequestError = ReviewErrorCode::NoError;
    ReviewErrorCode LaunchError = ReviewErrorCode::NoError;
    // Makes the request step raise instead of returning RequestError, so the launch step is not
    // reached.
    bool Throws = false;
    std::vector<std::string> Launched;

    Engine::Task<ReviewFlowRequest> RequestReviewFlowAsync() override
    {
        if (Throws)
            throw std::runtime_error("store gone");
        // This co_return makes the function a coroutine, so the exception above goes to the task's
        // promise rather than straight out to the caller.
        co_return ReviewFlowRequest{.Error = RequestError, .ReviewInfo = "info-1"};
    }
    Engine::Task<ReviewErrorCode> LaunchReviewFlowAsync(std::string reviewInfo) override
    {
        // Recorded before the answer, so a launch that reports an error still counts as one that
        // was tried.
        Launched.push_back(std::move(reviewInfo));
        co_return LaunchError;
    }
};

// A popup that stays open until the test closes it.
class HeldPopup final : public IReviewPromptPopup
{
public:
    int Shown = 0;

    Engine::Task<> ShowAsync() override
    {
        ++Shown;
        // A new source for each showing, since a completed one cannot hold the next popup open.
        _closed = std::make_unique<Engine::CompletionSource<>>();
        return _closed->Task();
    }
    // Needs an earlier ShowAsync, because _closed is null until the first showing.
    void Close() { _closed->TrySetResult(); }

private:
    std::unique_ptr<Engine::CompletionSource<>> _closed;
};

class ReviewPromptTest : public ::testing::Test
{
protected:
    // The level is read at construction, so a test that wants a level already loaded sets it
    // before calling this. The popup may be null.
    std::unique_ptr<ReviewPromptService> Make(IReviewPromptPopup* popup)
    {
        return std::make_unique<ReviewPromptService>(_data, _clock, popup, _profile, _session);
    }

    // Shows through the held popup and closes it; gives whether it was shown.
    bool ShowAndClose(ReviewPromptService& service, ReviewPromptTrigger trigger)
    {
        auto shown = service.TryShowAsync(trigger);
        // A refused prompt finishes at once without opening the popup. Close must then be skipped,
        // since before the first showing there is no source to complete.
        if (!shown.IsCompleted())
            _popup.Close();
        // Close has to run the waiting service through to its end before it returns, as nothing
        // here pumps a loop afterwards.
        EXPECT_TRUE(shown.IsCompleted());
        return shown.Result();
    }

    // Looks the record up again on each call, so a check after an action sees what the data
    // service holds by then.
    const ReviewPromptData& Stored() { return *_data.GetData<ReviewPromptData>(); }

    // The order of these members matters: _data is built on _preferences and _session on
    // _playerConfig, so each must be declared after what it uses.
    Engine::MemoryPreferences _preferences;
    Tavrik::Services::DataService _data{_preferences};
    Testing::FixedClock _clock{DateTime::FromParts(2026, 12, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Testing::FakeUserProfileModel _profile;
    PlayerConfig _playerConfig{};
    GameSessionModel _session{_playerConfig};
    HeldPopup _popup;
};

TEST_F(ReviewPromptTest, LevelFourWaitsForTheLobbyWhichShowsThePromptUntilItCloses)
{
    auto service = Make(&_popup);
    EXPECT_FALSE(ShowAndClose(*service, ReviewPromptTrigger::Lobby));

    _profile.Level().SetValue(4);
    EXPECT_TRUE(Stored().Level4Pending);
    EXPECT_EQ(_popup.Shown, 0) << "a moment alone shows nothing";

    // Called directly rather than through ShowAndClose, so the record can be checked while the
    // popup is still open.
    auto shown = service->TryShowAsync(ReviewPromptTrigger::Lobby);
    EXPECT_FALSE(shown.IsCompleted()) << "the lobby waits for the popup to close";
    // The moment is spent and the time stored at the showing, not at the closing, so the pause is
    // counted from when the popup appeared.
    EXPECT_TRUE(Stored().Level4Fired);
    EXPECT_FALSE(Stored().Level4Pending);
    EXPECT_EQ(DateTime::FromBinary(Stored().LastPromptUtcBinary), _clock.Now);
    _popup.Close();
    EXPECT_TRUE(shown.Result());
    EXPECT_FALSE(ShowAndClose(*service, ReviewPromptTrigger::Lobby)) << "each moment prompts once";
}

TEST_F(ReviewPromptTest, ALoadedHighLevelAndABattleGradeSixPromptOneLobbyVisitAWeekApart)
{
    // Set before the service exists, so no change of level can reach it and only its own first
    // reading can find the 10.
    _profile.Level().SetValue(10);
    auto service = Make(&_popup);
    EXPECT_TRUE(Stored().Level4Pending) << "the level is read at construction";

    // Grade 5 leaves the battle moment unset and grade 6 sets it, which puts the limit between the
    // two.
    _session.SkillInventory().UpdateSlot(SkillId::Create(ElementType::Fire, 5), 1, 0.0f, 1.0f);
    EXPECT_FALSE(Stored().InGameGrade6Pending);
    _session.SkillInventory().UpdateSlot(SkillId::Create(ElementType::Ice, 6), 1, 0.0f, 1.0f);
    EXPECT_TRUE(Stored().InGameGrade6Pending);

    // Two moments are pending now, but one visit spends only one of them and starts the pause for
    // the other.
    EXPECT_TRUE(ShowAndClose(*service, ReviewPromptTrigger::Lobby));
    EXPECT_TRUE(Stored().InGameGrade6Fired);
    EXPECT_TRUE(Stored().Level4Pending) << "the level moment waits behind the battle one";

    // The pause includes its end: at seven days less one second the lobby is refused, and one
    // second later, at exactly seven days, it prompts.
    _clock.Advance(TimeSpan::FromDays(7) - TimeSpan::FromSeconds(1));
    EXPECT_FALSE(ShowAndClose(*service, ReviewPromptTrigger::Lobby));
    _clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(ShowAndClose(*service, ReviewPromptTrigger::Lobby));
    EXPECT_TRUE(Stored().Level4Fired);
}

TEST_F(ReviewPromptTest, AGachaGradeSixDuringThePauseWaitsForTheNextGachaAfterIt)
{
    auto service = Make(&_popup);
    // Level 5 is reached without stopping at 4 and still gives a prompt, which here serves to
    // start the pause.
    _profile.Level().SetValue(5);
    EXPECT_TRUE(ShowAndClose(*service, ReviewPromptTrigger::Lobby));

    service->NotifyGachaGrade6FirstAcquired();
    // Refused because of the pause, yet the moment stays pending instead of being lost.
    EXPECT_FALSE(ShowAndClose(*service, ReviewPromptTrigger::AfterSkillGacha));
    EXPECT_TRUE(Stored().GachaGrade6Pending);
    EXPECT_FALSE(ShowAndClose(*service, ReviewPromptTrigger::Lobby)) << "the lobby does not use a gacha moment";

    _clock.Advance(TimeSpan::FromDays(8));
    // A trigger made from a bare number is refused although the pause is over and a gacha moment
    // is pending, so the trigger itself decides.
    EXPECT_FALSE(service->IsEligible(static_cast<ReviewPromptTrigger>(7)));
    EXPECT_TRUE(ShowAndClose(*service, ReviewPromptTrigger::AfterSkillGacha));
    EXPECT_TRUE(Stored().GachaGrade6Fired);
}

TEST_F(ReviewPromptTest, WithoutAPopupNothingIsConsumed)
{
    auto service = Make(nullptr);
    service->NotifyGachaGrade6FirstAcquired();
    EXPECT_FALSE(ShowAndClose(*service, ReviewPromptTrigger::AfterSkillGacha));
    EXPECT_TRUE(Stored().GachaGrade6Pending);
    // With no time stored, no pause begins, and the pending moment is still there for a service
    // that has a popup.
    EXPECT_EQ(Stored().LastPromptUtcBinary, 0);
}

TEST_F(ReviewPromptTest, ADisposedServiceMayOutliveTheModelsItWatched)
{
    // As when the game shuts down while a lobby visit still waits on the popup.
    auto profile = std::make_unique<Testing::FakeUserProfileModel>();
    // Models of its own instead of the fixture's, because they have to be destroyed before the
    // service.
    auto session = std::make_unique<GameSessionModel>(_playerConfig);
    auto service = std::make_unique<ReviewPromptService>(_data, _clock, &_popup, *profile, *session);
    // Must come while both models are alive. The service's destructor runs last, and the test
    // passes if it no longer touches them.
    service->Dispose();
    session.reset();
    profile.reset();
    service.reset();
}

class ReviewPopupTest : public ReviewPromptTest
{
protected:
    ReviewPopupTest()
    {
        // The body holds a backslash followed by an n, not a line break. The controller turns the
        // pair into a real one, seen as %0A in the mail test.
        _texts.Texts = {{LocalizationKeys::SettingsInquirySubject, "Question & help"},
                        {LocalizationKeys::SettingsInquiryBody, "Version {0}\\nId {1}\\nDevice {2}"}};
        _service = Make(&_popup);
    }

    // The close callback only counts. It does not report back to the controller, so the tests call
    // OnClosed themselves, as the popup's owner would.
    ReviewPromptPopupController MakeController(std::string gamerId)
    {
        return ReviewPromptPopupController(*_service, _texts, *_store, &_links,
                                           {.SupportAddress = "support@quellmark.example",
                                            .AppVersion = "1.2.0",
                                            .GamerId = std::move(gamerId),
                                            .DeviceModel = "Test Model"},
                                           [this] { ++_closes; });
    }

    Testing::FakeLocalization _texts;
    Engine::RecordingLinkOpener _links;
    ScriptedReviewKit _kit;
    // Built from _kit and _links, so it has to be declared after them.
    std::shared_ptr<StoreReviewService> _store =
        std::make_shared<StoreReviewService>(_kit, &_links, "https://quellmark.example/store");
    std::unique_ptr<ReviewPromptService> _service;
    int _closes = 0;
};

TEST_F(ReviewPopupTest, FiveStarsLeadToTheStoreAndAnyRatingEndsThePrompts)
{
    auto popup = MakeController("g-1");
    popup.Open();
    EXPECT_TRUE(popup.ShowsInquiryButton());
    EXPECT_FALSE(popup.IsStarFilled(0));

    // Stars count from zero: choosing index 2 fills the third star and leaves index 3 empty.
    popup.SelectStar(2);
    EXPECT_TRUE(popup.IsStarFilled(2));
    EXPECT_FALSE(popup.IsStarFilled(3));
    EXPECT_TRUE(popup.ShowsInquiryButton());

    // A second choice replaces the first, and five stars swap the inquiry button for the store
    // button.
    popup.SelectStar(ReviewPromptPopupController::FiveStarIndex);
    EXPECT_TRUE(popup.ShowsStoreButton());
    EXPECT_FALSE(popup.ShowsInquiryButton());
    popup.PressStore();
    popup.OnClosed();
    EXPECT_EQ(_closes, 1);
    EXPECT_EQ(_kit.Launched, std::vector<std::string>{"info-1"}) << "the store's review flow, launched";
    // The store page is only a fallback, so a review flow that succeeds opens no link.
    EXPECT_TRUE(_links.Opened().empty());
    EXPECT_TRUE(Stored().IsPermanentlyDismissed);
}

TEST_F(ReviewPopupTest, ClosingWithoutAStarLeavesThePromptsForLater)
{
    auto popup = MakeController("g-1");
    popup.Open();
    popup.PressClose();
    popup.OnClosed();
    EXPECT_EQ(_closes, 1);
    // No star was chosen, so closing does not end the prompts and a later moment can still show
    // one.
    EXPECT_FALSE(Stored().IsPermanentlyDismissed);
}

TEST_F(ReviewPopupTest, TheInquiryMailIsEscapedAndComingBackClosesThePopupOnce)
{
    auto popup = MakeController("");
    popup.Open();
    popup.SelectStar(1);
    popup.OnAppReturned();
    EXPECT_EQ(_closes, 0) << "only a return from the mail client closes the popup";

    popup.PressInquiry();
    ASSERT_EQ(_links.Opened().size(), 1u);
    // The ampersand in the subject must become %26, since a bare one would end the subject field
    // and start another.
    EXPECT_EQ(_links.Opened()[0], "mailto:support@quellmark.example?subject=Question%20%26%20help"
                                  "&body=Version%201.2.0%0AId%20-%0ADevice%20Test%20Model");

    popup.OnAppReturned();
    popup.OnAppReturned();
    EXPECT_EQ(_closes, 1);
    popup.OnClosed();
    EXPECT_TRUE(Stored().IsPermanentlyDismissed);
}

TEST(StoreReviewServiceTest, EveryFailedStepIsLoggedAndOpensTheStorePage)
{
    struct Case
    {
        ReviewErrorCode RequestError;
        ReviewErrorCode LaunchError;
        bool Throws;
        const char* Logged;
        // How often the launch step is reached: once when the launch itself fails, and not at all
        // when the request fails or throws.
        std::size_t Launches;
    };
    const Case cases[] = {
        {ReviewErrorCode::StoreNotFound, ReviewErrorCode::NoError, false, "리뷰 요청 실패: StoreNotFound", 0},
        {ReviewErrorCode::NoError, ReviewErrorCode::LaunchFailed, false, "리뷰 창 실행 실패: LaunchFailed", 1},
        {ReviewErrorCode::NoError, ReviewErrorCode::NoError, true, "인앱 리뷰 호출 중 예외: store gone", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Logged);
        // A new kit and link recorder for each case, so the counts below start from zero.
        ScriptedReviewKit kit;
        kit.RequestError = c.RequestError;
        kit.LaunchError = c.LaunchError;
        kit.Throws = c.Throws;
        Engine::RecordingLinkOpener links;
        auto service = std::make_shared<StoreReviewService>(kit, &links, "https://quellmark.example/store");
        // Has to exist before RequestReview, so that it is watching when the error is logged.
        Testing::ExpectLogError expected(c.Logged);
        service->RequestReview();
        EXPECT_EQ(expected.Count(), 1);
        EXPECT_EQ(kit.Launched.size(), c.Launches);
        EXPECT_EQ(links.Opened(), std::vector<std::string>{"https://quellmark.example/store"});
    }
}

TEST(EscapeUriDataTest, KeepsOnlyTheUnreservedCharacters)
{
    EXPECT_EQ(EscapeUriData("aZ09-_.~"), "aZ09-_.~");
    EXPECT_EQ(EscapeUriData("a b/c?d=e"), "a%20b%2Fc%3Fd%3De");
    // Text outside ASCII is escaped byte by byte in UTF-8: two Hangul syllables of three bytes
    // each give six escapes.
    EXPECT_EQ(EscapeUriData("문의"), "%EB%AC%B8%EC%9D%98");
}

} // namespace
