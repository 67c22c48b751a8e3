// The toast, the screen fader and the loading indicator over the game's own templates.

#include "KitScreenTest.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"
#include "game/ui/kit/feedback/ScreenFaderService.h"
#include "game/ui/kit/feedback/ToastService.h"
#include "game/ui/kit/shop/SpinnerPurchase.h"

#include "engine/async/CompletionSource.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Quellmark::LoadingIndicatorService;
using Quellmark::LoadingSpinnerPopupPresenter;
using Quellmark::ScreenFaderService;
using Quellmark::ScreenFaderView;
using Quellmark::ToastService;
using Quellmark::ToastView;

// Loads a template by its catalog address, giving it up to five frames. The services under test
// are made in the tests, so each starts without a view and is handed one when the test wants it.
class FeedbackTest : public Testing::KitScreenTest
{
protected:
    Handle<SceneObject> Instantiate(const char* address)
    {
        auto instance = catalog->InstantiateAsync(address);
        for (int i = 0; i < 5 && !instance.IsCompleted(); ++i)
            loop.RunFrame();
        return instance.Result();
    }
};

TEST_F(FeedbackTest, ANewToastReplacesTheOldAndOnlyTheNewestPutsThePanelAway)
{
    auto root = Instantiate("kit/Toast");
    ToastService toasts;
    // No view is set yet, so this toast is lost, not queued: the panel is still inactive after
    // SetView.
    toasts.Show("dropped before the panel is handed over", 1);
    toasts.SetView(root->GetComponent<ToastView>());
    auto panel = root->FindChild("Panel");
    auto message = panel->FindChild("Message")->GetComponent<Engine::Ui::Label>();
    EXPECT_FALSE(panel->IsActiveSelf());

    toasts.Show(localization->Get(Quellmark::LocalizationKeys::CommonConfirm), 1);
    EXPECT_TRUE(panel->IsActiveSelf());
    // Twelve frames are 0.2 s at 60 frames a second, so the second toast arrives while the first
    // is still up.
    loop.RunFrames(12);
    toasts.Show("두 번째", 1);
    EXPECT_EQ(message->Text(), "두 번째");
    // The second starts from the small, clear state.
    EXPECT_EQ(panel->GetComponent<Engine::Ui::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(panel->Transform().LocalScale().X, 0.5f);
    loop.RunFrames(30);
    Screenshot("kit-toast-ko");
    // The first one's end (1.45 s after it began) passes; the second's (at 1.65 s) puts it away.
    loop.RunFrames(50);
    // 92 frames, about 1.53 s, have passed since the first toast began. Its end at 1.45 s must not
    // have put away the second. Twenty more frames make about 1.87 s, past the second's end at
    // 1.65 s.
    EXPECT_TRUE(panel->IsActiveSelf());
    loop.RunFrames(20);
    EXPECT_FALSE(panel->IsActiveSelf());

    // With no hold it pops in and straight out again.
    toasts.Show("0", 0);
    // Without the hold, the 1.45 s of a one-second toast come down to 0.45 s, or 27 frames, so 30
    // are enough.
    loop.RunFrames(30);
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(FeedbackTest, AToastPutAwayBeforeItsTimePopsOutAtOnceAndTheNextShowsWhole)
{
    auto root = Instantiate("kit/Toast");
    ToastService toasts;
    // Hiding is allowed both before a view is set and, further down, with a view but no toast;
    // neither call may show the panel.
    toasts.Hide();
    toasts.SetView(root->GetComponent<ToastView>());
    auto panel = root->FindChild("Panel");
    toasts.Hide();
    EXPECT_FALSE(panel->IsActiveSelf()) << "nothing to put away";

    toasts.Show("한 번", 5);
    loop.RunFrames(30);
    toasts.Hide();
    // The 0.2 s pop-out, not the 5 s hold.
    loop.RunFrames(14);
    EXPECT_FALSE(panel->IsActiveSelf());

    // The killed hold leaves nothing behind: the next toast holds its own time, and is away 1.45 s on.
    toasts.Show("두 번", 1);
    loop.RunFrames(30);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_FLOAT_EQ(panel->GetComponent<Engine::Ui::CanvasGroup>()->Alpha(), 1.0f);
    // Makes 80 frames, about 1.33 s, so the toast is still up. The ten after that reach 1.5 s,
    // past its end at 1.45 s.
    loop.RunFrames(50);
    EXPECT_TRUE(panel->IsActiveSelf());
    loop.RunFrames(10);
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(FeedbackTest, TheCoverBlocksTouchesOnlyWhileItIsNotClear)
{
    ScreenFaderService fader;
    // With no view the fade counts as done at once, so a caller waiting for it is not held up, and
    // SetCovered has nothing to cover.
    EXPECT_TRUE(fader.FadeOutAsync().IsSucceeded());
    fader.SetCovered(true);
    EXPECT_FALSE(fader.IsCovered());

    auto root = Instantiate("kit/ScreenFader");
    auto view = root->GetComponent<ScreenFaderView>();
    auto cover = root->FindChild("Cover")->GetComponent<Engine::Ui::CanvasGroup>();
    fader.SetView(view);
    fader.SetCovered(true);
    EXPECT_TRUE(fader.IsCovered());
    EXPECT_TRUE(cover->BlocksInput());

    // Fading out an opaque cover still takes its default time.
    auto fadeOut = fader.FadeOutAsync();
    // Twenty frames are about 0.33 s and the three more reach about 0.38 s, so the default
    // fade-out has to end between the two. A caller gets the same wait whether or not the screen
    // was covered already.
    loop.RunFrames(20);
    EXPECT_FALSE(fadeOut.IsCompleted());
    loop.RunFrames(3);
    EXPECT_TRUE(fadeOut.IsSucceeded());

    auto fadeIn = fader.FadeInAsync();
    loop.RunFrames(25);
    EXPECT_TRUE(fadeIn.IsSucceeded());
    EXPECT_FALSE(fader.IsCovered());
    EXPECT_FALSE(cover->BlocksInput());

    // Covered means an alpha strictly above 0.01: exactly that value still counts as clear, and
    // slightly more does not.
    cover->SetAlpha(0.01f);
    EXPECT_FALSE(fader.IsCovered());
    cover->SetAlpha(0.0101f);
    EXPECT_TRUE(fader.IsCovered());

    // Covering during a fade-in stops it: opaque and blocking.
    fader.SetCovered(true);
    auto interrupted = fader.FadeInAsync();
    loop.RunFrames(5);
    fader.SetCovered(true);
    // Long enough for the fade-in to have finished, so one that was still running would have
    // cleared the cover by now.
    loop.RunFrames(30);
    EXPECT_EQ(cover->Alpha(), 1.0f);
    EXPECT_TRUE(cover->BlocksInput());
    // The interrupted fade's task completes as succeeded instead of staying pending, so whoever
    // awaits it goes on.
    EXPECT_TRUE(interrupted.IsSucceeded());
}

TEST_F(FeedbackTest, LosingFocusFinishesAFadeRatherThanLeavingTheCoverHalfWay)
{
    ScreenFaderService fader;
    auto root = Instantiate("kit/ScreenFader");
    auto cover = root->FindChild("Cover")->GetComponent<Engine::Ui::CanvasGroup>();
    fader.SetView(root->GetComponent<ScreenFaderView>());
    fader.SetCovered(true);
    auto fadeIn = fader.FadeInAsync();
    loop.RunFrames(8);
    // Shows that the fade is still under way when focus is lost; a finished one would make the
    // rest of the test pass for nothing.
    EXPECT_GT(cover->Alpha(), 0.0f);
    loop.NotifyFocus(false);
    loop.RunFrames(2);
    EXPECT_TRUE(fadeIn.IsSucceeded());
    EXPECT_EQ(cover->Alpha(), 0.0f);
    EXPECT_FALSE(cover->BlocksInput());
}

TEST_F(FeedbackTest, CancellingTheWaitLeavesTheFadeRunning)
{
    ScreenFaderService fader;
    auto root = Instantiate("kit/ScreenFader");
    auto cover = root->FindChild("Cover")->GetComponent<Engine::Ui::CanvasGroup>();
    fader.SetView(root->GetComponent<ScreenFaderView>());
    // Starts from a clear cover, so the full alpha at the end can come only from the fade that was
    // started here.
    fader.SetCovered(false);
    Engine::CancellationSource cancel;
    auto fade = fader.FadeOutAsync(0.5f, cancel.Token());
    loop.RunFrames(5);
    cancel.Cancel();
    loop.RunFrames(1);
    // Cancelling ends the wait as a success, not as a cancellation error, one frame later.
    EXPECT_TRUE(fade.IsSucceeded());
    // The fade takes 0.5 s, which is 30 frames. With the six already run, these 40 leave plenty of
    // room for it to finish by itself.
    loop.RunFrames(40);
    EXPECT_EQ(cover->Alpha(), 1.0f);
}

class LoadingIndicatorTest : public FeedbackTest
{
protected:
    // Built over the base fixture's UI service, which exists by the time this member is
    // initialised.
    LoadingIndicatorService loading{service.get()};

    void Settle() { loop.RunFrames(3); }
    // Stricter than IsVisible: the popup must be open and its panel active too. While the visual
    // is suspended the popup stays visible to the service but its panel is off, so the two answers
    // differ.
    bool SpinnerShown() const
    {
        auto presenter = service->GetUi<LoadingSpinnerPopupPresenter>();
        return presenter && presenter->IsOpen() && presenter->Owner().FindChild("Panel")->IsActiveSelf();
    }
};

TEST_F(LoadingIndicatorTest, RequestsAreCountedAndTheLastReleaseCloses)
{
    EXPECT_THROW(LoadingIndicatorService(nullptr), Engine::ArgumentError);
    auto first = loading.ShowAsync({});
    auto second = loading.ShowAsync({});
    // The second request does not wait for the spinner: it is counted and done at once, while the
    // first one is awaited through the opening.
    EXPECT_TRUE(second.IsSucceeded());
    Settle();
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(SpinnerShown());
    Screenshot("kit-loading-spinner");
    // Takes the count from two to one, so the spinner has to stay; the next release brings it to
    // zero and closes it.
    loading.Hide();
    EXPECT_TRUE(loading.IsBlocking());
    EXPECT_TRUE(SpinnerShown());
    loading.Hide();
    EXPECT_FALSE(loading.IsBlocking());
    EXPECT_FALSE(service->IsVisible<LoadingSpinnerPopupPresenter>());
    // A release with no request left is accepted and leaves the indicator not blocking.
    loading.Hide();
    EXPECT_FALSE(loading.IsBlocking());
}

TEST_F(LoadingIndicatorTest, AReleaseWhileTheSpinnerOpensClosesItOnceItIsUp)
{
    auto show = loading.ShowAsync({});
    EXPECT_FALSE(show.IsCompleted());
    // The count is back at zero before the popup is up, so there is nothing to close yet. The
    // opening has to check the count when it finishes, or the spinner would stay for good.
    loading.Hide();
    Settle();
    EXPECT_TRUE(show.IsSucceeded());
    EXPECT_FALSE(service->IsVisible<LoadingSpinnerPopupPresenter>());
}

TEST_F(LoadingIndicatorTest, ASuspendedVisualKeepsBlockingAndClearsWhenTheCountReturnsToZero)
{
    loading.SuspendVisual();
    auto show = loading.ShowAsync({});
    Settle();
    EXPECT_TRUE(loading.IsBlocking());
    EXPECT_TRUE(service->IsVisible<LoadingSpinnerPopupPresenter>());
    EXPECT_FALSE(SpinnerShown());
    loading.ResumeVisual();
    EXPECT_TRUE(SpinnerShown());
    loading.SuspendVisual();
    // The visual is still suspended when the count reaches zero. That ends the suspension, so the
    // next request shows its spinner without a call to ResumeVisual.
    loading.Hide();
    auto again = loading.ShowAsync({});
    Settle();
    EXPECT_TRUE(SpinnerShown());
    loading.Hide();
}

// The screens that sell buy through it: the store is asked only once the spinner is up, and the spinner
// and the busy mark go whether the store answers or throws.
TEST_F(LoadingIndicatorTest, APurchaseRunsBehindTheSpinnerUntilItAnswersOrThrows)
{
    Quellmark::SpinnerPurchase purchase;
    // Leaves the store's answer in the test's hands, so the state between asking and answering can
    // be checked.
    Engine::CompletionSource<bool> answer;
    int asked = 0;
    auto bought = purchase.RunAsync<bool>(service, [&] {
        ++asked;
        EXPECT_TRUE(service->IsVisible<LoadingSpinnerPopupPresenter>());
        return answer.Task();
    });
    EXPECT_TRUE(purchase.Busy());
    // A copy starts idle: the busy mark belongs to the object whose purchase is running and is not
    // copied with it.
    const Quellmark::SpinnerPurchase copy = purchase;
    EXPECT_FALSE(copy.Busy());
    Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(SpinnerShown());
    answer.TrySetResult(true);
    Settle();
    ASSERT_TRUE(bought.IsSucceeded());
    EXPECT_TRUE(bought.Result());
    EXPECT_FALSE(purchase.Busy());
    EXPECT_FALSE(service->IsVisible<LoadingSpinnerPopupPresenter>());

    // The lambda throws before it returns any task. The error still has to come out of the
    // purchase's own task, after the spinner and the busy mark are gone.
    auto failed = purchase.RunAsync<bool>(service, []() -> Engine::Task<bool> { throw std::runtime_error("store"); });
    Settle();
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_FALSE(purchase.Busy());
    EXPECT_FALSE(service->IsVisible<LoadingSpinnerPopupPresenter>());

    Engine::CompletionSource<bool> refused;
    refused.TrySetResult(false);
    // Without a UI service the purchase runs with no spinner. The answer is already set, so it
    // completes within the call.
    auto bare = purchase.RunAsync<bool>(nullptr, [&] { return refused.Task(); });
    EXPECT_TRUE(bare.IsSucceeded());
    EXPECT_FALSE(purchase.Busy());
}

// A purchase that saves behind the counted spinner, as a store order's critical save does, then waits
// for the store's answer.
Engine::Task<bool> SaveThenAwaitAnswerAsync(std::shared_ptr<LoadingIndicatorService> counted,
                                            Engine::CompletionSource<bool>* answer)
{
    co_await counted->ShowAsync({});
    // Gives back only the save's own request. The purchase's request is still counted, which
    // should keep the spinner up during the wait below.
    counted->Hide();
    co_return co_await answer->Task();
}

// A purchase whose grant saves behind the spinner too, as a store order's critical save does: the
// spinner is counted once for both, stays up after the save lets it go while the store still answers,
// and closes with the purchase.
TEST_F(LoadingIndicatorTest, APurchaseAndTheSaveWithinItShareOneSpinner)
{
    // A second indicator over the same UI service, bound so that the purchase can count its
    // spinner in the same place as the save.
    auto counted = std::make_shared<LoadingIndicatorService>(service.get());
    Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::ILoadingIndicatorService>(
        std::static_pointer_cast<Quellmark::Contracts::ILoadingIndicatorService>(counted));
    Quellmark::SpinnerPurchase purchase;
    Engine::CompletionSource<bool> answer;
    // The coroutine is a plain function that takes what it needs as parameters. These live in its
    // frame across each wait, whereas captures would go with the lambda.
    auto bought =
        purchase.RunAsync<bool>(service, [counted, &answer] { return SaveThenAwaitAnswerAsync(counted, &answer); });
    Settle();
    // The purchase and the save make two requests and the save has released one, so one remains
    // until the store answers.
    EXPECT_TRUE(counted->IsBlocking());
    EXPECT_TRUE(SpinnerShown());
    answer.TrySetResult(true);
    Settle();
    ASSERT_TRUE(bought.IsSucceeded());
    EXPECT_FALSE(counted->IsBlocking());
    EXPECT_FALSE(service->IsVisible<LoadingSpinnerPopupPresenter>());
    // Takes this test's indicator out of the shared bindings, so that later purchases do not find
    // it.
    Tavrik::Services::MainInstaller::Clean<Quellmark::Contracts::ILoadingIndicatorService>();
}

} // namespace
