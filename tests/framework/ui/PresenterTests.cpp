/*
 * Checks the life of a presenter through load, open, close and unload, with and without
 * transitions. The fixture builds a template in code with the features a test asks for, registers
 * it with a loader and starts a service on it. Tests then open and close the screen, advance game
 * time by whole frames, and compare the journal of hooks that ran, the transition tasks, and what
 * the service lists as visible or loaded.
 */
#include "UiFrameworkTestSupport.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Error.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/AnimationDelayFeature.h"
#include "framework/ui/PrefabRegistryUiAssetLoader.h"
#include "framework/ui/TimeDelayFeature.h"
#include "framework/ui/UiConfigs.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Tavrik::Services::TypeKey;
using Tavrik::UiService::AnimationDelayFeature;
using Tavrik::UiService::PrefabRegistryUiAssetLoader;
using Tavrik::UiService::TimeDelayFeature;
using Tavrik::UiService::UiService;
using testing::ElementsAre;
using Testing::PlainPresenter;

// Screens built from template objects made in code, so that each test chooses its features.
class PresenterTest : public Testing::UiServiceTest
{
protected:
    // With both delays at 0 no delay feature is added at all, so the test covers a screen without
    // transitions; if either is positive, the feature gets both values.
    void MakeService(float openDelay = 0, float closeDelay = 0)
    {
        MakeServiceWith([&](SceneObject& prefab) {
            if (openDelay > 0 || closeDelay > 0)
            {
                auto feature = prefab.AddComponent<TimeDelayFeature>();
                feature->SetOpenDelayInSeconds(openDelay);
                feature->SetCloseDelayInSeconds(closeDelay);
            }
        });
    }

    // `addFeatures` puts the features on the template object before its presenter.
    void MakeServiceWith(const std::function<void(SceneObject&)>& addFeatures)
    {
        auto prefab = SceneObject::Create("PlainPrefab");
        prefab->SetActive(false);
        prefab->AddComponent<Engine::Ui::Canvas>();
        addFeatures(*prefab);
        prefab->AddComponent<PlainPresenter>();
        auto loader = std::make_unique<PrefabRegistryUiAssetLoader>();
        loader->RegisterPrefab("ui/Plain", prefab);
        _service = std::make_unique<UiService>(std::move(loader));
        _service->Init(ConfigsOf({{"ui/Plain", 5, TypeKey::Of<PlainPresenter>()}}));
    }

    UiService& Service() { return *_service; }

    Handle<PlainPresenter> Open()
    {
        auto open = Service().OpenUiAsync<PlainPresenter>();
        EXPECT_TRUE(open.IsSucceeded()) << "a template copy is at hand at once";
        return open.Result();
    }

    // Game time passes in frames of 1/60 s. Adding 0.5 rounds to the nearest frame, where a plain
    // cast could drop one when the product falls just short of a whole number: 0.45 s gives 27
    // frames, 0.32 s (19.2) gives 19.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    ~PresenterTest() override
    {
        // The pointer is null until a test makes its service. Some tests have disposed of theirs
        // already, so Dispose has to stand a second call.
        if (_service)
            _service->Dispose();
    }

private:
    Engine::AnimationSystem _animation{Loop()};
    std::unique_ptr<UiService> _service;
};

TEST_F(PresenterTest, WithoutTransitionsOpenAndCloseRunWholeInsideTheCall)
{
    MakeService();
    auto presenter = Open();
    EXPECT_THAT(TakeJournal(), ElementsAre("Plain.OnInitialized", "Plain.OnOpened", "Plain.OnOpenTransitionCompleted"));
    EXPECT_TRUE(presenter->IsOpen());
    EXPECT_TRUE(presenter->OpenTransitionTask().IsSucceeded());
    EXPECT_EQ(presenter->InstanceAddress(), "ui/Plain");
    EXPECT_EQ(presenter->Owner().GetComponent<Engine::Ui::Canvas>()->SortingOrder(), 5);

    presenter->CloseSelf(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("Plain.OnClosed", "Plain.OnCloseTransitionCompleted"));
    // No frame has run since the close, so the destroyed presenter can still be reached through
    // its handle.
    EXPECT_TRUE(presenter->CloseTransitionTask().IsSucceeded());
    EXPECT_TRUE(Service().VisiblePresenters().empty());
    try
    {
        Service().GetUi<PlainPresenter>();
        FAIL() << "the presenter is unloaded";
    }
    catch (const Engine::KeyNotFoundError& error)
    {
        EXPECT_STREQ(error.what(), "UI presenter of type PlainPresenter with instance '' not found.");
    }
}

