/*
 * Checks when the crab lord lays its eggs and what becomes of them, partly through whole battle
 * frames and partly by calling the service's steps by hand. In the second way TickSpawn receives a
 * full interval at once, which makes a group due, and UpdateEggs then ages the eggs without
 * needing a living boss. Results are read from two sides: the spawner's living enemies by config
 * id, and the service's own list of eggs.
 */
#include "game/battle/bosses/CrabLordBossService.h"

#include "../enemies/EnemyBattleFixture.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/bosses/CarrierOrbitBehavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quellmark {
namespace {

// The shipped crab lord: two eggs every 8 s, each hatching into 4 skitters after 7 s.
constexpr std::int32_t CrabLord = 30;
constexpr std::int32_t CrabEgg = 31;
constexpr std::int32_t Skitter = 2;

class CrabLordBossServiceTest : public testing::Test
{
protected:
    CrabLordBossServiceTest()
    {
        // The enemy view reads the boss row from the bound configs.
        Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(Battle.Configs));
        // From here on the spawner's updates reach this service. The tests that only run the
        // battle or update the spawner depend on it.
        Battle.Spawner->SetCrabLordBossService(&Crab);
    }
    // The bindings are global, so they are cleared before the next test binds the configs of its
    // own battle.
    ~CrabLordBossServiceTest() override { Tavrik::Services::MainInstaller::Clean(); }

    // The boss `extra` beyond its attack range, straight right of the bunker.
    Engine::Handle<EnemyFacade> SpawnBoss(float extra, EnemyMovementPattern pattern = EnemyMovementPattern::Orbit)
    {
        // A copy of the row, so the changed movement pattern applies to this spawn alone.
        auto data = Battle.Data(CrabLord);
        data.MovementPattern = pattern;
        const auto bunker = Battle.Board.PlayerPosition();
        return Battle.Spawner->SpawnEnemy(data, {bunker.X + data.AttackRange + extra, bunker.Y}, false);
    }

    // Counts by config id, so bosses, eggs and hatchlings in one battle are told apart. The dead
    // are left out even while the spawner still lists them.
    std::vector<Engine::Handle<EnemyFacade>> Living(std::int32_t configId) const
    {
        std::vector<Engine::Handle<EnemyFacade>> found;
        for (const auto& enemy : Battle.Spawner->ActiveEnemies())
            if (enemy->IsAlive() && enemy->Model()->ConfigId == configId)
                found.push_back(enemy);
        return found;
    }

    Testing::EnemyBattle Battle;
    CrabLordBossService Crab{*Battle.Spawner, *Battle.Configs, nullptr};
};

// The orbit holds the boss on its range only up to rounding: a boss at the outer edge of the orbit's
// band, circling or standing still, lays on time.
class CrabLordOnItsBandTest : public CrabLordBossServiceTest, public testing::WithParamInterface<EnemyMovementPattern>
{};

TEST_P(CrabLordOnItsBandTest, LaysItsGroupOneIntervalAfterReachingItsOrbitAndEveryIntervalAfter)
{
    // Starts at the attack range plus the whole tolerance, the farthest place that still counts as
    // on the orbit.
    SpawnBoss(CarrierOrbitBehavior::OrbitBandTolerance, GetParam());
    Battle.Run(7.9f, 0.1f);
    EXPECT_TRUE(Crab.Eggs().empty());
    // The total is now 8.1 s. Together with the empty list at 7.9 s this pins the first laying to
    // the 8 s interval.
    Battle.Run(0.2f, 0.1f);
    ASSERT_EQ(Living(CrabEgg).size(), 2);
    for (const auto& egg : Living(CrabEgg))
    {
        EXPECT_TRUE(egg->Model()->HardShell);
        EXPECT_EQ(egg->Model()->SkillConfig.Type, BossSkillType::None) << "an egg has no boss skill";
    }
    // At 16.1 s in all, the eggs laid at about 8 s have passed their 7 s and hatched into 2 * 4 =
    // 8 skitters, while the second group, laid at about 16 s, is still whole.
    Battle.Run(8.0f, 0.1f);
    EXPECT_EQ(Living(Skitter).size(), 8) << "the first two eggs hatched";
    EXPECT_EQ(Living(CrabEgg).size(), 2) << "and the next two were laid";
}

// Orbit circles and Straight stands still here, so laying has to depend on the distance to the
// bunker and not on the movement pattern.
INSTANTIATE_TEST_SUITE_P(CirclingOrStanding, CrabLordOnItsBandTest,
                         testing::Values(EnemyMovementPattern::Orbit, EnemyMovementPattern::Straight));

TEST_F(CrabLordBossServiceTest, ABossOutsideItsRangeThatCannotMoveNeverLays)
{
    // One unit beyond the range is well outside the orbit's band. The 20 s that follow would hold
    // two layings, at 8 s and 16 s, if the distance did not matter.
    SpawnBoss(1.0f, EnemyMovementPattern::Straight);
    Battle.Run(20.0f, 0.1f);
    EXPECT_TRUE(Crab.Eggs().empty());
}

