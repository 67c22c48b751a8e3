/*
 * Drives the ice turtle's roll in small steps and checks when it starts, how it bounces, and what
 * trail, minions and effects it leaves. The tests tick the service directly, except for the last
 * one, which hooks it into the spawner to see a killed turtle cleaned up. The state of a roll is
 * kept by the turtle's instance id and read through FindState, while bunker hits, hastes and
 * effects end up in recorders. A roll has to be started by a tick before a test can steer it.
 */
#include "game/battle/bosses/IceTurtleBossService.h"

#include "../enemies/EnemyBattleFixture.h"
#include "../skills/SkillTestDoubles.h"
#include "../support/EffectRecorders.h"
#include "framework/services/MainInstaller.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quellmark {
namespace {

// The shipped ice turtle: rolls at 70 % and 30 %, 6 s at 4.5, two frostlings every 2 s, a hasting trail.
constexpr std::int32_t IceTurtle = 40;
constexpr std::int32_t Frostling = 41;
constexpr std::int32_t Grub = 1;

class IceTurtleBossServiceTest : public testing::Test
{
protected:
    IceTurtleBossServiceTest()
    {
        Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(Battle.Configs));
        // The bounce tests count on this circle of radius 1 around the bunker.
        Battle.Board.SetPlayerKeepOutRadius(1.0f);
    }
    ~IceTurtleBossServiceTest() override { Tavrik::Services::MainInstaller::Clean(); }

    Engine::Handle<EnemyFacade> SpawnTurtle(Engine::Vector2 position, float healthPercent)
    {
        auto turtle = Battle.Spawner->SpawnEnemy(Battle.Data(IceTurtle), position, false);
        // Health is lowered after the spawn. At 50 % the turtle is below the first threshold and
        // above the second, so its first tick starts a roll.
        Battle.SetHealthPercent(turtle, healthPercent);
        return turtle;
    }

    // Gives true for a step in which the turtle rolls and false for one in which it walks.
    bool Tick(const Engine::Handle<EnemyFacade>& turtle, float deltaTime = 0.1f)
    {
        return Turtle.Tick(turtle, deltaTime, Battle.Board.PlayerPosition(), View);
    }

    // Sets the roll's heading, which the turtle otherwise draws at random.
    void Steer(const Engine::Handle<EnemyFacade>& turtle, Engine::Vector2 direction)
    {
        // FindState gives read access only, hence the cast. The state must already exist, so the
        // turtle has to be ticked once before it is steered.
        const_cast<IceTurtleBossService::RollState*>(Turtle.FindState(turtle->InstanceId()))->Direction = direction;
    }

    std::size_t Living(std::int32_t configId) const
    {
        std::size_t count = 0;
        for (const auto& enemy : Battle.Spawner->ActiveEnemies())
            count += enemy->IsAlive() && enemy->Model()->ConfigId == configId ? 1 : 0;
        return count;
    }

    // This and the recorders are declared before the service, which is built from them and is
    // destroyed first.
    Testing::EnemyBattle Battle;
    SkillTesting::RecordingDebuffs Debuffs;
    Testing::RecordingVfx Vfx;
    // Spans x from -4 to 4 and y from -3 to 7, the edges the roll bounces off.
    Engine::Rect View{-4.0f, -3.0f, 8.0f, 10.0f};
    IceTurtleBossService Turtle{*Battle.Spawner, *Battle.Configs, Battle.Combat, &Debuffs, &Vfx, Battle.Board};
};

TEST_F(IceTurtleBossServiceTest, RollsAtEachThresholdAndSkipsTheSecondWhenOneRollPassedBoth)
{
    const auto turtle = SpawnTurtle({0, 5}, 71);
    EXPECT_FALSE(Tick(turtle)) << "above the first threshold it walks";
    Battle.SetHealthPercent(turtle, 70);
    EXPECT_TRUE(Tick(turtle));
    EXPECT_TRUE(turtle->Model()->HardShell) << "its shell is hard while it rolls";
    // Bounded at 100 ticks, or 10 s, against a roll of 6 s. A roll that never ended would fail the
    // check below instead of hanging the test.
    for (int i = 0; i < 100 && Turtle.FindState(turtle->InstanceId())->Active; ++i)
        Tick(turtle);
    EXPECT_FALSE(Turtle.FindState(turtle->InstanceId())->Active) << "a roll lasts its duration";
    EXPECT_FALSE(turtle->Model()->HardShell);
    EXPECT_FALSE(Tick(turtle)) << "between the thresholds it walks again";
    Battle.SetHealthPercent(turtle, 30);
    EXPECT_TRUE(Tick(turtle)) << "the second roll starts in the first frame at the second threshold";

    const auto other = SpawnTurtle({0, 5}, 60);
    EXPECT_TRUE(Tick(other));
    // Health passes the second threshold while the first roll is still running. The tick after it
    // has to notice this and mark the second roll as skipped.
    Battle.SetHealthPercent(other, 25);
    Tick(other);
    EXPECT_TRUE(Turtle.FindState(other->InstanceId())->SecondSkipped);
    for (int i = 0; i < 100 && Turtle.FindState(other->InstanceId())->Active; ++i)
        Tick(other);
    EXPECT_FALSE(Tick(other)) << "no second roll after a roll that passed both thresholds";
}

