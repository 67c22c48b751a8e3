/*
 * Drives the preview's enemy controller without a window: a test spawns an enemy, writes orders
 * such as motion, stop distance or immortality onto the returned handle, and ticks the controller
 * to see them carried out. Orders set after the spawn count from the next tick. Damage and
 * knockback come from outside, through the battle fixture and a real debuff service, and the
 * controller reacts to them in its tick. The last test goes through a scenario script instead,
 * which turns a described kind of enemy into those orders and listens for deaths between its begin
 * and its end.
 */
#include "game/battle/preview/PreviewEnemyController.h"

#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/enemies/EnemyBattleFixture.h"
#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"
#include "game/battle/support/EffectRecorders.h"
#include "game/battle/units/UnitFacade.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// The enemy row used throughout this file. The skill service tests use the same name for row 1, so
// the two constants are not interchangeable.
constexpr std::int32_t Grub = 24;

// The shipped enemy rows and pools under a controller whose walls are the 10 x 6 box around the origin
// and whose enemies head for the origin.
class PreviewEnemyControllerTest : public testing::Test
{
protected:
    // Adds a single bounty row, id 1, that points at enemy 24. SpawnBounty(1) finds it, while id 7
    // below has no row and yields nothing.
    PreviewEnemyControllerTest()
    {
        BountyConfig bounty;
        bounty.Id = 1;
        bounty.EnemyConfigId = Grub;
        bounty.HpBarYOffset = 1.6f;
        Battle.Configs->AddConfigs<BountyConfig>([](const BountyConfig& row) { return row.Id; }, std::vector{bounty});
    }

    // At the default step 60 frames make one second.
    void Frames(int count, float step = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            Enemies.Tick(step);
    }

    // The order of these members matters: the debuff service and the controller are built from the
    // ones above them, and members are constructed from top to bottom and destroyed in reverse.
    Testing::EnemyBattle Battle;
    Testing::RecordingVfx Vfx;
    DebuffService Debuffs{Battle.Combat, nullptr, nullptr, nullptr};
    // The rectangle is given as corner and size, so the walls stand at x = -5 and 5 and at y = -3
    // and 3. The last point is where enemies head unless told otherwise.
    PreviewEnemyController Enemies{
        *Battle.Configs, Battle.Pool, &Vfx, &Debuffs, nullptr, Engine::Rect{-5, -3, 10, 6}, Engine::Vector2{0, 0}};
};

TEST_F(PreviewEnemyControllerTest, SpawnsKeepTheRowsValuesUnlessGivenAndCountFromTheFirstPreviewId)
{
    // Zero for health and for speed means "not given", so both come from the row.
    const auto plain = Enemies.Spawn(Grub, {2, 0}, 0, 0.0f, false);
    ASSERT_TRUE(plain);
    const auto row = Battle.Configs->GetConfig<EnemyConfig>(Grub);
    EXPECT_EQ(plain->Facade->Model()->MaxHp, EnemyConfigExtensions::ToScaledData(row).Hp);
    EXPECT_FLOAT_EQ(plain->Facade->Model()->MoveSpeed, row.MoveSpeed);
    EXPECT_EQ(plain->Facade->InstanceId(), PreviewEnemyController::InstanceIdBase);
    // Preview enemies carry no mineral reward.
    EXPECT_EQ(plain->Facade->Model()->MineralReward, 0);

    // Here both values are given and replace the row's. As the second spawn it gets the id after
    // the base, which the roster look-up below relies on.
    const auto bounty = Enemies.SpawnBounty(1, {-2, 0}, 900, 0.5f);
    ASSERT_TRUE(bounty);
    EXPECT_EQ(bounty->Facade->Model()->MaxHp, 900);
    EXPECT_TRUE(bounty->Facade->Model()->IsBounty);
    EXPECT_EQ(Enemies.Roster().TryGetEnemy(PreviewEnemyController::InstanceIdBase + 1), bounty->Facade);
    EXPECT_EQ(Enemies.Roster().ActiveEnemies().size(), 2u);

    // A failed spawn returns an empty handle and adds nothing, so the count stays at the two
    // enemies above.
    EXPECT_FALSE(Enemies.Spawn(999, {0, 0}, 10, 1, false)) << "no row, no enemy";
    EXPECT_FALSE(Enemies.SpawnBounty(7, {0, 0}, 10, 1));
    EXPECT_EQ(Enemies.Count(), 2);
}

