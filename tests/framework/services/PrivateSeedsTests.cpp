/*
 * Pins how a private seed is derived from the game's seed and an owner's name: fixed values,
 * distinct results, and lookups that follow the current game seed.
 */
#include "framework/services/PrivateSeeds.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <tuple>

namespace {

using namespace Tavrik::Services;

class PrivateSeedsTest : public testing::Test
{
protected:
    // The game's seed is static and outlives a test, so it goes back to 0 here; the check for an
    // unset seed relies on that in any test order.
    ~PrivateSeedsTest() override { PrivateSeeds::SetGameSeed(0); }
};

// Every seeded battle's private draws start from these values: a change here changes them all.
TEST_F(PrivateSeedsTest, TheDerivationIsFixed)
{
    EXPECT_EQ(PrivateSeeds::Derive(1, "MineService"), 1988599984u);
    EXPECT_EQ(PrivateSeeds::Derive(-1, "CombatService"), 2594852749u) << "a negative seed as its 32 bits";
}

TEST_F(PrivateSeedsTest, EachOwnerAndEachSeedDrawsApart)
{
    // Six owners, the empty name among them, times five seeds give thirty values that must all
    // differ; insert reports false on a repeat.
    const std::string_view owners[] = {"PiercingLaserPattern", "RotatingLaserPattern", "MineService",
                                       "ProjectileService",    "CombatService",        ""};
    const std::int32_t seeds[] = {0, 1, 2, -1, 2147483646};
    std::set<std::uint32_t> seen;
    for (const auto seed : seeds)
        for (const auto owner : owners)
            EXPECT_TRUE(seen.insert(PrivateSeeds::Derive(seed, owner)).second)
                << "seed " << seed << ", owner \"" << owner << "\"";
}

TEST_F(PrivateSeedsTest, AnOwnersSeedFollowsTheGamesSeed)
{
    EXPECT_EQ(PrivateSeeds::GameSeed(), 0) << "before the game sets one";
    EXPECT_EQ(PrivateSeeds::For("MineService"), PrivateSeeds::Derive(0, "MineService"));
    PrivateSeeds::SetGameSeed(1);
    EXPECT_EQ(PrivateSeeds::GameSeed(), 1);
    EXPECT_EQ(PrivateSeeds::For("MineService"), PrivateSeeds::Derive(1, "MineService"));
}

} // namespace
