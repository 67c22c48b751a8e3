/*
 * Checks that the dungeon opens at the lower of the Horde and Ark levels, and what the gate
 * answers without configs.
 */
#include "game/contracts/DungeonUnlockGate.h"

#include "framework/data/ConfigsProvider.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/configs/HordeConfigs.h"

#include <gtest/gtest.h>

namespace Quellmark::Contracts {
namespace {

TEST(DungeonUnlockGateTest, TheLowerModeLevelOpensTheDungeon)
{
    // Horde without a level is open at level 1, yet it does not pull the minimum down: the Ark
    // fallback stands.
    EXPECT_EQ(DungeonUnlockGate::GetMinUnlockLevel(nullptr), DungeonUnlockGate::FallbackArkUnlockLevel);
    EXPECT_TRUE(DungeonUnlockGate::IsHordeUnlocked(nullptr, 1)) << "no Horde level asks for nothing";

    Tavrik::DataExtensions::ConfigsProvider configs;
    HordeSettingsConfig horde;
    horde.UnlockCondition = 7;
    configs.AddSingletonConfig(horde);
    configs.AddSingletonConfig(ArkSettingsConfig{.UnlockPlayerLevel = 12});
    EXPECT_EQ(DungeonUnlockGate::GetMinUnlockLevel(&configs), 7);
    // The bound is inclusive: 6 is below both 7 and 12, and 7 meets Horde's.
    EXPECT_FALSE(DungeonUnlockGate::IsAnyUnlocked(&configs, 6));
    EXPECT_TRUE(DungeonUnlockGate::IsAnyUnlocked(&configs, 7));
    EXPECT_FALSE(DungeonUnlockGate::IsArkUnlocked(&configs, 11));
}

} // namespace
} // namespace Quellmark::Contracts