// The floor is a share of the maximum health but at least one point: of 10 points, 0.05 gives 0.5,
// which becomes 1, and 0.5 gives 5.
TEST_F(PreviewEnemyControllerTest, AnImmortalEnemyIsHeldAtItsFloorButNeverBelowOneHitPoint)
{
    const auto enemy = Enemies.Spawn(Grub, {2, 0}, 10, 0.0f, false);
    ASSERT_TRUE(enemy);
    enemy->Immortal = true;
    enemy->HpFloorRatio = 0.05f;
    enemy->Facade->Model()->CurrentHp.SetValue(0);
    // Zero hit points set by hand, not by a kill: the model is still alive, and the floor lifts it.
    enemy->Facade->Model()->IsAlive.SetValue(true);
    Frames(1);
    EXPECT_EQ(enemy->Facade->Model()->CurrentHp.Value(), 1);

    // The enemy still has the 1 point from before, so this shows that the floor lifts health up to
    // it and does not merely stop it from falling.
    enemy->HpFloorRatio = 0.5f;
    Frames(1);
    EXPECT_EQ(enemy->Facade->Model()->CurrentHp.Value(), 5);
}

// Both have five seconds at speed 1. The walker needs three of them to get from x = 4 to its stop
// distance of 1 from the origin, and the rest lets it change to its idle animation.
TEST_F(PreviewEnemyControllerTest, ApproachingEnemiesStopWithinTheirDistanceAndHoldingOnesStand)
{
    const auto walker = Enemies.Spawn(Grub, {4, 0}, 100, 1.0f, false);
    const auto holder = Enemies.Spawn(Grub, {-4, 0}, 100, 1.0f, false);
    ASSERT_TRUE(walker && holder);
    walker->StopDistance = 1.0f;
    holder->Motion = PreviewEnemyMotion::Hold;
    Frames(300);
    EXPECT_NEAR(walker->Facade->Position().X, 1.0f, 0.05f);
    EXPECT_FALSE(walker->Facade->IsPlayingMoveAnimation()) << "it idles once there";
    EXPECT_FLOAT_EQ(holder->Facade->Position().X, -4.0f);
}

TEST_F(PreviewEnemyControllerTest, AKnockbackPushesEvenAHoldingEnemyButNeverPastTheWalls)
{
    const auto enemy = Enemies.Spawn(Grub, {4, 0}, 100, 1.0f, false);
    ASSERT_TRUE(enemy);
    enemy->Motion = PreviewEnemyMotion::Hold;
    // The enemy starts one unit from the right wall, and the push points straight at it.
    Debuffs.ApplyKnockback(*enemy->Facade->Model(), {1, 0}, 50.0f, 0.5f);
    Frames(60);
    EXPECT_GT(enemy->Facade->Position().X, 4.0f);
    // The wall is at x = 5; the small extra only allows for rounding.
    EXPECT_LE(enemy->Facade->Position().X, 5.0f + 1e-4f);
}

TEST_F(PreviewEnemyControllerTest, ADeathIsToldOnceAndTheViewGoesBackWithoutAnEffectWhenNoneIsNamed)
{
    const auto enemy = Enemies.Spawn(Grub, {2, 0}, 10, 0.0f, false);
    ASSERT_TRUE(enemy);
    std::vector<std::int32_t> died;
    // Declared after the list the callback writes to, so the token ends before the list does.
    Engine::LifetimeToken listener;
    Enemies.Died().Add(Engine::Callback<void(const PreviewEnemy&)>(
        listener, [&died](const PreviewEnemy& handle) { died.push_back(handle->Facade->InstanceId()); }));
    Battle.Kill(enemy->Facade);
    // The second frame shows that a death already told is not told again.
    Frames(2);
    EXPECT_EQ(died, std::vector<std::int32_t>{PreviewEnemyController::InstanceIdBase});
    EXPECT_EQ(Enemies.Count(), 0);
    EXPECT_TRUE(Enemies.Roster().ActiveEnemies().empty());
    // The shipped row of enemy 24 names no death effect, so neither it nor its fallback shows one.
    EXPECT_TRUE(Vfx.Spawns.empty());
}

TEST_F(PreviewEnemyControllerTest, DespawningAllReturnsEveryViewAndCountsByTag)
{
    // The tag doubles as the x position, so two enemies share a place and a tag and the third
    // stands apart.
    for (std::int32_t tag : {1, 1, 2})
        Enemies.Spawn(Grub, {static_cast<float>(tag), 0}, 10, 0, false)->Tag = tag;
    EXPECT_EQ(Enemies.CountByTag(1), 2);
    EXPECT_EQ(Enemies.CountByTag(2), 1);
    Enemies.DespawnAll();
    EXPECT_EQ(Enemies.Count(), 0);
    EXPECT_TRUE(Enemies.Roster().ActiveEnemies().empty());
}

