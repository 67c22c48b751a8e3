/*
 * Drives a lava-throwing boss by hand in ticks of 0.1 seconds and checks when it stands, charges
 * and throws. The service under test gets a recorder in place of the real projectile service, so a
 * throw shows up as one more recorded spawn. The fixture puts a boss at a chosen distance with
 * known timings, runs the clock to the next throw, and the tests read the per-boss state in
 * between. A tick that returns true means the boss holds its place to attack; false leaves its
 * walking to the caller.
 */
#include "game/battle/bosses/ZaradavevoBossService.h"

#include "../enemies/EnemyBattleFixture.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/enemies/IEnemyProjectileService.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

constexpr std::int32_t Zaradavevo = 60;

class RecordingProjectiles final : public IEnemyProjectileService
{
public:
    // Grows by one with each throw and is not emptied during a test, so the tests compare its size
    // or read its last entry.
    std::vector<EnemyProjectileSpawnData> Spawned;
    void SpawnProjectile(const EnemyProjectileSpawnData& data) override { Spawned.push_back(data); }
    void Update(float) override {}
    void DespawnAll() override {}
};

class ZaradavevoBossServiceTest : public testing::Test
{
protected:
    ZaradavevoBossServiceTest()
    {
        // The binding goes into a global container that outlives the fixture, which is why the
        // destructor has to clean it; otherwise the next test would start with this one's configs.
        Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(Battle.Configs));
    }
    ~ZaradavevoBossServiceTest() override { Tavrik::Services::MainInstaller::Clean(); }

    // A boss standing `distance` above the bunker, with the cooldowns 6, 4 and 2 below 70 % and 40 %.
    Engine::Handle<EnemyFacade> SpawnBoss(float distance)
    {
        auto boss = Battle.Spawner->SpawnEnemy(Battle.Data(Zaradavevo),
                                               Battle.Board.PlayerPosition() + Engine::Vector2{0.0f, distance}, false);
        // Taken by reference, because the thresholds and times must land in the boss's own model;
        // a copy would leave the configured ones in force.
        auto& skill = boss->Model()->SkillConfig;
        skill.HpThresholdPercent1 = 70;
        skill.HpThresholdPercent2 = 40;
        skill.Cooldown1 = 6;
        skill.Cooldown2 = 4;
        skill.Cooldown3 = 2;
        skill.ChargeDuration = 1;
        return boss;
    }

    // Seconds of frames until the next lava leaves, or -1 within `limit`.
    float TimeToLava(const Engine::Handle<EnemyFacade>& boss, float limit = 20.0f)
    {
        // The boss's state carries over from call to call, so a second call measures from the last
        // throw, not from the spawn.
        const auto before = Projectiles.Spawned.size();
        // The slack of 1e-3 absorbs the rounding that builds up as 0.1 is added again and again,
        // so the last step before the limit is not lost.
        for (float t = 0.1f; t <= limit + 1e-3f; t += 0.1f)
        {
            Lava.Tick(boss, 0.1f, Battle.Board.PlayerPosition(), {});
            if (Projectiles.Spawned.size() > before)
                return t;
        }
        return -1;
    }

    Testing::EnemyBattle Battle;
    RecordingProjectiles Projectiles;
    ZaradavevoBossService Lava{&Projectiles, nullptr};
};

TEST_F(ZaradavevoBossServiceTest, ThrowsMoreOftenAsItLosesHealth)
{
    struct Case
    {
        float HealthPercent;
        float Period;
    };
    // At 80 % the boss is above both thresholds and waits 6 seconds, at 50 % it is between them
    // and waits 4, at 10 % it is below both and waits 2. The charge adds 1 second each time, which
    // gives 7, 5 and 3.
    for (const auto& [health, period] : {Case{80, 6 + 1}, Case{50, 4 + 1}, Case{10, 2 + 1}})
    {
        const auto boss = SpawnBoss(2.0f);
        Battle.SetHealthPercent(boss, health);
        // A throw can be timed no finer than one tick, so the tolerance is one tick of 0.1 plus a
        // little for rounding.
        EXPECT_NEAR(TimeToLava(boss), period, 0.11f) << health << " %: the first throw";
        EXPECT_NEAR(TimeToLava(boss), period, 0.11f) << health << " %: and each after";
    }
}

