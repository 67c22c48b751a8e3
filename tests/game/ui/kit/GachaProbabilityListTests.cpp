// The kit's probability list as the game builds it: the real templates, art and texts, opened through
// the UI service with a data source of its own.

#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupPresenter.h"
#include "game/ui/kit/probability/GachaProbabilityListPopupView.h"
#include "game/ui/kit/probability/GachaProbabilitySlot.h"
#include "game/ui/kit/probability/GachaProbabilityTabView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::GachaProbabilityListData;
using Quellmark::GachaProbabilityListPopupPresenter;
using Quellmark::GachaProbabilityListPopupView;
using Quellmark::GachaProbabilitySlot;
using Quellmark::GachaProbabilitySlotData;
using Quellmark::TraitGrade;

// Two tabs of graded outcomes, or one tab when told so.
class Odds final : public Quellmark::IGachaProbabilityTabbedDataSource
{
public:
    // The rows of both tabs are built whatever labels are passed; the labels only decide what
    // GetTabLabels reports.
    explicit Odds(std::vector<std::string> labels)
        : _labels(std::move(labels))
    {
        // Grades run downward, so row index and grade add up to 4: row 0 is grade 4 and the only
        // boosted one. The chance is 2.5 * (5 - grade) + tab, so grade 4 of tab 0 has 2.5 and
        // grade 0 of tab 1 has 13.5.
        for (int tab = 0; tab < 2; ++tab)
            for (int grade = 4; grade >= 0; --grade)
                _items[tab].push_back({.Label = "Grade " + std::to_string(grade) + " of tab " + std::to_string(tab),
                                       .Probability = 2.5f * static_cast<float>(5 - grade) + static_cast<float>(tab),
                                       .IsBoosted = grade == 4,
                                       .IconAddress = {},
                                       .Grade = static_cast<TraitGrade>(grade)});
    }

    // Points into this object, so the source has to outlive whoever reads the rows. The pointer
    // follows the selection: after SetSelectedTabIndex the next call returns the other tab's rows.
    // The index must be 0 or 1.
    const std::vector<GachaProbabilitySlotData>* GetProbabilityItems() override { return &_items[_selected]; }
    std::string GetListTitle() override { return "Odds"; }
    std::string GetGuideText() override { return _guide; }
    void OnClickItem(int index) override { clicked.push_back(index); }
    bool ShouldShowDetail() const override { return detail; }
    std::vector<std::string> GetTabLabels() override { return _labels; }
    int SelectedTabIndex() const override { return _selected; }
    void SetSelectedTabIndex(int index) override { _selected = index; }

    // Row indexes in the order they were tapped. The fields below are set by a test before it
    // opens the popup.
    std::vector<int> clicked;
    bool detail = false;
    std::string _guide;

private:
    std::vector<std::string> _labels;
    std::vector<GachaProbabilitySlotData> _items[2];
    int _selected = 0;
};

// Keeps the view of the popup opened last, next to the presenter that Open returns.
class GachaProbabilityListTest : public Testing::KitScreenTest
{
protected:
    // The test keeps its own pointer to the source and reads taps and selection from it
    // afterwards. Opening may take up to ten frames; the rows are still sliding in when this
    // returns. Each call replaces the view, so a second opening must not use the old one.
    Handle<GachaProbabilityListPopupPresenter> Open(std::shared_ptr<Odds> odds)
    {
        auto open = service->OpenUiAsync<GachaProbabilityListPopupPresenter>(GachaProbabilityListData{odds});
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto popup = open.Result();
        view = popup->Owner().GetComponent<GachaProbabilityListPopupView>();
        return popup;
    }

    Handle<GachaProbabilityListPopupView> view;
};

TEST(GachaProbabilitySlotTest, AChanceShowsTwoDecimalsAndABoostedOneInYellow)
{
    EXPECT_EQ(GachaProbabilitySlot::FormatProbability(12.5f, false), "12.50%");
    EXPECT_EQ(GachaProbabilitySlot::FormatProbability(12.5f, true), "<color=yellow>12.50%</color>");
    // 0.125 is exact in a float and so a true tie between 0.12 and 0.13. Rounding half to even
    // would give 0.12; the list rounds it up.
    EXPECT_EQ(GachaProbabilitySlot::FormatProbability(0.125f, false), "0.13%");
}

