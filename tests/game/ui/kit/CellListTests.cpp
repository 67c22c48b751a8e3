/*
 * Fills a sample grid through its list view with different cell counts and checks which cell
 * objects come back, which are hidden, and when the empty and waiting states take the cells'
 * place. The fixture loads the grid from the catalog for each test. Its fill helper records the
 * cell objects in index order, so the tests can compare identity between fills, not just counts.
 */
#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/lists/CellListView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::CellListView;

class CellListTest : public Testing::KitScreenTest
{
protected:
    CellListTest()
    {
        auto instance = catalog->InstantiateAsync("dev/kit/SampleGrid");
        // Result is read right after these two frames, so the grid has to finish loading within
        // them.
        loop.RunFrames(2);
        root = instance.Result();
        list = root->GetComponent<CellListView>();
    }
    ~CellListTest() override
    {
        root->Destroy();
        scenes.DestroyDoomed();
    }

    bool Shows(const char* path) const { return root->FindChild(path)->IsActiveInHierarchy(); }
    // Fills `count` cells and says which cell objects were filled, by instance.
    std::vector<const Engine::SceneObject*> Fill(std::size_t count)
    {
        std::vector<const Engine::SceneObject*> filled;
        list->Show(count, [&filled](Engine::SceneObject& cell, std::size_t index) {
            EXPECT_EQ(index, filled.size());
            filled.push_back(&cell);
        });
        return filled;
    }

    Handle<Engine::SceneObject> root;
    Handle<CellListView> list;
};

TEST_F(CellListTest, AShorterFillReusesTheCellsOfTheLastAndHidesTheRest)
{
    const auto first = Fill(6);
    const auto second = Fill(3);
    const auto third = Fill(8);
    // Fills of 6, 3 and 8 make 8 cells in all, not 17: the last fill reuses six and adds two.
    EXPECT_EQ(list->MadeCount(), 8u);
    EXPECT_EQ(std::vector(first.begin(), first.begin() + 3), second);
    EXPECT_EQ(std::vector(third.begin(), third.begin() + 6), first);
    Fill(2);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(list->CellAt(i) && list->CellAt(i)->IsActiveSelf(), i < 2) << i;
    EXPECT_FALSE(Shows("Empty"));
}

TEST_F(CellListTest, NoCellsShowTheEmptyStateAndAWaitStandsInForTheCellsUntilTheNextFill)
{
    EXPECT_FALSE(Shows("Empty"));
    EXPECT_FALSE(Shows("Waiting"));
    Fill(0);
    EXPECT_TRUE(Shows("Empty"));
    Fill(4);
    list->ShowWaiting();
    EXPECT_TRUE(list->IsWaiting());
    EXPECT_TRUE(Shows("Waiting"));
    // Asked through the hierarchy, so hiding a parent of the cells counts as hiding them.
    EXPECT_FALSE(list->CellAt(0)->IsActiveInHierarchy());
    EXPECT_EQ(Fill(4).size(), 4u);
    EXPECT_TRUE(list->CellAt(0)->IsActiveInHierarchy());
    list->ShowWaiting();
    Fill(0);
    EXPECT_FALSE(list->IsWaiting());
    EXPECT_TRUE(Shows("Empty"));
    list->ShowWaiting();
    EXPECT_FALSE(Shows("Empty"));
}

} // namespace