TEST_F(ZaradavevoBossServiceTest, ALavaBallFliesAtTheBunkerAndCarriesItsHealBan)
{
    const auto boss = SpawnBoss(3.0f);
    ASSERT_GT(TimeToLava(boss), 0);
    // A reference into the vector, valid only until another throw makes it grow; the checks on it
    // therefore come before the second boss is ticked.
    const auto& lava = Projectiles.Spawned.back();
    EXPECT_EQ(lava.Damage, boss->Model()->RangedAttackDamage);
    EXPECT_NEAR(lava.Direction.X, 0.0f, 1e-5f);
    EXPECT_NEAR(lava.Direction.Y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(lava.HealBanDuration, 4.0f);
    EXPECT_EQ(lava.PrefabAddressable, "battle/enemies/zaradavevo_lava");
    EXPECT_EQ(lava.Attacker.HitKind, BunkerHitKind::BossLavaProjectile);

    // At distance zero the offset to the bunker is a zero vector and has no direction, so the
    // throw needs a fallback one.
    const auto onTop = SpawnBoss(0.0f);
    ASSERT_GT(TimeToLava(onTop), 0);
    EXPECT_NEAR(Projectiles.Spawned.back().Direction.Y, -1.0f, 1e-5f)
        << "standing on the bunker it throws straight down";
}

TEST_F(ZaradavevoBossServiceTest, LeavingItsRangeCancelsTheChargeAndBackInRangeItChargesAtOnce)
{
    const auto boss = SpawnBoss(2.0f);
    const auto bunker = Battle.Board.PlayerPosition();
    EXPECT_FALSE(Lava.Tick(boss, 0.1f, bunker + Engine::Vector2{0.0f, 40.0f}, {})) << "out of range it walks";
    // A boss that has not yet been in range gets no state at all, hence the null here and not an
    // idle entry.
    EXPECT_EQ(Lava.FindState(boss->InstanceId()), nullptr);
    // 65 ticks are 6.5 seconds: past the cooldown of 6 and about halfway through the charge of 1,
    // so no lava has left yet.
    for (int i = 0; i < 65; ++i)
        EXPECT_TRUE(Lava.Tick(boss, 0.1f, bunker, {}));
    ASSERT_TRUE(Lava.FindState(boss->InstanceId())->IsCharging);
    EXPECT_FALSE(Lava.Tick(boss, 0.1f, bunker + Engine::Vector2{0.0f, 40.0f}, {}));
    EXPECT_FALSE(Lava.FindState(boss->InstanceId())->IsCharging) << "knocked out of range, the charge is lost";
    // The cooldown that had run out stays spent; the interruption costs the charge but not another
    // 6 seconds of waiting.
    EXPECT_TRUE(Lava.Tick(boss, 0.1f, bunker, {}));
    EXPECT_TRUE(Lava.FindState(boss->InstanceId())->IsCharging) << "back in range it charges again at once";
    EXPECT_NEAR(TimeToLava(boss), 1.0f, 0.11f) << "a full charge";
    EXPECT_EQ(Projectiles.Spawned.size(), 1);
}

// In range but under the top bar it is left to the battle core, which circles it on, until it has
// come down into the open board; then it stands and throws.
TEST_F(ZaradavevoBossServiceTest, InRangeItWalksOnUntilTheOpenBoardHoldsIt)
{
    const auto bunker = Battle.Board.PlayerPosition();
    const auto boss = SpawnBoss(3.0f);
    ASSERT_TRUE(boss->IsInAttackRange(bunker));
    // The board starts 3 below the bunker and is 4.5 high, so its top lies at 1.5; the boss at 3
    // is in range but above it.
    const Engine::Rect underTheBar{bunker.X - 4.0f, bunker.Y - 3.0f, 8.0f, 4.5f};
    EXPECT_FALSE(Lava.Tick(boss, 0.1f, bunker, underTheBar)) << "the board ends 1.5 above the bunker";
    EXPECT_EQ(Lava.FindState(boss->InstanceId()), nullptr);
    // With a height of 7 the top lies 4 above the bunker, and the same boss at 3 is now inside.
    const Engine::Rect open{bunker.X - 4.0f, bunker.Y - 3.0f, 8.0f, 7.0f};
    EXPECT_TRUE(Lava.Tick(boss, 0.1f, bunker, open));
    EXPECT_NE(Lava.FindState(boss->InstanceId()), nullptr);

    struct Case
    {
        Engine::Vector2 Offset;
        bool Stands;
    };
    // Offsets 3 and 2 lie above the top at 1.5, while 1.5 itself still counts as inside.
    for (const Case& c : {Case{{0.0f, 3.0f}, false}, Case{{2.0f, 2.0f}, false}, Case{{0.0f, 1.5f}, true},
                          Case{{3.0f, 0.0f}, true}, Case{{0.0f, -2.5f}, true}})
        EXPECT_EQ(IZaradavevoBossService::StandsInOpenBoard(underTheBar, bunker + c.Offset, bunker), c.Stands)
            << c.Offset.X << ", " << c.Offset.Y;
    const auto above = bunker + Engine::Vector2{0.0f, 3.0f};
    EXPECT_TRUE(IZaradavevoBossService::StandsInOpenBoard({}, above, bunker)) << "a board without area";
    // The top lies at -3 + 2.5, half a unit below the bunker. Such a board could keep the boss
    // walking for good, so the limit does not apply.
    const Engine::Rect sunk{bunker.X - 4.0f, bunker.Y - 3.0f, 8.0f, 2.5f};
    EXPECT_TRUE(IZaradavevoBossService::StandsInOpenBoard(sunk, above, bunker)) << "a board whose top is below";
}

} // namespace
} // namespace Quellmark
