// The title screen as the game builds it: the real template, art and texts, the UI service and the
// start-up progress that it mirrors.

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BootProgress.h"
#include "game/core/GameScreens.h"
#include "game/platform/analytics/AnalyticsService.h"
#include "game/platform/localization/BootLocalization.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/lobby/title/TitlePresenter.h"
#include "game/ui/lobby/title/TitleView.h"
#include "support/ScreenTest.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Quellmark::Contracts::BootPhase;
using Quellmark::Core::BootProgress;
using Quellmark::Ui::TitlePresenter;
using Quellmark::Ui::TitleView;
using Quellmark::Ui::TitleViewState;
using Tavrik::Services::MainInstaller;

using Testing::ContentLocalization;

// Counts the events that reach the analytics.
class CountingProvider final : public Quellmark::IAnalyticsProvider
{
public:
    std::string_view ProviderName() const override { return "CountingProvider"; }
    void LogEvent(std::string_view eventName, const Quellmark::AnalyticsParameters*) override
    {
        // The name arrives as a view, so it is copied into a string that stays valid after the
        // call.
        Events.emplace_back(eventName);
    }
    void SetUserId(std::string_view) override {}
    void SetUserProperty(std::string_view, std::optional<std::string_view>) override {}
    void Dispose() override {}

    std::vector<std::string> Events;
};

class TitleScreenTest : public Testing::ScreenTest
{
protected:
    // Runs once before the first test of the suite, so the window and the screen registrations are
    // shared by its tests, while progress and view are new for each.
    static void SetUpTestSuite()
    {
        OpenWindow("title tests");
        Quellmark::Core::GameScreens::Register();
    }

    // The default initialiser has already made progress when this body runs, so it is bound before
    // any test can open the title.
    TitleScreenTest() { MainInstaller::Bind<Quellmark::Contracts::IBootProgress>(progress); }

    // Opens the title and turns the loop for at most 10 frames until the opening completes. It
    // also sets view, which the helpers below dereference, so a test has to call this before any
    // of them. Services the title should find are bound before the call.
    Handle<TitlePresenter> OpenTitle()
    {
        InitUi();
        auto open = service->OpenUiAsync<TitlePresenter>();
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto title = open.Result();
        view = title->Owner().GetComponent<TitleView>();
        return title;
    }

    // Names and paths start at the view's own object, with a slash between parent and child, and
    // each has to exist in the template because the result is used unchecked.
    bool Shown(std::string_view name) const { return view->Owner().FindChild(name)->IsActiveSelf(); }
    Handle<Engine::Ui::Button> Button(std::string_view path) const
    {
        return view->Owner().FindChild(path)->GetComponent<Engine::Ui::Button>();
    }
    std::string LabelText(std::string_view path) const
    {
        return view->Owner().FindChild(path)->GetComponent<Engine::Ui::Label>()->Text();
    }

    // The test reports to the same object that is bound for the title, so a report here is what
    // the screen mirrors.
    std::shared_ptr<BootProgress> progress = std::make_shared<BootProgress>();
    Handle<TitleView> view;
};

TEST(TitleViewTest, ProgressReadsAsAWholePercentRoundedHalfToEven)
{
    // The second and third cases tell the rounding apart: 12.5 lies halfway and goes to the even
    // 12, where rounding half up would give 13, while 13.5 goes to the even 14.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"}, {0.125f, "12%"}, {0.135f, "14%"}, {0.45f, "45%"}, {0.6f, "60%"}, {1.0f, "100%"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(TitleView::ProgressText(value), text) << value;
}

