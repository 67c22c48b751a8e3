// The reward fly effect with its pool, and the unit figure viewer and bone follower, on the real
// animation system and asset catalog.

#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/ui/kit/cards/UnitPoolCardView.h"
#include "game/ui/kit/fly/UiFlyEffect.h"
#include "game/ui/kit/fly/UiFlyPool.h"
#include "game/ui/kit/units/UIBoneFollower.h"
#include "game/ui/kit/units/UnitUIImageViewer.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Quellmark::UiFlyEffect;
using Quellmark::UiFlyPool;
using Tavrik::Services::MainInstaller;

// Fixture for both subjects: a layer holding a target rect and an icon image, rebuilt for each
// test. The layer is the parent of what the tests add, so one call in the destructor takes all of
// it down.
class FlyAndFigureTest : public Testing::KitScreenTest
{
protected:
    FlyAndFigureTest()
    {
        // The cast gives Bind a pointer of the interface type it registers. The binding is made
        // before a test body runs, so the viewer's first load already finds the real catalog.
        MainInstaller::Bind<Quellmark::IAssetCatalogAccess>(std::static_pointer_cast<Quellmark::IAssetCatalogAccess>(
            std::make_shared<Quellmark::AssetCatalogAccess>(catalog)));
        layer = SceneObject::Create("FlyLayer");
        layerRect = layer->AddComponent<Engine::Ui::RectTransform>();
        auto target = SceneObject::Create("Counter", layer);
        targetRect = target->AddComponent<Engine::Ui::RectTransform>();
        // The target stands well away from the start points used below, x 0 and x 100, so the
        // copies have a real distance to cover.
        target->Transform().SetPosition({400, 900, 0});
        auto icon = SceneObject::Create("Icon", layer);
        icon->AddComponent<Engine::Ui::RectTransform>();
        sprite = icon->AddComponent<Engine::Ui::Image>();
    }

    ~FlyAndFigureTest() override
    {
        // The sweep follows the Destroy at once, so the layer does not have to wait for another
        // frame to go away.
        layer->Destroy();
        scenes.DestroyDoomed();
    }

    // Seconds of real time until the task ends.
    double RunUntilDone(const Engine::Task<>& task)
    {
        // The loop stops after 300 frames, so a task that hangs fails the expectation instead of
        // blocking the run. The result is a whole number of frames and can lie up to one frame
        // past the true end; a task already completed gives 0.
        const double start = loop.UnscaledTime();
        for (int i = 0; i < 300 && !task.IsCompleted(); ++i)
            loop.RunFrames(1);
        EXPECT_TRUE(task.IsCompleted());
        return loop.UnscaledTime() - start;
    }

    Handle<SceneObject> layer;
    Handle<Engine::Ui::RectTransform> layerRect;
    Handle<Engine::Ui::RectTransform> targetRect;
    Handle<Engine::Ui::Image> sprite;
};

TEST_F(FlyAndFigureTest, CopiesLandOneAfterAnotherAndGoBackToThePool)
{
    auto flight = UiFlyEffect::PlayAsync(layerRect, sprite, {0, 0, 0}, targetRect, 8, 96);
    // Eight copies have seven gaps between their starts, so the sum is 0.28 + 0.22 + 0.45 = 0.95
    // seconds. One frame of tolerance is needed because the end is only noticed between frames.
    EXPECT_NEAR(RunUntilDone(flight), 7 * 0.04 + 0.22 + 0.45, 1.0 / 30);
    auto pool = layer->GetComponent<UiFlyPool>();
    ASSERT_TRUE(pool);
    // One more frame passes before the count is read, so a copy handed back just after the task
    // ends is still counted.
    loop.RunFrames(1);
    EXPECT_EQ(pool->IdleCount(), 8u);

    // Two at once need twice the icons; a later one takes them again instead of making more.
    auto first = UiFlyEffect::PlayAsync(layerRect, sprite, {0, 0, 0}, targetRect, 8, 96);
    // No frame runs between the two calls, so the first flight still holds the eight pooled icons
    // and this one has to make eight more: 8 + 8 = 16 idle at the end.
    auto second = UiFlyEffect::PlayAsync(layerRect, sprite, {100, 0, 0}, targetRect, 8, 96);
    RunUntilDone(second);
    // The first flight may already be over here; the helper then returns without running a frame.
    RunUntilDone(first);
    loop.RunFrames(1);
    EXPECT_EQ(pool->IdleCount(), 16u);
    // Counts the counter, the icon and the pooled copies together. Sixteen are idle and the third
    // flight needs eight, so the number must not move.
    const auto made = layer->ChildCount();
    auto third = UiFlyEffect::PlayAsync(layerRect, sprite, {0, 0, 0}, targetRect, 8, 96);
    RunUntilDone(third);
    EXPECT_EQ(layer->ChildCount(), made);

    // With no copies to send, or no target to send them to, the task is complete when the call
    // returns; no frame is run before the check.
    EXPECT_TRUE(UiFlyEffect::PlayAsync(layerRect, sprite, {0, 0, 0}, targetRect, 0, 96).IsCompleted());
    EXPECT_TRUE(UiFlyEffect::PlayAsync(layerRect, sprite, {0, 0, 0}, {}, 4, 96).IsCompleted());
}