TEST_F(IceTurtleBossServiceTest, BouncesOffTheViewsEdgesAndOffTheBunkerWhichItStrikesOnce)
{
    const auto turtle = SpawnTurtle({-3.9f, -2.9f}, 50);
    // A step of zero length starts the roll and creates its state without moving the turtle, so
    // the test can still choose the heading.
    ASSERT_TRUE(Tick(turtle, 0.0f));
    // Heading into the bottom-left corner.
    Steer(turtle, Engine::Vector2{-1.0f, -1.0f}.Normalized());
    // The step is 4.5 * 0.1 = 0.45, about 0.32 on each axis. It would end near (-4.22, -3.22),
    // past both edges, so both coordinates are held at the edge and both parts of the heading flip
    // in one tick.
    Tick(turtle, 0.1f);
    const auto* state = Turtle.FindState(turtle->InstanceId());
    EXPECT_FLOAT_EQ(turtle->Position().X, View.X);
    EXPECT_FLOAT_EQ(turtle->Position().Y, View.Y);
    EXPECT_GT(state->Direction.X, 0.0f);
    EXPECT_GT(state->Direction.Y, 0.0f) << "it comes back up and to the right";
    EXPECT_TRUE(Battle.Combat.BunkerHits.empty());

    // Rolling straight down onto the bunker from just above its circle.
    turtle->SetPosition({0.0f, 1.2f});
    Steer(turtle, {0.0f, -1.0f});
    // From 1.2 the step of 0.45 would end at 0.75, inside the circle of radius 1.
    Tick(turtle, 0.1f);
    EXPECT_NEAR((turtle->Position() - Battle.Board.PlayerPosition()).Length(), 1.0f, 1e-4f) << "pushed onto the circle";
    EXPECT_NEAR(state->Direction.Y, 1.0f, 1e-4f) << "reflected";
    ASSERT_EQ(Battle.Combat.BunkerHits.size(), 1);
    EXPECT_EQ(Battle.Combat.BunkerHits[0].Damage, turtle->Model()->AttackDamage);
    EXPECT_EQ(Battle.Combat.BunkerHits[0].Attacker.HitKind, BunkerHitKind::BossBodyRoll);
    // The turtle still starts this tick on the circle, so touching it is not enough for a second
    // hit while the heading points away.
    Tick(turtle, 0.1f);
    EXPECT_EQ(Battle.Combat.BunkerHits.size(), 1) << "rolling outwards it strikes no more";
}

TEST_F(IceTurtleBossServiceTest, ARollIntoTheBunkersCircleLandsWhereTheLineFromItsCentreMeetsIt)
{
    // The small sideways offset makes the distance to the centre an uneven number, so that the way
    // of rounding can show in the result.
    const auto turtle = SpawnTurtle({0.07f, 1.2f}, 50);
    ASSERT_TRUE(Tick(turtle, 0.0f));
    Steer(turtle, {0.0f, -1.0f});
    // Copied before the tick, since the expected place is worked out from where the step began.
    const auto start = turtle->Position();
    Tick(turtle, 0.1f);
    // The place inside the circle divided by its distance from the centre; multiplying by the inverse
    // of that distance lands a hair away.
    const auto bunker = Battle.Board.PlayerPosition();
    const auto inside = start + Engine::Vector2{0.0f, -1.0f} * (turtle->Model()->SkillConfig.RollSpeed * 0.1f) - bunker;
    const auto expected = bunker + inside / std::sqrt(inside.SqrLength()) * Battle.Board.PlayerKeepOutRadius();
    // Compared exactly, because a tolerance would also accept the place found by multiplying with
    // the inverse.
    EXPECT_EQ(turtle->Position().X, expected.X);
    EXPECT_EQ(turtle->Position().Y, expected.Y);
}