TEST_F(TitleScreenTest, EachPhaseShowsItsGroup)
{
    auto title = OpenTitle();
    ASSERT_TRUE(title);
    const auto hint = view->Owner().FindChild("Ready/Hint")->GetComponent<Engine::Ui::CanvasGroup>();

    struct Case
    {
        BootPhase Phase;
        TitleViewState State;
        const char* Shown;
    };
    // The cases share one title, so each starts from the state the last one left. Ready stands
    // here twice to show the way back out of Failed as well.
    const Case cases[] = {
        {BootPhase::LoggingIn, TitleViewState::Loading, "Loading"},
        {BootPhase::LoadingData, TitleViewState::Loading, "Loading"},
        {BootPhase::Ready, TitleViewState::Ready, "Ready"},
        // A late failure takes the title back to its retry button.
        {BootPhase::Failed, TitleViewState::Failed, "Failed"},
        {BootPhase::Ready, TitleViewState::Ready, "Ready"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(Engine::EnumToString(each.Phase));
        progress->ReportPhase(each.Phase);
        loop.RunFrames(20);
        EXPECT_EQ(view->State(), each.State);
        // Checks all three groups each time, so a group left showing from the previous phase fails
        // as surely as a missing one.
        for (const char* group : {"Loading", "Ready", "Failed"})
            EXPECT_EQ(Shown(group), std::string_view(group) == each.Shown) << group;
        EXPECT_EQ(Shown("ProgressBar"), each.State == TitleViewState::Loading);
        EXPECT_EQ(Button("TouchToStart")->Interactable(), each.State == TitleViewState::Ready);
        // Where the pulse stands after 20 frames is not fixed, so the test asks only for less than
        // full alpha. Failed follows Ready directly, so its exact 1.0 shows that leaving Ready
        // stops the pulse and restores the alpha.
        if (each.State == TitleViewState::Ready)
            EXPECT_LT(hint->Alpha(), 1.0f) << "the hint pulses";
        else
            EXPECT_EQ(hint->Alpha(), 1.0f);
    }
}

TEST_F(TitleScreenTest, OnlyTheFirstTouchOnceReadyIsTaken)
{
    auto analytics = std::make_shared<Quellmark::AnalyticsService>();
    auto events = std::make_shared<CountingProvider>();
    analytics->RegisterProvider(events);
    // Bound before the title opens; the events then pass through the real AnalyticsService to the
    // counting provider.
    MainInstaller::Bind<Quellmark::IAnalyticsService>(std::shared_ptr<Quellmark::IAnalyticsService>(analytics));
    auto title = OpenTitle();
    progress->Report(BootPhase::LoadingData, 0.6f);
    loop.RunFrame();
    // The title is still loading, so this touch must neither complete it nor log anything. The
    // single event expected further down covers this click too.
    Button("TouchToStart")->Click();
    EXPECT_FALSE(title->IsCompletedTriggered());

    progress->Report(BootPhase::Ready, 1);
    loop.RunFrame();
    // Both clicks fall in the same frame, so the second has to be refused at once, without waiting
    // for the loop to turn. A second "first_ingame" would show otherwise.
    Button("TouchToStart")->Click();
    Button("TouchToStart")->Click();
    EXPECT_TRUE(title->IsCompletedTriggered());
    EXPECT_EQ(events->Events, std::vector<std::string>{"first_ingame"});

    service->CloseUi<TitlePresenter>();
    loop.RunFrames(2);
    // The view's object is still there after the close, so its listeners can be counted. More than
    // one would mean that a handler added for this opening was left behind and would answer again
    // at the next.
    EXPECT_EQ(Button("TouchToStart")->ListenerCount(), 1u) << "the view's own handler only";
}

TEST_F(TitleScreenTest, TheRetryButtonReleasesTheWaitingStep)
{
    OpenTitle();
    // The wait begins before the failure is reported, and the click alone has to end it: no frame
    // runs between the click and the check.
    auto wait = progress->WaitForRetryAsync({});
    progress->ReportPhase(BootPhase::Failed);
    loop.RunFrame();

    Button("Failed/Retry")->Click();
    EXPECT_TRUE(wait.IsSucceeded());
}

TEST_F(TitleScreenTest, TheBarGlidesToTheNewestProgress)
{
    OpenTitle();
    const auto fill = view->Owner().FindChild("ProgressBar/Fill")->GetComponent<Engine::Ui::Image>();
    progress->Report(BootPhase::LoggingIn, 0.15f);
    // Six frames end in the middle of the glide, so the bar must have left 0 without yet reaching
    // 0.15.
    loop.RunFrames(6);
    const float midway = fill->FillAmount();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.15f);

    // A newer value turns the glide from where the bar is.
    progress->Report(BootPhase::LoadingData, 0.6f);
    loop.RunFrame();
    // A glide that started over from empty would fall below midway here. Equality is allowed,
    // since one frame need not move the bar visibly.
    EXPECT_GE(fill->FillAmount(), midway);
    loop.RunFrames(30);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.6f);
    EXPECT_EQ(LabelText("ProgressBar/Percent"), "60%");
    Screenshot("title-loading-ko");
}