TEST_F(FlyAndFigureTest, TheViewerShowsOnlyTheNewestFigure)
{
    auto viewerObject = SceneObject::Create("Viewer", layer);
    viewerObject->AddComponent<Engine::Ui::RectTransform>();
    auto viewer = viewerObject->AddComponent<Quellmark::UnitUIImageViewer>();

    Quellmark::UnitConfig none;
    // A config with its default id has no address; an id is appended to the unit prefix, so 12
    // gives "Prefabs/Units/12".
    EXPECT_EQ(Quellmark::UnitUIImageViewer::ResolveAddress(none), "");
    Quellmark::UnitConfig torch;
    torch.Id = 12;
    EXPECT_EQ(Quellmark::UnitUIImageViewer::ResolveAddress(torch), "Prefabs/Units/12");

    // A second figure asked for at once wins over the first, whichever arrives first.
    viewer->SetAddress("kit/RelicCell");
    viewer->SetAddress("kit/UnitPoolCard");
    // LoadTask is asked for after the second SetAddress, so it is the newest request that is
    // waited for. The two frames after it give a late first figure the chance to turn up as a
    // second child.
    RunUntilDone(viewer->LoadTask());
    loop.RunFrames(2);
    ASSERT_TRUE(viewer->Instance());
    EXPECT_EQ(viewerObject->ChildCount(), 1u);
    // The component tells which of the two prefabs won; the child count alone would not.
    EXPECT_TRUE(viewer->Instance()->GetComponent<Quellmark::UnitPoolCardView>());
    const auto shown = viewer->Instance();
    viewer->SetAddress("kit/UnitPoolCard");
    // The same handle straight after the call means that asking for the address already shown
    // neither clears nor reloads the figure.
    EXPECT_EQ(viewer->Instance(), shown);

    // An unknown figure shows nothing; a unit without an id clears the viewer.
    viewer->SetAddress("Prefabs/Units/99");
    // The load of an unknown address still ends, and the card shown before is gone by then.
    RunUntilDone(viewer->LoadTask());
    EXPECT_FALSE(viewer->Instance());
    // A real figure is loaded again so that the clearing below has something to remove.
    viewer->SetAddress("kit/RelicCell");
    RunUntilDone(viewer->LoadTask());
    EXPECT_TRUE(viewer->Instance());
    // The clearing happens inside the call: instance and address are both checked without a frame
    // in between.
    viewer->SetUnit(none);
    EXPECT_FALSE(viewer->Instance());
    EXPECT_EQ(viewer->CurrentAddress(), "");
}

TEST_F(FlyAndFigureTest, TheFollowerRidesTheBoneAndSurvivesAFlatRoot)
{
    auto root = SceneObject::Create("Sprites", layer);
    auto rootRect = root->AddComponent<Engine::Ui::RectTransform>();
    auto bone = SceneObject::Create("Arm", root);
    auto boneRect = bone->AddComponent<Engine::Ui::RectTransform>();
    // The three values differ in kind on purpose of the sums below: position, quarter turn and
    // double size each leave their own trace in the badge.
    bone->Transform().SetLocalPosition({50, 20, 0});
    bone->Transform().SetLocalRotation(90);
    bone->Transform().SetLocalScale({2, 2});
    auto badge = SceneObject::Create("Badge", layer);
    badge->AddComponent<Engine::Ui::RectTransform>();
    auto follower = badge->AddComponent<Quellmark::UIBoneFollower>();

    // Configure places the badge at once, without a frame or an Apply. The offset (10, 0) doubles
    // to (20, 0), turns by 90 degrees to (0, 20) and is added to the bone's (50, 20), which gives
    // (50, 40).
    follower->Configure(boneRect, rootRect, {10, 0, 0}, {0, 0, 15}, {1, 0.5f, 1});
    // Ten units along the turned bone's own x, at twice its size: twenty up.
    EXPECT_NEAR(badge->Transform().Position().X, 50, 1e-3);
    EXPECT_NEAR(badge->Transform().Position().Y, 40, 1e-3);
    // The turn is the bone's 90 plus the extra 15. The scale is multiplied axis by axis: 2 * 1 = 2
    // and 2 * 0.5 = 1.
    EXPECT_NEAR(badge->Transform().Rotation(), 105, 1e-3);
    EXPECT_NEAR(badge->Transform().LocalScale().X, 2, 1e-3);
    EXPECT_NEAR(badge->Transform().LocalScale().Y, 1, 1e-3);

    // A root with no width makes any division by its x scale yield infinity or NaN. Neither equals
    // 0, so the exact comparison below rules them out.
    root->Transform().SetLocalScale({0, 1});
    follower->Apply();
    EXPECT_EQ(badge->Transform().LocalScale().X, 0);
}

} // namespace