TEST_F(PresenterTest, TransitionsHoldTheOpenAndTheCloseOnGameTime)
{
    MakeService(0.5f, 0.3f);
    auto presenter = Open();
    TakeJournal();
    Seconds(0.45f);
    EXPECT_FALSE(presenter->OpenTransitionTask().IsCompleted());
    Seconds(0.1f);
    EXPECT_TRUE(presenter->OpenTransitionTask().IsSucceeded());

    Service().CloseUi<PlainPresenter>();
    EXPECT_THAT(TakeJournal(), ElementsAre("Plain.OnOpenTransitionCompleted", "Plain.OnClosed"));
    EXPECT_FALSE(Service().IsVisible<PlainPresenter>());
    Seconds(0.25f);
    EXPECT_TRUE(presenter->IsOpen()) << "the object stays up while its close transition runs";

    // 15 of the close's 18 frames have passed. At time scale 0 the next 60 add nothing, and the 6
    // after the pause take it past its end.
    Loop().SetTimeScale(0);
    Seconds(1);
    EXPECT_FALSE(presenter->CloseTransitionTask().IsCompleted()) << "a paused game holds the transition";
    Loop().SetTimeScale(1);
    Seconds(0.1f);
    EXPECT_TRUE(presenter->CloseTransitionTask().IsSucceeded());
    EXPECT_FALSE(presenter->IsOpen());
}

TEST_F(PresenterTest, ACloseDuringTheOpenTransitionLetsBothEndOnTheirOwnClocks)
{
    MakeService(0.5f, 0.3f);
    auto presenter = Open();
    // The open is due at 0.5 s and the close, begun at 0.1 s, at 0.4 s. The checks fall at about
    // 0.42 s, when just the close has ended, and at 0.52 s, when both have. The open's hook is
    // therefore the last journal entry, even though the screen is closed by then.
    Seconds(0.1f);
    Service().CloseUi<PlainPresenter>();
    Seconds(0.32f);
    EXPECT_TRUE(presenter->CloseTransitionTask().IsSucceeded());
    EXPECT_FALSE(presenter->OpenTransitionTask().IsCompleted());
    Seconds(0.1f);
    EXPECT_TRUE(presenter->OpenTransitionTask().IsSucceeded());
    EXPECT_EQ(TakeJournal().back(), "Plain.OnOpenTransitionCompleted");
}

TEST_F(PresenterTest, AScreenDestroyedDuringItsOpenDelayStillReleasesItsWaiters)
{
    MakeService(0.5f, 0.3f);
    auto presenter = Open();
    // The task is copied out first, because after Destroy the presenter can no longer be asked for
    // it.
    auto open = presenter->OpenTransitionTask();
    TakeJournal();
    Seconds(0.1f);
    presenter->Owner().Destroy();
    Seconds(0.1f);
    EXPECT_FALSE(open.IsCompleted()) << "the wait runs on after its object is gone";
    Seconds(0.4f);
    EXPECT_TRUE(open.IsSucceeded());
    EXPECT_THAT(TakeJournal(), testing::Not(testing::Contains("Plain.OnOpenTransitionCompleted")));
}