// The background keeps its middle in the screen's middle and shows more of itself on a taller screen, so
// the lines of start-up keep their place over its picture (above the bunker) at 9:16 as at 9:21.
TEST_F(TitleScreenTest, OnATallerScreenTheLinesKeepTheirPlaceOverTheBackground)
{
    const auto offsetFromBackground = [&](std::string_view group) {
        const auto centre = [&](std::string_view path) {
            const auto corners =
                view->Owner().FindChild(path)->GetComponent<Engine::Ui::RectTransform>()->WorldCorners();
            // Corners 0 and 2 lie diagonally opposite, so the mean of their heights is the middle
            // of the rectangle, wherever its pivot is.
            return (corners[0].Y + corners[2].Y) / 2.0f;
        };
        return centre(group) - centre("Background");
    };
    const std::array<std::string_view, 4> groups = {"Loading", "ProgressBar", "Ready", "Failed"};
    OpenTitle();
    loop.RunFrames(2);
    std::map<std::string_view, float> at916;
    for (const auto group : groups)
        at916[group] = offsetFromBackground(group);
    // 1080 by 2520 is 9:21, as 1080 / 9 = 120 and 120 * 21 = 2520. The offsets to compare with
    // were taken before this change, and the frames after it let the layout settle.
    ui.SetDrawableSize({1080, 2520});
    loop.RunFrames(2);
    for (const auto group : groups)
        EXPECT_NEAR(offsetFromBackground(group), at916[group], 1.0f) << group;
}

TEST_F(TitleScreenTest, TextsFollowTheLanguage)
{
    MainInstaller::Bind<Quellmark::ILocalizationService>(std::shared_ptr<Quellmark::ILocalizationService>(
        std::make_shared<ContentLocalization>("de", std::vector<std::string>{"title"})));
    ui.SetLanguage("de");
    OpenTitle();
    EXPECT_EQ(LabelText("Ready/Hint/Text"), "Zum Starten tippen");
    EXPECT_EQ(LabelText("Failed/Retry/Caption"), "Erneut versuchen");

    progress->ReportPhase(BootPhase::Failed);
    loop.RunFrames(2);
    Screenshot("title-failed-de");
    progress->Report(BootPhase::Ready, 1);
    loop.RunFrames(2);
    Screenshot("title-ready-de");
}

// The title opens before the texts load: its lines speak the language of this start from the first
// frame, the one start-up learns as it goes on with each phase, and say what the texts say.
TEST_F(TitleScreenTest, BeforeTheTextsLoadTheTitleSpeaksTheLanguageOfThisStart)
{
    using Quellmark::BootLocalization;
    using Quellmark::Language;
    using Quellmark::LocalizationKeys::TitleLoading;
    Language language = Language::En;
    // The source is static and holds a reference to the local variable, so it has to be cleared
    // before this test returns.
    BootLocalization::SetLanguageSource([&language] { return language; });
    OpenTitle();
    EXPECT_EQ(LabelText("Loading/Text"), "Loading planet data...");
    ui.SetLanguage("en");
    loop.RunFrames(2);
    Screenshot("title-loading-before-texts-en");

    bool loggingIn = false;
    for (const Language next : {Language::Ko, Language::Ja, Language::ZhTW, Language::De, Language::En})
    {
        language = next;
        loggingIn = !loggingIn;
        // Alternates the two loading phases so that each report brings a change of phase, which is
        // when the title looks up the language again: Korean comes with LoggingIn, Japanese with
        // LoadingData, and so on.
        progress->Report(loggingIn ? BootPhase::LoggingIn : BootPhase::LoadingData, 0.1f);
        loop.RunFrames(1);
        const ContentLocalization texts(Quellmark::LanguageCode::ToServerCode(next), {"title"});
        EXPECT_EQ(LabelText("Loading/Text"), texts.Get(TitleLoading)) << static_cast<int>(next);
        // The Ready and Failed groups are hidden during these phases, yet their lines must have
        // changed too, so that neither shows an old language when its turn comes.
        EXPECT_EQ(LabelText("Ready/Hint/Text"), texts.Get(Quellmark::LocalizationKeys::TitleTouchToStart));
        EXPECT_EQ(LabelText("Failed/Message"), texts.Get(Quellmark::LocalizationKeys::TitleFailed));
        EXPECT_EQ(LabelText("Failed/Retry/Caption"), texts.Get(Quellmark::LocalizationKeys::TitleRetry));
    }
    BootLocalization::SetLanguageSource({});
}

} // namespace
