/*
 * Checks a bar of five tabs, each with its panel. Only Select switches panels; a tap merely
 * reports the tab's index, through TabClicked for an open tab and LockedTabClicked for a locked
 * one, and the fixture collects both in order. The tests compare those lists and a string of panel
 * states.
 */
#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Quellmark::TabBarView;

class TabBarTest : public Testing::KitScreenTest
{
public:
    const Engine::LifetimeToken& Lifetime() const { return _life; }

protected:
    TabBarTest()
    {
        auto instance = catalog->InstantiateAsync("dev/kit/Tabs");
        loop.RunFrames(2);
        root = instance.Result();
        bar = root->GetComponent<TabBarView>();
        bar->TabClicked.Add({this, [this](int index) { clicked.push_back(index); }});
        bar->LockedTabClicked.Add({this, [this](int index) { locked.push_back(index); }});
    }
    ~TabBarTest() override
    {
        root->Destroy();
        scenes.DestroyDoomed();
    }

    // Which panels show, as a string of 0 and 1.
    std::string Panels() const
    {
        // One digit per child in child order, so with tab 2 selected the string is 00100.
        std::string shown;
        auto panels = root->FindChild("Panels");
        for (std::size_t i = 0; i < panels->ChildCount(); ++i)
            shown += panels->Child(i)->IsActiveSelf() ? '1' : '0';
        return shown;
    }
    void Tap(int index) { bar->ButtonAt(index)->Button()->Click(); }

    Engine::LifetimeToken _life;
    Handle<Engine::SceneObject> root;
    Handle<TabBarView> bar;
    std::vector<int> clicked;
    std::vector<int> locked;
};

TEST_F(TabBarTest, ASelectedTabShowsItsPanelAloneAndAnIndexOutsideTheBarShowsNone)
{
    ASSERT_EQ(bar->TabCount(), 5);
    bar->Select(2);
    EXPECT_EQ(Panels(), "00100");
    EXPECT_TRUE(bar->ButtonAt(2)->IsSelected());
    EXPECT_FALSE(bar->ButtonAt(0)->IsSelected());
    // The last valid index is 4. An index of 7 clears the selection instead of being clamped to
    // the last tab.
    bar->Select(7);
    EXPECT_EQ(Panels(), "00000");
    EXPECT_FALSE(bar->ButtonAt(2)->IsSelected());
}

TEST_F(TabBarTest, ATapIsLeftToThePresenterAndALockedTabOnlyReportsItsLock)
{
    bar->Select(0);
    bar->SetLocked(3, true);
    Tap(1);
    Tap(3);
    EXPECT_EQ(clicked, std::vector{1});
    EXPECT_EQ(locked, std::vector{3});
    EXPECT_EQ(Panels(), "10000");
    bar->SetLocked(3, false);
    // The list still holds the 1 from before, so the unlocked tap lands behind it.
    Tap(3);
    EXPECT_EQ(clicked, (std::vector{1, 3}));
}

} // namespace