// An animator whose states "Intro" and "Outro" play the clips "PopIn" (0.5 s) and "PopOut" (0.25 s).
void AddAnimatedFeature(SceneObject& prefab, std::string intro, std::string outro)
{
    // The feature is given clip names, not state names, and has to find the state that plays the
    // clip: "PopIn" leads to "Intro". As the two differ, a mix-up of them shows in CurrentState.
    auto animator = prefab.AddComponent<Engine::Animator>();
    animator->AddState("Idle", std::make_shared<Engine::AnimationClip>("Still", 1.0f, true));
    animator->AddState("Intro", std::make_shared<Engine::AnimationClip>("PopIn", 0.5f, false), "Idle");
    animator->AddState("Outro", std::make_shared<Engine::AnimationClip>("PopOut", 0.25f, false));
    auto feature = prefab.AddComponent<AnimationDelayFeature>();
    feature->SetIntroAnimationClip(std::move(intro));
    feature->SetOutroAnimationClip(std::move(outro));
}

TEST_F(PresenterTest, AnimationTransitionsPlayTheirClipsAndLastTheirLength)
{
    MakeServiceWith([](SceneObject& prefab) { AddAnimatedFeature(prefab, "PopIn", "PopOut"); });
    auto presenter = Open();
    auto feature = presenter->Owner().GetComponent<AnimationDelayFeature>();
    auto animator = presenter->Owner().GetComponent<Engine::Animator>();
    ASSERT_TRUE(feature->AnimationComponent()) << "the animator of its own object, taken on initialisation";
    EXPECT_EQ(feature->AnimationComponent().Get(), animator.Get()) << "the copy's own animator, not the template's";
    // No delay is set by hand here; both come from the lengths of the clips.
    EXPECT_FLOAT_EQ(feature->OpenDelayInSeconds(), 0.5f);
    EXPECT_FLOAT_EQ(feature->CloseDelayInSeconds(), 0.25f);
    EXPECT_EQ(animator->CurrentState(), "Intro");
    Seconds(0.45f);
    EXPECT_FALSE(presenter->OpenTransitionTask().IsCompleted());
    Seconds(0.1f);
    EXPECT_TRUE(presenter->OpenTransitionTask().IsSucceeded());

    Service().CloseUi<PlainPresenter>();
    EXPECT_EQ(animator->CurrentState(), "Outro");
    Seconds(0.2f);
    EXPECT_TRUE(presenter->IsOpen()) << "the object stays up while the outro runs";
    Seconds(0.1f);
    EXPECT_TRUE(presenter->CloseTransitionTask().IsSucceeded());
    EXPECT_FALSE(presenter->IsOpen());
}

TEST_F(PresenterTest, AnimationTransitionsWithoutAClipOrWithAClipTheAnimatorLacksDoNotHold)
{
    struct Case
    {
        const char* Intro;
        const char* Outro;
    };
    // "Missing" matches none of the animator's clips. In both cases nothing plays, the delays are
    // 0 and a single frame is enough for each transition to end, with the animator still in
    // "Idle".
    for (const Case& c : {Case{"", ""}, Case{"Missing", "Missing"}})
    {
        SCOPED_TRACE(c.Intro);
        MakeServiceWith([&](SceneObject& prefab) { AddAnimatedFeature(prefab, c.Intro, c.Outro); });
        auto presenter = Open();
        auto feature = presenter->Owner().GetComponent<AnimationDelayFeature>();
        EXPECT_EQ(feature->OpenDelayInSeconds(), 0.0f);
        EXPECT_EQ(feature->CloseDelayInSeconds(), 0.0f);
        Frames(1);
        EXPECT_TRUE(presenter->OpenTransitionTask().IsSucceeded());
        EXPECT_EQ(presenter->Owner().GetComponent<Engine::Animator>()->CurrentState(), "Idle");
        Service().CloseUi<PlainPresenter>();
        Frames(1);
        EXPECT_TRUE(presenter->CloseTransitionTask().IsSucceeded());
        EXPECT_FALSE(presenter->IsOpen());
        Service().Dispose();
    }
}