// A script that spawns its enemies through the base and hears their deaths until its end.
class DeathsHeard final : public UnitPreviewScenarioBase
{
public:
    // Sets the orders the test below reads back from the spawned enemy, so one that is not carried
    // over from the kind shows up there. ShowHpBar is the exception: it is set but not read back.
    static constexpr PreviewEnemyKind Sentry{.Hp = 30,
                                             .MoveSpeed = 2.0f,
                                             .ShowHpBar = true,
                                             .Motion = PreviewEnemyMotion::Hold,
                                             .StopDistance = 0.5f,
                                             .Immortal = true,
                                             .HpFloorRatio = 0.1f,
                                             .StopWhenElectrocuted = true,
                                             .Tag = 7};

    std::vector<std::int32_t> Heard;

    std::int32_t UnitConfigId() const override { return 1; }
    // Listening starts here, so deaths are heard only once the scenario has begun.
    void Begin(PreviewCombatContext& context) override { ListenForDeaths(context); }
    using UnitPreviewScenarioBase::SpawnEnemy;

protected:
    // Keeps the tag rather than the instance id, which lets the test recognise the sentry by its
    // 7.
    void OnEnemyDied(const PreviewEnemy& enemy) override { Heard.push_back(enemy->Tag); }
};

TEST(PreviewScenarioEnemiesTest, AKindGivesItsOrdersAndDeathsAreHeardUntilTheScenarioEnds)
{
    Testing::EnemyBattle battle;
    DebuffService debuffs{battle.Combat, nullptr, nullptr, nullptr};
    PrefabPoolRegistry<UnitFacade> units;
    PreviewCombatContext context{
        .ConfigsProvider = *battle.Configs,
        .UnitPool = units,
        .Enemies = std::make_shared<PreviewEnemyController>(*battle.Configs, battle.Pool, nullptr, &debuffs, nullptr,
                                                            Engine::Rect{-5, -3, 10, 6}, Engine::Vector2{0, 0}),
        .UnitBounds = BoardBounds(BoardConfig{}),
        .StageBounds = BoardBounds(BoardConfig{})};
    DeathsHeard scenario;
    scenario.Begin(context);

    // SpawnEnemy is called through DeathsHeard because its using declaration makes the base's
    // function public. The last argument is the point to head for and takes the place of the
    // controller's default.
    const auto sentry = DeathsHeard::SpawnEnemy(context, DeathsHeard::Sentry, {2, 1}, Engine::Vector2{-1, 0});
    ASSERT_TRUE(sentry);
    EXPECT_EQ(sentry->Facade->Model()->MaxHp, 30);
    EXPECT_FLOAT_EQ(sentry->Facade->Model()->MoveSpeed, 2.0f);
    EXPECT_EQ(sentry->Motion, PreviewEnemyMotion::Hold);
    EXPECT_FLOAT_EQ(sentry->StopDistance, 0.5f);
    EXPECT_TRUE(sentry->Immortal && sentry->StopWhenElectrocuted);
    EXPECT_FLOAT_EQ(sentry->HpFloorRatio, 0.1f);
    EXPECT_EQ(sentry->Tag, 7);
    EXPECT_EQ(sentry->TargetPoint, (Engine::Vector2{-1, 0}));
    // An empty kind and no target: the enemy falls back on the origin the controller was built
    // with.
    const auto plain = DeathsHeard::SpawnEnemy(context, {}, {1, 1});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->TargetPoint, (Engine::Vector2{0, 0})) << "without a target it walks to the unit";

    // Immortality does not undo a kill: the floor lifts only a model that is still alive, so the
    // next tick reports this death.
    battle.Kill(sentry->Facade);
    context.Enemies->Tick(1.0f / 60.0f);
    EXPECT_EQ(scenario.Heard, std::vector<std::int32_t>{7});
    scenario.End(context);
    // This enemy was spawned while the scenario was listening but dies after its end, so one more
    // entry in the list would mean the listener had outlived the scenario.
    battle.Kill(plain->Facade);
    context.Enemies->Tick(1.0f / 60.0f);
    EXPECT_EQ(scenario.Heard, std::vector<std::int32_t>{7}) << "nothing is heard after the end";
    context.Enemies->DespawnAll();
}

} // namespace
} // namespace Quellmark