TEST_F(GachaProbabilityListTest, RowsAreFramedByTheirGradeSlideInAndChangeWithTheTab)
{
    auto odds = std::make_shared<Odds>(std::vector<std::string>{"Common", "Special"});
    auto popup = Open(odds);
    ASSERT_EQ(popup->Slots().size(), 5u);
    // Two labels bring up the tabs, while the guide text left empty keeps the guide hidden.
    EXPECT_TRUE(view->AreTabsShown());
    EXPECT_FALSE(view->IsGuideShown());
    EXPECT_TRUE(view->Tabs()[0]->IsSelected());
    // Row 0 carries grade 4 and row 4 grade 0, so these two checks cover both ends of the grade
    // frames.
    EXPECT_EQ(popup->Slots()[0]->BackgroundImage()->Sprite()->Name, "probability_row_grade_ss");
    EXPECT_EQ(popup->Slots()[4]->BackgroundImage()->Sprite()->Name, "probability_row_grade_c");
    EXPECT_FLOAT_EQ(popup->Slots()[0]->BackgroundImage()->PixelsPerUnitMultiplier(),
                    Quellmark::GachaProbabilitySlot::GradeFramePixelsPerUnitMultiplier);
    // The rows slide in on real time while the layout holds still, and the layout comes back at the end.
    EXPECT_TRUE(popup->IsEntryAnimating());
    EXPECT_FALSE(view->IsSlotLayoutEnabled());
    loop.RunFrames(90);
    EXPECT_FALSE(popup->IsEntryAnimating());
    EXPECT_TRUE(view->IsSlotLayoutEnabled());
    Screenshot("kit-probability-list");

    // The tab shown already changes nothing; the other one rebuilds the rows and plays them in again.
    const auto first = popup->Slots()[0];
    popup->OnTabClicked(0);
    // An equal handle shows that the row itself was kept, not replaced by one with the same
    // content.
    EXPECT_EQ(popup->Slots()[0], first);
    // The click goes through the source: its index is moved to 1, and the rows are then read again
    // from the second list.
    popup->OnTabClicked(1);
    EXPECT_EQ(odds->SelectedTabIndex(), 1);
    EXPECT_TRUE(view->Tabs()[1]->IsSelected());
    EXPECT_TRUE(popup->IsEntryAnimating());
    // A frame passes before the new first row is read; its text names tab 1, so the row comes from
    // the newly selected list.
    loop.RunFrame();
    EXPECT_EQ(popup->Slots()[0]->LabelText()->Text(), "Grade 4 of tab 1");
    // A drag during the slide puts every row in place at once.
    popup->SkipSlotEntryAnimations();
    // The skip takes effect within the call; no frame is run before the state, the layout and the
    // opacity are checked.
    EXPECT_FALSE(popup->IsEntryAnimating());
    EXPECT_TRUE(view->IsSlotLayoutEnabled());
    for (const auto& slot : popup->Slots())
        EXPECT_EQ(slot->CanvasGroup()->Alpha(), 1.0f);
}

TEST_F(GachaProbabilityListTest, OneTabShowsNoTabsAndRowsTakeTapsOnlyWhenTheSourceHasDetails)
{
    // The source still holds rows for two tabs; the single label is what hides the tabs.
    auto odds = std::make_shared<Odds>(std::vector<std::string>{"Only"});
    odds->_guide = "Chances per draw";
    auto popup = Open(odds);
    EXPECT_FALSE(view->AreTabsShown());
    EXPECT_TRUE(view->IsGuideShown());
    // Detail is off by default, so the row's button is dead, and a click sent to it anyway must
    // not reach OnClickItem.
    EXPECT_FALSE(popup->Slots()[0]->Button()->IsInteractable());
    popup->Slots()[0]->Button()->Click();
    EXPECT_TRUE(odds->clicked.empty());
    // The popup is closed and given time to leave, so that the next opening asks the source about
    // details afresh.
    service->CloseUi<GachaProbabilityListPopupPresenter>();
    loop.RunFrames(30);

    odds->detail = true;
    popup = Open(odds);
    EXPECT_TRUE(popup->Slots()[2]->Button()->IsInteractable());
    popup->Slots()[2]->Button()->Click();
    // Exactly one entry: the live tap on row 2 is recorded once, and the dead tap on row 0 before
    // it left nothing behind.
    EXPECT_EQ(odds->clicked, std::vector<int>{2});
}

} // namespace
