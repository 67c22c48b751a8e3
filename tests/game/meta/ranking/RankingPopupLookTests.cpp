// The stage ranking's band and backdrop as its template draws them.

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/meta/ranking/ui/RankingPopupView.h"
#include "game/ui/kit/KitScreenTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quellmark::RankType;

class RankingPopupLookTest : public Testing::KitScreenTest
{};

// Each board shows its own title band and podium backdrop, and switching boards switches them.
TEST_F(RankingPopupLookTest, TheBandAndTheBackdropFollowTheBoardShown)
{
    auto canvas = Engine::SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::Ui::Canvas>();
    auto instance = catalog->InstantiateAsync("lobby/ranking/RankingPopup", canvas);
    // The popup is instantiated asynchronously, so frames must run before the result is read.
    loop.RunFrames(2);
    auto view = instance.Result()->GetComponent<Quellmark::Ui::RankingPopupView>();
    ASSERT_TRUE(view);
    // Looks an image up by its object's name. An image without a sprite gives an empty string and
    // a missing one gives "(none)", so a failed expectation tells the two cases apart.
    const auto shown = [&](const char* name) {
        for (const auto& image : view->Owner().GetComponentsInChildren<Engine::Ui::Image>(true))
            if (image->Owner().Name() == name)
                return image->Sprite() ? image->Sprite()->Name : std::string();
        return std::string("(none)");
    };
    struct Look
    {
        RankType Type;
        const char* Band;
        const char* Backdrop;
    };
    // Season stands both first and last, so the loop also proves that going back to a board
    // restores its sprites and that nothing of Best lingers.
    for (const auto& [type, band, backdrop] :
         std::vector<Look>{{RankType::Season, "ranking_title_season", "ranking_podium_season"},
                           {RankType::Total, "ranking_title_total", "ranking_podium_total"},
                           {RankType::Best, "ranking_title_best", "ranking_podium_best"},
                           {RankType::Season, "ranking_title_season", "ranking_podium_season"}})
    {
        view->SetRankTypeTab(type);
        EXPECT_EQ(shown("Band"), band);
        EXPECT_EQ(shown("Backdrop"), backdrop);
    }
    // The canvas is destroyed and the doomed objects are swept inside the test, so the popup does
    // not outlive it.
    canvas->Destroy();
    scenes.DestroyDoomed();
}

} // namespace
