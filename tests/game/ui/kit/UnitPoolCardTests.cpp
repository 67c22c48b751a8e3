// The unit tab's card, built from its template.

#include "KitScreenTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/cards/UnitPoolCardView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;

// Gives each test a fresh card and reads its labels by object name, so the tests do not depend on
// where in the template a label sits.
class UnitPoolCardTest : public Testing::KitScreenTest
{
protected:
    UnitPoolCardTest()
    {
        auto instance = catalog->InstantiateAsync("kit/UnitPoolCard");
        loop.RunFrames(2);
        root = instance.Result();
        card = root->GetComponent<Quellmark::UnitPoolCardView>();
    }
    ~UnitPoolCardTest() override
    {
        root->Destroy();
        scenes.DestroyDoomed();
    }

    std::string Text(const char* child) const
    {
        for (const auto& label : root->GetComponentsInChildren<Engine::Ui::Label>(true))
            if (label->Owner().Id() == child)
                return label->Text();
        // A wrong name fails the test here, instead of passing for a label with an empty text.
        ADD_FAILURE() << "no label " << child;
        return {};
    }

    Handle<Engine::SceneObject> root;
    Handle<Quellmark::UnitPoolCardView> card;
};

// A locked card's price is the grouped amount after the gem's icon; an unlock shows the level instead.
TEST_F(UnitPoolCardTest, ALockedCardsPriceLeadsWithTheGemsIcon)
{
    // Stops the test before the handle is used if the template carries no card view.
    ASSERT_TRUE(card);
    for (const auto& [cost, text] :
         {std::pair{300, "<sprite name=\"icon_gem\">300"}, std::pair{12000, "<sprite name=\"icon_gem\">12,000"},
          std::pair{0, "<sprite name=\"icon_gem\">0"}})
    {
        // The same card is locked three times over, so each price must replace the last. A cost of
        // 0 still shows the icon and a 0, not a blank.
        card->SetLocked(4, "Torch", cost);
        EXPECT_EQ(Text("lockCostText"), text) << cost;
    }
    card->SetUnlocked(4, "Torch", 3);
    EXPECT_EQ(Text("levelText"), "Lv.3");
}

} // namespace