TEST_F(IceTurtleBossServiceTest, LeavesASpacedTrailThatHastesOtherEnemiesAndCallsInMinions)
{
    const auto turtle = SpawnTurtle({-3.0f, 5.0f}, 50);
    const auto grub = Battle.Spawner->SpawnEnemy(Battle.Data(Grub), {-3.0f, 5.0f}, false);
    Battle.Spawner->Update(0);
    ASSERT_TRUE(Tick(turtle, 0.0f));
    // Ten steps of 0.45 lead from x = -3 to 1.5, short of the right edge at 4 and well above the
    // bunker, so the trail measured below is one straight line.
    Steer(turtle, {1.0f, 0.0f});
    for (int i = 0; i < 10; ++i)
        Tick(turtle, 0.1f);
    const auto& segments = Turtle.FindState(turtle->InstanceId())->Segments;
    ASSERT_GE(segments.size(), 5);
    // The least spacing is 0.42 and one tick covers 0.45, so a tick is long enough to leave a new
    // point.
    for (std::size_t i = 1; i < segments.size(); ++i)
        EXPECT_GE((segments[i] - segments[i - 1]).Length(), 0.7f * 0.6f - 1e-4f);
    std::size_t grubHastes = 0;
    for (const auto& call : Debuffs.Calls)
    {
        EXPECT_NE(call.InstanceId, turtle->InstanceId()) << "the turtle is never hasted by its own trail";
        if (call.InstanceId == grub->InstanceId() && call.Type == DebuffType::Haste)
        {
            ++grubHastes;
            EXPECT_FLOAT_EQ(call.Value, 0.3f);
            EXPECT_FLOAT_EQ(call.Duration, 1.5f);
        }
    }
    // From each trail point it stands on, in the roll's first frame and each 0.5 s after.
    EXPECT_GE(grubHastes, 3);
    // Brings the roll to 2 s, when the first pair of minions is due.
    for (int i = 0; i < 10; ++i)
        Tick(turtle, 0.1f);
    EXPECT_EQ(Living(Frostling), 2) << "two minions 2 s into the roll";
}

TEST_F(IceTurtleBossServiceTest, MinionsTakeTheirShareOfTheTurtlesHealthInSinglePrecision)
{
    const auto turtle = SpawnTurtle({0, 5}, 50);
    // Seven tenths of 10 is 7 in single precision; the float 0.7 taken in double is a hair under it.
    turtle->Model()->SkillConfig.SpawnHpRatio = 0.7f;
    turtle->Model()->CurrentHp.SetValue(10);
    // Runs up to 21 ticks, one more than the 2 s need, so rounding in the summed steps cannot hold
    // the minions back. It stops at the first pair.
    for (int i = 0; i <= 20 && Living(Frostling) == 0; ++i)
        Tick(turtle, 0.1f);
    ASSERT_EQ(Living(Frostling), 2);
    for (const auto& enemy : Battle.Spawner->ActiveEnemies())
        if (enemy->Model()->ConfigId == Frostling)
            EXPECT_EQ(enemy->Model()->MaxHp, 7);
}

TEST_F(IceTurtleBossServiceTest, ATurtleKilledMidRollLeavesNoTrailEffect)
{
    auto& turtles = Turtle;
    const auto effect = std::make_shared<Testing::CountedEffect>();
    // Set before the roll starts, so that the trail's effect is the one this test watches.
    Vfx.Attached = effect;
    // Hooked up here so that the spawner's updates both start the roll and report the death.
    Battle.Spawner->SetIceTurtleBossService(&turtles);
    const auto turtle = SpawnTurtle({0, 5}, 50);
    Battle.Spawner->Update(0.1f);
    ASSERT_NE(turtles.FindState(turtle->InstanceId()), nullptr);
    EXPECT_FALSE(effect->Despawned);
    Battle.Kill(turtle);
    Battle.Spawner->Update(0.1f);
    EXPECT_TRUE(effect->Despawned);
    EXPECT_EQ(turtles.FindState(turtle->InstanceId()), nullptr);
    // The service is destroyed before the battle, so the spawner must not keep pointing to it.
    Battle.Spawner->SetIceTurtleBossService(nullptr);
}

} // namespace
} // namespace Quellmark
