// A trait chip of the battle unit info over the game's own chip template.

#include "BattleScreenTest.h"

#include "engine/ui/Image.h"
#include "game/data/types/ElementTypeExtensions.h"
#include "game/meta/units/ui/UnitTraitDisplayBuilder.h"
#include "game/ui/battle/units/UnitInGameTraitSlotView.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::Ui::UnitInGameTraitSlotView;

class UnitTraitChipTest : public Testing::BattleScreenTest
{
protected:
    // Instantiation may take several frames, so the loop runs until it completes, five frames at
    // most. The result is used right after that.
    Engine::Handle<UnitInGameTraitSlotView> MakeChip()
    {
        auto instance = catalog->InstantiateAsync("battle/UnitInGameTraitSlot");
        for (int i = 0; i < 5 && !instance.IsCompleted(); ++i)
            loop.RunFrame();
        return instance.Result()->GetComponent<UnitInGameTraitSlotView>();
    }

    static Engine::Handle<Engine::Ui::Image> Part(const Engine::Handle<UnitInGameTraitSlotView>& chip,
                                                  std::string_view name)
    {
        return chip->Owner().FindChild(name)->GetComponent<Engine::Ui::Image>();
    }
};

TEST_F(UnitTraitChipTest, AChipShowsOnlyItsIconAndLeavesItsBackingAsDrawn)
{
    auto chip = MakeChip();
    const auto back = Part(chip, "Back");
    const auto icon = Part(chip, "Icon");
    // Read before the first Bind, so the later comparisons are against the template's own colour.
    const auto backColor = back->Color();
    const auto fire = std::string(*Quellmark::ToIconAddressable(Quellmark::ElementType::Fire));

    chip->Bind(
        {.Text = "Fire", .IconAddressable = fire, .BackgroundColor = Engine::Color::FromBytes(0xd0, 0x30, 0x20)});
    // Directly after Bind the icon is still off. It comes on within the next three frames, once
    // its sprite is there.
    EXPECT_FALSE(icon->IsEnabled());
    loop.RunFrames(3);
    EXPECT_TRUE(icon->IsEnabled());
    ASSERT_TRUE(icon->Sprite());
    // Bind was given 0xd0, 0x30, 0x20 as the background, yet the backing keeps the colour it had.
    EXPECT_EQ(back->Color(), backColor);

    // A chip without an icon hides the one it showed, and still leaves the backing alone.
    chip->Bind(
        {.Text = "Sensing", .IconAddressable = "", .BackgroundColor = Engine::Color::FromBytes(0x22, 0x29, 0x33)});
    // Waits as long as the first icon was given, so an icon switched back on during these frames
    // would be noticed.
    loop.RunFrames(3);
    EXPECT_FALSE(icon->IsEnabled());
    EXPECT_EQ(back->Color(), backColor);
}

} // namespace
