/*
 * Loads two skin views from the catalog by address and checks how showing or hiding the skill part
 * changes their layout. Each test builds a view with Make, asserts the handle, toggles the skill
 * part and compares positions or heights with the constants the view class publishes.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/skins/ui/BodySkinDetailPopupView.h"
#include "game/meta/skins/ui/SkinRankUpPanelView.h"
#include "game/ui/kit/KitScreenTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

class SkinViewsTest : public Testing::KitScreenTest
{
protected:
    // Runs five frames for the load to finish. An unfinished or null load gives an empty handle,
    // so callers assert the handle before using it.
    template <typename View>
    Engine::Handle<View> Make(const std::string& address)
    {
        auto instance = catalog->InstantiateAsync(address);
        loop.RunFrames(5);
        if (!instance.IsCompleted() || !instance.Result())
            return {};
        return instance.Result()->template GetComponent<View>();
    }
};

TEST_F(SkinViewsTest, TheRankUpFoldsItsSkillRowOnceAndTheRowsBelowMoveUpByIt)
{
    auto panel = Make<Ui::SkinRankUpPanelView>("lobby/skins/SkinRankUpPanel");
    ASSERT_TRUE(panel);
    // The button's parent object stands for the rows below the skill part.
    const auto foot = panel->RankUpButton()->Owner().ParentObject()->GetComponent<Engine::Ui::RectTransform>();
    const float before = foot->AnchoredPosition().Y;
    panel->SetSkillComparisonVisible(false);
    // The repeated call must not add SkillLayoutDelta a second time; unfolding then has to restore
    // the starting Y exactly.
    panel->SetSkillComparisonVisible(false);
    EXPECT_FALSE(panel->IsSkillLayoutExpanded());
    EXPECT_FLOAT_EQ(foot->AnchoredPosition().Y, before + Ui::SkinRankUpPanelView::SkillLayoutDelta)
        << "folding twice moves once";
    panel->SetSkillComparisonVisible(true);
    EXPECT_FLOAT_EQ(foot->AnchoredPosition().Y, before);

    // Arguments go in pairs, owned then needed: shards 0 of 1, stones 2 of 1. Only the amount that
    // falls short is coloured.
    panel->SetRankUpCost(0, 1, 2, 1);
    EXPECT_EQ(panel->ShardCountText()->Text(), "<color=#FF3B30>0</color>/1");
    EXPECT_EQ(panel->StoneCountText()->Text(), "2/1");
}

TEST_F(SkinViewsTest, TheBodyDetailGrowsByItsSkillSectionAndShrinksWithoutIt)
{
    auto view = Make<Ui::BodySkinDetailPopupView>("lobby/skins/BodySkinDetailPopup");
    ASSERT_TRUE(view);
    view->SetSkillSectionVisible(true);
    EXPECT_FLOAT_EQ(view->ContainerHeight(), Ui::BodySkinDetailPopupView::ContainerHeightWithSkill);
    view->SetSkillSectionVisible(false);
    EXPECT_FALSE(view->IsSkillSectionVisible());
    EXPECT_FLOAT_EQ(view->ContainerHeight(), Ui::BodySkinDetailPopupView::ContainerHeightWithoutSkill);
    EXPECT_FLOAT_EQ(Ui::BodySkinDetailPopupView::ContainerHeightWithSkill -
                        Ui::BodySkinDetailPopupView::ContainerHeightWithoutSkill,
                    405);
}

} // namespace