TEST_F(CrabLordBossServiceTest, EggsAreSpacedApartAndHatchIntoAnEvenRingEvenAfterTheBossDied)
{
    const auto boss = SpawnBoss(0);
    const auto origin = boss->Position();
    // One call with the full 8 s makes the group due at once. No battle frame runs in between, so
    // the boss is still at the origin read above.
    Crab.TickSpawn(boss, 8.0f, true);
    auto eggs = Living(CrabEgg);
    ASSERT_EQ(eggs.size(), 2);
    EXPECT_NEAR((eggs[0]->Position() - origin).Length(), 0.0f, 1e-4f) << "the first egg lies under the boss";
    EXPECT_NEAR(eggs[1]->Position().X - origin.X, 1.0f, 1e-4f) << "the second one spacing to the right";
    EXPECT_NEAR(eggs[1]->Position().Y - origin.Y, 0.0f, 1e-4f);
    // Copied now, because the egg is removed when it hatches and the ring is measured from this
    // place.
    const auto eggPosition = eggs[0]->Position();

    Battle.Kill(boss);
    // The despawn is reported by hand, as no spawner update runs in this test. The eggs have to
    // outlive it.
    Crab.OnEnemyDespawned(boss);
    // 6.9 s and then 0.2 s more bracket the hatching time of 7 s.
    Crab.UpdateEggs(6.9f);
    EXPECT_EQ(Crab.Eggs().size(), 2);
    EXPECT_TRUE(Living(Skitter).empty());
    Crab.UpdateEggs(0.2f);
    EXPECT_TRUE(Crab.Eggs().empty());
    EXPECT_TRUE(Living(CrabEgg).empty()) << "hatched eggs are removed";
    auto hatchlings = Living(Skitter);
    ASSERT_EQ(hatchlings.size(), 8);
    std::vector<float> angles;
    for (const auto& hatchling : hatchlings)
    {
        // The eggs lie 1 apart and each ring has a radius of 1.2, so the rings overlap. The
        // distance from the first egg picks out its own hatchlings.
        const auto offset = hatchling->Position() - eggPosition;
        if (std::abs(offset.Length() - 1.2f) < 1e-3f)
            angles.push_back(std::atan2(offset.Y, offset.X) * 57.29578f);
    }
    ASSERT_EQ(angles.size(), 4) << "four hatchlings on the first egg's ring";
    // The ring's turn is random, so only the gaps are checked. A turn of 10 degrees gives -170,
    // -80, 10 and 100 once sorted, and three gaps of 90 leave 90 for the fourth.
    std::ranges::sort(angles);
    for (std::size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i] - angles[i - 1], 90.0f, 1e-2f);
}

TEST_F(CrabLordBossServiceTest, ADestroyedEggNeverHatches)
{
    const auto boss = SpawnBoss(0);
    Crab.TickSpawn(boss, 8.0f, true);
    auto eggs = Living(CrabEgg);
    ASSERT_EQ(eggs.size(), 2);
    Battle.Kill(eggs[0]);
    // The service learns of the death through the spawner, so one short update has to pass before
    // its list is read.
    Battle.Spawner->Update(0.01f);
    EXPECT_EQ(Crab.Eggs().size(), 1) << "forgotten as soon as it dies";
    Crab.UpdateEggs(7.0f);
    EXPECT_EQ(Living(Skitter).size(), 4) << "only the other egg hatched";
}

// Where one egg's hatchlings stand in a battle of its own under the game's seed.
std::vector<std::pair<float, float>> HatchlingsUnderSeed(std::int32_t seed)
{
    // Set before the battle and the service are built, so that what they draw comes from this
    // seed.
    Tavrik::Services::PrivateSeeds::SetGameSeed(seed);
    Testing::EnemyBattle battle;
    Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
        std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(battle.Configs));
    CrabLordBossService crab{*battle.Spawner, *battle.Configs, nullptr};
    battle.Spawner->SetCrabLordBossService(&crab);
    auto data = battle.Data(CrabLord);
    const auto bunker = battle.Board.PlayerPosition();
    const auto boss = battle.Spawner->SpawnEnemy(data, {bunker.X + data.AttackRange, bunker.Y}, false);
    crab.TickSpawn(boss, 8.0f, true);
    crab.UpdateEggs(7.1f);
    std::vector<std::pair<float, float>> places;
    for (const auto& enemy : battle.Spawner->ActiveEnemies())
        if (enemy->IsAlive() && enemy->Model()->ConfigId == Skitter)
            places.emplace_back(enemy->Position().X, enemy->Position().Y);
    // The service is a local declared after the battle and is destroyed first. Unhooking it keeps
    // the spawner from holding a pointer to a dead object.
    battle.Spawner->SetCrabLordBossService(nullptr);
    Tavrik::Services::MainInstaller::Clean();
    // The seed is global too, so no later test runs under the one passed in.
    Tavrik::Services::PrivateSeeds::SetGameSeed(0);
    return places;
}

// The hatch's ring turns by a draw of the boss's own generator, which follows the game's seed.
TEST(CrabLordBossSeedTest, AHatchUnderOneSeedLandsWhereItLandedBeforeAndUnderAnotherElsewhere)
{
    const auto first = HatchlingsUnderSeed(1);
    // Without this, two runs that hatched nothing would count as equal below.
    ASSERT_EQ(first.size(), 8);
    // Places are compared exactly and in the spawner's order, so one seed has to repeat both the
    // numbers and the sequence.
    EXPECT_EQ(HatchlingsUnderSeed(1), first);
    EXPECT_NE(HatchlingsUnderSeed(2), first);
}

} // namespace
} // namespace Quellmark
