// A Lucky Minion record in the game's template: the kit's ranking row without a rank, with the record's
// own parts beside it.

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/luckyminion/ui/LuckyMinionRecordPopupPresenter.h"
#include "game/ui/kit/KitScreenTest.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

#include <gtest/gtest.h>

namespace {

class LuckyMinionRecordRowTest : public Testing::KitScreenTest
{
protected:
    // The icons are set up before a cell is made, and the canvas is the parent under which the
    // cell is created.
    LuckyMinionRecordRowTest()
    {
        UseRewardIcons();
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Ui::Canvas>();
    }
    // Runs before the base class is torn down, so the canvas and its cells are gone while the
    // scenes they belong to still exist.
    ~LuckyMinionRecordRowTest() override
    {
        canvas->Destroy();
        scenes.DestroyDoomed();
    }

    // Gives an empty handle when nothing is found at the path, so a renamed part fails a check
    // instead of being dereferenced here.
    template <typename T>
    static Engine::Handle<T> Part(const Engine::Handle<Engine::SceneObject>& root, std::string_view path)
    {
        auto found = root->FindChild(path);
        return found ? found->GetComponent<T>() : Engine::Handle<T>();
    }

    Engine::Handle<Engine::SceneObject> canvas;
};

TEST_F(LuckyMinionRecordRowTest, AWinDrawsTheNameAsWrittenTheRowsOwnPicturesForNoneAndItsOwnParts)
{
    auto instance = catalog->InstantiateAsync("luckyminion/LuckyMinionRecordCell", canvas);
    // Creation is asynchronous; the frames let it finish before its result is read.
    loop.RunFrames(2);
    const auto root = instance.Result();
    auto row = root->GetComponent<Quellmark::Ui::LuckyMinionRecordCellView>();
    ASSERT_TRUE(row);
    auto icon = Part<Engine::Ui::Image>(root, "Portrait/Icon");
    auto frame = Part<Engine::Ui::Image>(root, "Portrait/Frame");
    ASSERT_TRUE(icon && frame);
    // Taken before the row is filled, as these are the pictures it must fall back to. They are
    // required to exist, since comparing two missing pictures would prove nothing.
    const auto defaultIcon = icon->Sprite();
    const auto defaultFrame = frame->Sprite();
    ASSERT_TRUE(defaultIcon && defaultFrame);

    row->SetProfile("<b>Clover</b>", "5");
    row->SetProfileSprites("", "");
    row->SetSelectCount("200 spins");
    row->SetPremiumBadge(true);
    row->SetReward(Quellmark::StageRewardType::Gem, 3000);
    loop.RunFrames(1);

    auto name = Part<Engine::Ui::Label>(root, "Name");
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->RichText()) << "another player's name shows its markup as text";
    EXPECT_EQ(name->Text(), "<b>Clover</b>");
    EXPECT_EQ(Part<Engine::Ui::Label>(root, "Level")->Text(), "5");
    EXPECT_EQ(Part<Engine::Ui::Label>(root, "Spins")->Text(), "200 spins");
    EXPECT_EQ(icon->Sprite(), defaultIcon);
    EXPECT_EQ(frame->Sprite(), defaultFrame);
    EXPECT_TRUE(icon->IsEnabled() && frame->IsEnabled());
    EXPECT_TRUE(root->FindChild("Premium")->IsActiveSelf());
    EXPECT_TRUE(row->RewardIcon() && row->RewardIcon()->Owner().IsActiveSelf());

    // The same row is switched back, as a reused row must not keep the badge or reward of the win
    // it showed before.
    row->SetPremiumBadge(false);
    row->HideReward();
    EXPECT_FALSE(root->FindChild("Premium")->IsActiveSelf());
    EXPECT_FALSE(row->RewardIcon()->Owner().IsActiveSelf());
}

} // namespace
