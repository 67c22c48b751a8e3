/*
 * Builds the trait chips of a unit row and compares their icons in order. One row and one chip
 * list are reused and altered between calls, so the test also shows that each build replaces the
 * previous chips.
 */
#include "game/meta/units/ui/UnitTraitDisplayBuilder.h"

#include "game/data/configs/UnitConfigs.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

// Reduces the chips to their icon names, so a single comparison checks count, order and choice.
std::vector<std::string> Icons(const std::vector<UnitTraitDisplay>& chips)
{
    std::vector<std::string> icons;
    for (const auto& chip : chips)
        icons.push_back(chip.IconAddressable);
    return icons;
}

// The chips come as element, sub-element, deploy type where asked and stealth sensing; the patrolling
// unit is a patroller whatever its row says.
TEST(UnitTraitDisplayBuilderTest, ChipsComeInTheirOrderAndThePatrollerPatrols)
{
    Testing::FakeLocalization localization;
    UnitConfig row;
    row.Id = 2;
    row.Element = ElementType::Fire;
    row.SubElement = ElementType::Thunder;
    row.DeployType = DeployType::Assault;
    row.CanDetectStealth = true;
    std::vector<UnitTraitDisplay> chips;
    UnitTraitDisplayBuilder::Build(chips, row, &localization, true);
    EXPECT_EQ(Icons(chips), (std::vector<std::string>{"icon_fire", "icon_volt", "icon_rush", "icon_hide sensing"}));
    EXPECT_EQ(chips[2].BackgroundColor, UnitTraitDisplayBuilder::DeployTraitColor);
    // The fake localization has no texts here, so the chip shows the marker around the key it
    // asked for.
    EXPECT_EQ(chips[3].Text, "[MISSING:ui.unit_trait.hide_sensing]");

    // Without the deploy type the third chip disappears and the sensing chip moves up.
    UnitTraitDisplayBuilder::Build(chips, row, &localization, false);
    EXPECT_EQ(Icons(chips), (std::vector<std::string>{"icon_fire", "icon_volt", "icon_hide sensing"}));

    row.Id = UnitTraitDisplayBuilder::PatrolUnitId;
    // A sub-element of None adds no chip.
    row.SubElement = ElementType::None;
    row.CanDetectStealth = false;
    // Even a deploy type of None gives the patrol chip for this unit, but only when deploy types
    // are asked for.
    for (const auto deploy : {DeployType::Stationed, DeployType::Assault, DeployType::None})
    {
        row.DeployType = deploy;
        UnitTraitDisplayBuilder::Build(chips, row, &localization, true);
        EXPECT_EQ(Icons(chips), (std::vector<std::string>{"icon_fire", "icon_patrol"}));
        UnitTraitDisplayBuilder::Build(chips, row, &localization, false);
        EXPECT_EQ(Icons(chips), std::vector<std::string>{"icon_fire"});
    }
    // The list still holds the fire chip from the loop, so an empty result means that a null
    // localization clears it.
    UnitTraitDisplayBuilder::Build(chips, row, nullptr, true);
    EXPECT_TRUE(chips.empty());
}

} // namespace
