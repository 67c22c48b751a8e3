// The kit's long list by template, as the gallery lays it out: the real templates and texts.

#include "KitScreenTest.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/lists/VirtualListView.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Quellmark::VirtualListView;

// Builds the gallery's template under a host of fixed size, so that the number of rows in sight is
// the same in each run. The three lists are used in the order they are found, one for each test,
// and all of them copy the same Row object.
class VirtualListViewTest : public Testing::KitScreenTest
{
protected:
    VirtualListViewTest()
    {
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto host = SceneObject::Create("Host", canvas);
        host->AddComponent<Engine::Ui::RectTransform>()->SetSizeDelta({1320, 2020});
        auto instance = catalog->InstantiateAsync("dev/kit/VirtualLists", host);
        loop.RunFrames(2);
        root = instance.Result();
        row = root->FindChild("Row");
        lists = root->GetComponentsInChildren<VirtualListView>();
    }
    ~VirtualListViewTest() override
    {
        // Destroying the canvas takes the host and the template with it; the second call then
        // clears away what was marked for destruction.
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    bool Shows(const char* path) const { return root->FindChild(path)->IsActiveInHierarchy(); }

    // Shows `count` rows in `list`, noting which object each index was last filled into.
    void Show(VirtualListView& list, std::size_t count)
    {
        // An index filled again overwrites its entry, and entries are not removed when a row
        // scrolls away, so a test compares them with ShownCell.
        list.Show(count, {&list, [this](SceneObject& cell, std::size_t index) { filled[index] = &cell; }});
        loop.RunFrames(2);
    }

    Handle<SceneObject> canvas;
    Handle<SceneObject> root;
    Handle<SceneObject> row;
    std::vector<Handle<VirtualListView>> lists;
    std::map<std::size_t, const SceneObject*> filled;
};

// After the jump, row 250 must sit in a cell that was filled for index 250, and row 0 must have
// lost its cell. The cell count may grow a little, since spare rows are then needed above as well.
TEST_F(VirtualListViewTest, ThreeHundredRowsMakeOnlyTheRowsInSightAndHandThemOnAsTheListMoves)
{
    ASSERT_EQ(lists.size(), 3u);
    auto& list = *lists[0];
    list.SetCellTemplate(row);
    Show(list, 300);

    EXPECT_EQ(list.ItemCount(), 300u);
    // Six rows of 160 in sight and two beyond the lower edge.
    EXPECT_EQ(list.List()->CellObjectCount(), 8u);
    ASSERT_TRUE(list.ShownCell(0));
    EXPECT_EQ(filled.at(0), list.ShownCell(0).Get());
    EXPECT_FALSE(list.ShownCell(20));
    EXPECT_FALSE(row->IsActiveSelf()) << "the row that the list copies stays hidden";
    EXPECT_FALSE(Shows("Long/List/Empty"));

    list.JumpTo(250);
    loop.RunFrames(2);
    ASSERT_TRUE(list.ShownCell(250));
    EXPECT_EQ(filled.at(250), list.ShownCell(250).Get()) << "a row handed on is filled with its new index";
    EXPECT_FALSE(list.ShownCell(0));
    EXPECT_LE(list.List()->CellObjectCount(), 12u);
}

// The empty line and the spinner exclude each other: ShowWaiting replaces the line, and the next
// Show ends the wait.
TEST_F(VirtualListViewTest, NoRowsShowTheEmptyLineAndAWaitShowsTheSpinnerUntilTheNextShow)
{
    auto& list = *lists[1];
    list.SetCellTemplate(row);
    Show(list, 0);
    EXPECT_TRUE(Shows("Empty/List/Empty"));
    EXPECT_FALSE(Shows("Empty/List/Waiting"));

    list.ShowWaiting();
    EXPECT_TRUE(list.IsWaiting());
    EXPECT_TRUE(Shows("Empty/List/Waiting"));
    EXPECT_FALSE(Shows("Empty/List/Empty"));

    Show(list, 4);
    EXPECT_FALSE(list.IsWaiting());
    EXPECT_FALSE(Shows("Empty/List/Empty"));
    EXPECT_TRUE(list.ShownCell(3));
}

// The template has to be set before the first Show and is fixed from then on; breaking either rule
// throws.
TEST_F(VirtualListViewTest, AListWithoutItsRowRefusesToShowAndTakesNoRowOnceShown)
{
    auto& list = *lists[2];
    EXPECT_THROW(list.Show(3, {}), Engine::InvalidOperationError);
    list.SetCellTemplate(row);
    Show(list, 3);
    EXPECT_THROW(list.SetCellTemplate(row), Engine::InvalidOperationError);
}

} // namespace
