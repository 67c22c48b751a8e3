// The relic dig's view as its template sets it: the trigger that starts the dig and the time limit.

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AnimationElements.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/Template.h"
#include "engine/assets/WorldElements.h"
#include "engine/async/Cancellation.h"
#include "game/shop/lobby/ui/RelicExcavationPopupView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Quellmark::Shop::RelicExcavationPopupView;

class RelicExcavationPopupTest : public Testing::ContentTest
{
protected:
    // The element types must be registered before a template using them is loaded, and the theme
    // source is written before the first catalogue is gathered.
    RelicExcavationPopupTest()
    {
        Engine::RegisterWorldElements();
        Engine::RegisterAnimationElements();
        Source("templates/theme.xml", "<Theme/>");
    }

    // A dig whose root carries `rootValues`, with an animator that answers to "Play" and "Strike".
    Engine::Handle<Engine::SceneObject> Dig(const std::string& rootValues)
    {
        // The attributes are pasted into the root tag as they are. Both triggers lead to the same
        // Dig state, so a test has to look at the trigger itself to know which one was used.
        Source("templates/Dig.xml", "<Node view=\"RelicExcavationPopupView\" " + rootValues +
                                        R"(>
  <Animator id="animator" default="Idle">
    <Clip state="Idle" length="1" loop="true"/>
    <Clip state="Dig" length="1"/>
    <Transition trigger="Play" to="Dig"/>
    <Transition trigger="Strike" to="Dig"/>
  </Animator>
</Node>)");
        // Gathered anew on each call, after the source has been rewritten, so a second Dig with
        // other attributes gets its own template.
        _catalog = Gather();
        auto load = _catalog->LoadAsync<Engine::Template>("Dig");
        FinishWithin(load);
        return load.Result()->Instantiate();
    }

private:
    Engine::AnimationSystem _animation{Loop()};
    std::shared_ptr<Engine::AssetCatalog> _catalog;
};

TEST_F(RelicExcavationPopupTest, TheTemplatesStartTriggerIsTheOneSetOnTheAnimator)
{
    struct Case
    {
        std::string RootValues;
        std::string Set;
        std::string NotSet;
    };
    // The second case leaves the attribute out and expects "Play", which is therefore the view's
    // default.
    for (const auto& [rootValues, set, notSet] :
         {Case{R"(startTrigger="Strike")", "Strike", "Play"}, Case{"", "Play", "Strike"}})
    {
        auto root = Dig(rootValues);
        auto view = root->GetComponent<RelicExcavationPopupView>();
        auto animator = root->GetComponentInChildren<Engine::Animator>();
        ASSERT_TRUE(view && animator);
        Engine::CancellationSource cancel;
        auto play = view->PlayExcavationAsync(cancel.Token());
        // Checked before any frame runs, while the trigger is still pending; the frame below lets
        // the animator act on it.
        EXPECT_TRUE(animator->IsTriggerSet(set)) << rootValues;
        EXPECT_FALSE(animator->IsTriggerSet(notSet)) << rootValues;
        Frames(1);
        EXPECT_EQ(animator->CurrentState(), "Dig") << rootValues;
        // Ends the dig early, so the case does not wait for a time limit.
        view->OnSkipClicked();
        Frames(2);
        EXPECT_TRUE(play.IsCompleted());
        // The root is removed, with a frame to finish that, before the next case loads its own.
        root->Destroy();
        Frames(1);
    }
}

// No trigger fires, so the animator stays in Idle and no clip can end the dig. The limit of 300 ms
// has to do it.
TEST_F(RelicExcavationPopupTest, AnEmptyTriggerStartsNoAnimationAndTheTimeLimitStillEndsTheDig)
{
    auto root = Dig(R"(startTrigger="" maxDurationMs="300")");
    auto view = root->GetComponent<RelicExcavationPopupView>();
    auto animator = root->GetComponentInChildren<Engine::Animator>();
    Engine::CancellationSource cancel;
    auto play = view->PlayExcavationAsync(cancel.Token());
    EXPECT_FALSE(animator->IsTriggerSet("Play"));
    const double start = Clock().Now();
    // The bound of one second keeps a dig that does not end from hanging the test; it then fails
    // at the check below.
    while (!play.IsCompleted() && Clock().Now() - start < 1.0)
        Frames(1);
    EXPECT_TRUE(play.IsCompleted());
    // Allows 50 ms either way, since completion is noticed only at whole frames.
    EXPECT_NEAR(Clock().Now() - start, 0.3, 0.05);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

} // namespace
