#include "support/ScreenTest.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/tutorial/TutorialDialogService.h"
#include "game/ui/tutorial/TutorialScreens.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

class TutorialDialogPlaceTest : public ::Testing::ScreenTest
{
protected:
    static void SetUpTestSuite()
    {
        OpenWindow("tutorial dialog");
        TutorialScreens::Register();
    }

    ~TutorialDialogPlaceTest() override
    {
        if (overlay)
            overlay->Destroy();
        scenes.DestroyDoomed();
    }

    struct Place
    {
        // From the screen's top to the panel's top edge, and from the panel's bottom edge to the screen's bottom.
        float FromTop = 0;
        float FromBottom = 0;
        float Height = 0;
    };

    Place Show(int width, int height, TutorialDialogAnchor anchor)
    {
        ui.SetDrawableSize({width, height});
        if (!overlay)
        {
            auto instance = catalog->InstantiateAsync("tutorial/TutorialOverlay");
            loop.RunFrames(2);
            overlay = instance.Result();
        }
        loop.RunFrames(2);
        auto view = overlay->GetComponentInChildren<TutorialDialogView>(true);
        view->Bind({"...", "", "guide", false, true, anchor});
        view->SetVisible(true, true, true);
        loop.RunFrames(2);
        auto slot = view->Owner().FindChild("Root")->FindChild("Slots")->FindChild("guide");
        const auto panel = slot->GetComponent<Engine::Ui::RectTransform>()->WorldCorners();
        const auto screen = overlay->GetComponent<Engine::Ui::RectTransform>()->WorldCorners();
        return {.FromTop = screen[1].Y - panel[1].Y,
                .FromBottom = panel[0].Y - screen[0].Y,
                .Height = panel[1].Y - panel[0].Y};
    }

    Engine::Handle<Engine::SceneObject> overlay;
};

// A line at the top keeps its distance from the screen's top as the screen grows from 9:16 to 9:21, so
// that it stays clear of a centred popup; a line at its own place keeps its distance from the bottom.
TEST_F(TutorialDialogPlaceTest, TheTopPlaceCountsFromTheScreensTopAtEveryHeight)
{
    const auto low = Show(540, 960, TutorialDialogAnchor::Top);
    const auto tall = Show(540, 1260, TutorialDialogAnchor::Top);
    EXPECT_NEAR(low.FromTop, 50, 0.5f);
    EXPECT_NEAR(tall.FromTop, 50, 0.5f);
    // Shorter at the top, so that the panel ends above the battle's ring.
    EXPECT_NEAR(low.Height, 230, 0.5f);
    EXPECT_NEAR(tall.Height, 230, 0.5f);

    const auto ownLow = Show(540, 960, TutorialDialogAnchor::Default);
    const auto ownTall = Show(540, 1260, TutorialDialogAnchor::Default);
    EXPECT_NEAR(ownLow.FromBottom, 1040, 0.5f);
    EXPECT_NEAR(ownTall.FromBottom, 1040, 0.5f);
    EXPECT_NEAR(ownTall.Height, 440, 0.5f);

    // Back at the top after a line at its own place, on the taller screen.
    EXPECT_NEAR(Show(540, 1260, TutorialDialogAnchor::Top).FromTop, 50, 0.5f);
}

} // namespace
} // namespace Quellmark