TEST_F(PresenterTest, APopupReopenedDuringItsCloseStaysUp)
{
    MakeService(0, 0.3f);
    auto presenter = Open();
    // This close is to destroy the presenter after 0.3 s, and the reopen comes after 0.1 s. When
    // the close's wait ends it must take notice of the reopen: it completes its task but neither
    // hides nor unloads the presenter.
    Service().CloseUi<PlainPresenter>(true);
    Seconds(0.1f);
    EXPECT_EQ(Open(), presenter);
    Seconds(1);
    EXPECT_TRUE(presenter->IsOpen());
    EXPECT_TRUE(Service().IsVisible<PlainPresenter>());
    EXPECT_TRUE(presenter->CloseTransitionTask().IsSucceeded()) << "the earlier close released its awaiters";
    EXPECT_EQ(Service().GetLoadedPresenters().size(), 1u) << "and did not unload the presenter";
}

TEST_F(PresenterTest, APresenterThatClosesItselfInOnOpenedIsClosedOnceTheOpenIsMade)
{
    MakeService();
    // Loading first gives the test the instance before OnOpened runs, so the flags can be set on
    // it.
    auto loaded = Service().LoadUiAsync<PlainPresenter>().Result();
    loaded->CloseInOpened = true;
    loaded->DestroyInOpened = true;
    Testing::WarningLog warnings;

    Open();
    // The close is asked for while the open is still being made. A warning here would mean it was
    // handled before the service counted the presenter as open.
    EXPECT_EQ(warnings.Count("but is not open"), 0);
    EXPECT_TRUE(Service().VisiblePresenters().empty());
    EXPECT_TRUE(Service().GetLoadedPresenters().empty()) << "the close asked to destroy it";
    EXPECT_THAT(TakeJournal(), testing::Contains("Plain.OnCloseTransitionCompleted"));
}

TEST_F(PresenterTest, AFailedOpenLogsAndStillCompletesItsTransitionTask)
{
    MakeService(0.2f, 0);
    auto presenter = Service().LoadUiAsync<PlainPresenter>().Result();
    presenter->ThrowInOpened = true;
    // The exception ends in the log and not with the caller: the helper still expects the open to
    // succeed. No frame runs before the checks, so the transition task completes at once and not
    // after its 0.2 s.
    Testing::ExpectLogError failure("The open of PlainPresenter:ui/Plain failed: no rows for the screen");
    Open();
    EXPECT_EQ(failure.Count(), 1);
    EXPECT_TRUE(presenter->OpenTransitionTask().IsSucceeded());
    EXPECT_TRUE(Service().IsVisible<PlainPresenter>()) << "the list stays as the open left it";
}

TEST_F(PresenterTest, AFailedCloseLogsAndStillCompletesItsTransitionTask)
{
    MakeService(0, 0.3f);
    auto presenter = Open();
    Service().CloseUi<PlainPresenter>(true);
    auto close = presenter->CloseTransitionTask();
    // Taken out of the registry while its close waits, so the unload at its end fails.
    ASSERT_TRUE(Service().RemoveUi<PlainPresenter>());
    Testing::ExpectLogError failure(
        "The close of PlainPresenter:ui/Plain failed: Cannot unload UI PlainPresenter:ui/Plain. It is not loaded.");
    // The wait runs past 0.3 s and the unload at its end fails. The task must complete and the
    // object be hidden all the same, or those awaiting the close would hang.
    Seconds(0.5f);
    EXPECT_EQ(failure.Count(), 1);
    EXPECT_TRUE(close.IsSucceeded());
    EXPECT_FALSE(presenter->IsOpen());
    // The service no longer knows the presenter, so the test destroys the object itself.
    presenter->Owner().Destroy();
}

TEST_F(PresenterTest, AClosePendingWhenTheServiceIsDisposedOnlyCompletes)
{
    MakeService(0, 0.3f);
    auto presenter = Open();
    Service().CloseUi<PlainPresenter>(true);
    auto close = presenter->CloseTransitionTask();
    Service().Dispose();
    // Half a second outlasts the 0.3 s close. Its task completes so that waiters are released, but
    // the service is disposed of and the hook doesn't run.
    Seconds(0.5f);
    EXPECT_TRUE(close.IsSucceeded());
    EXPECT_THAT(TakeJournal(), testing::Not(testing::Contains("Plain.OnCloseTransitionCompleted")));
}

} // namespace
