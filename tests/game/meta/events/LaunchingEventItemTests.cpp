// One reward of the launching event's track, in the game's template.

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/data/configs/PassConfigs.h"
#include "game/meta/events/ui/LaunchingEventItemUIView.h"
#include "game/ui/kit/KitScreenTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

class LaunchingEventItemTest : public Testing::KitScreenTest
{
protected:
    LaunchingEventItemTest()
    {
        UseRewardIcons();
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
        auto instance = catalog->InstantiateAsync("lobby/events/LaunchingEventItem", canvas);
        loop.RunFrames(2);
        item = instance.Result()->GetComponent<LaunchingEventItemUIView>();
    }
    ~LaunchingEventItemTest() override
    {
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    std::string CountText() const
    {
        return item->Owner().FindChild("Reward/Count")->GetComponent<Engine::Ui::Label>()->Text();
    }

    Engine::Handle<Engine::SceneObject> canvas;
    Engine::Handle<LaunchingEventItemUIView> item;
};

// Each of the three states has its own look: the lock and the dark bubble of a reward not reached, the
// mark of one to claim, the check and the lit bubble of one claimed. The amount is grouped as the
// game writes amounts, as the reward popup then shows it.
TEST_F(LaunchingEventItemTest, EachStateHasItsLookAndTheAmountIsGroupedAsTheLanguageWritesIt)
{
    ASSERT_TRUE(item);
    const LaunchingEventDataConfig row{.Id = 4,
                                       .StageCondition = 1,
                                       .ClearWave = 10,
                                       .RewardType = StageRewardType::Gold,
                                       .RewardAmount = 5000,
                                       .Highlight = false};
    struct Case
    {
        bool cleared, claimed, lock, choice, check, litBubble;
    };
    for (const auto& c : {Case{false, false, true, false, false, false}, Case{true, false, false, true, false, true},
                          Case{true, true, false, false, true, true}})
    {
        item->SetData(row, "Verdis", c.cleared, c.claimed, {}, true);
        EXPECT_EQ(item->IsLockShown(), c.lock) << c.cleared << c.claimed;
        EXPECT_EQ(item->IsChoiceShown(), c.choice) << c.cleared << c.claimed;
        EXPECT_EQ(item->IsClaimedShown(), c.check) << c.cleared << c.claimed;
        EXPECT_EQ(item->IsWaveBackgroundActive(), c.litBubble) << c.cleared << c.claimed;
    }
    EXPECT_EQ(CountText(), "x5,000");
    EXPECT_TRUE(item->IsWaveSliderMaskShown());
    item->SetData(row, "Verdis", true, true, {}, false);
    EXPECT_FALSE(item->IsWaveSliderMaskShown()) << "the nearest reward links to nothing below it";
}

} // namespace
