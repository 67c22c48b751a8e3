/*
 * Drives skill patterns and their object services through time in small steps and checks hits,
 * debuffs, active counts and positions against hand-worked moments. Patterns advance through Tick
 * and services through Update, and neither moves unless the test calls it. Many tests stop just
 * short of a deadline, check that nothing happened, then step past it. The tests of warm objects
 * play a scene until its buffers have grown and then count allocations over a repeat. Another runs
 * two mine services side by side, which must agree on every target and position.
 */
#include "AllocationCounter.h"
#include "game/battle/skills/SkillObjectTestSupport.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using namespace SkillObjectTesting;

TEST_F(SkillObjectTest, ADelayedBoltLandsWhereItsTargetStoodAndStunsEvenWithoutDamage)
{
    LightningStormPattern storm;
    auto row = Row(305, AttackPattern::LightningStorm);
    row.AreaRadius = 1;
    row.TickInterval = 0.5f;
    // With a range of 4, only the enemy at distance 3 can be chosen; the one at 5 is out. That is
    // why a count of 5 still queues a single strike.
    const auto target = AddEnemy({0, 3});
    AddEnemy({0, 5});
    ASSERT_TRUE(storm.Execute(Context(row, 5, 4)));
    EXPECT_EQ(storm.PendingStrikeCount(), 1u);
    EXPECT_TRUE(combat.Hits.empty());
    // The move of 0.5 keeps the enemy within the area radius of 1 around (0, 3), where the cast
    // found it.
    MoveEnemy(target, {0, 3.5f});
    // 29 frames are about 0.483 s, short of the 0.5 s delay; the double step that follows brings
    // the total to about 0.517 s.
    for (int frame = 0; frame < 29; ++frame)
        storm.Tick(Frame);
    EXPECT_TRUE(combat.Hits.empty());
    storm.Tick(Frame * 2);
    ASSERT_EQ(combat.Hits.size(), 1u);
    EXPECT_EQ(debuffs.CountOf(DebuffType::Stun), 1u);

    // Nothing in range: no firing.
    spawner.Enemies.clear();
    EXPECT_FALSE(storm.Execute(Context(row, 5, 4)));
}

TEST_F(SkillObjectTest, ABoltsPullDrawsItsNeighboursInAfterItsDelayButNotOneOnItsCentre)
{
    LightningStormPattern storm;
    auto row = Row(305, AttackPattern::LightningStorm);
    row.AreaRadius = 0.5f;
    const auto centre = AddEnemy({0, 3});
    const auto neighbour = AddEnemy({1.5f, 3});
    // The range of 3.2 admits the centre at distance 3 but not the neighbour, whose distance is
    // the root of 1.5² + 3², about 3.35. The bolt therefore has one possible target, and the
    // neighbour is touched by the pull alone.
    auto context = Context(row, 1, 3.2f);
    context.ResearchBonus.StrikePullRadius = 2;
    context.ResearchBonus.StrikePullForce = 5;
    context.ResearchBonus.StrikePullDelay = 0.2f;
    ASSERT_TRUE(storm.Execute(context));
    storm.Tick(0.1f);
    EXPECT_EQ(debuffs.CountOf(DebuffType::Knockback), 0u);
    // 0.1 + 0.11 = 0.21 s, just over the pull delay of 0.2 s.
    storm.Tick(0.11f);
    // One knockback for two enemies inside the pull radius of 2: the target stands on the centre
    // itself, where there is no direction to pull it in.
    ASSERT_EQ(debuffs.CountOf(DebuffType::Knockback), 1u);
    const auto& pull = debuffs.Calls.back();
    EXPECT_EQ(pull.InstanceId, neighbour->InstanceId());
    // From x = 1.5 towards the bolt at x = 0 the unit direction is (-1, 0).
    EXPECT_NEAR(pull.Direction.X, -1, 1e-4);
    EXPECT_FLOAT_EQ(pull.Duration, 0.3f);
    EXPECT_EQ(HitsOn(centre), 1u);
}

TEST_F(SkillObjectTest, MeteorsNeedACountAndLeaveWhenTheirSkillDoes)
{
    MeteorShowerPattern meteors;
    auto row = Row(106, AttackPattern::MeteorShower);
    row.AreaRadius = 1;
    row.TickInterval = 0.6f;
    // A cast that is refused must leave the random sequence untouched, or a skill with no meteors
    // would shift the draws of everything cast after it.
    const auto before = rng.Counter();
    EXPECT_FALSE(meteors.Execute(Context(row, 0, 6)));
    EXPECT_EQ(rng.Counter(), before);

    ASSERT_TRUE(meteors.Execute(Context(row, 3, 6)));
    auto other = Row(105, AttackPattern::MeteorShower);
    other.AreaRadius = 1;
    other.TickInterval = 0.6f;
    ASSERT_TRUE(meteors.Execute(Context(other, 2, 6)));
    // Both skills queue in the same pattern. Removing skill 106 takes its three meteors and must
    // leave the two of skill 105.
    meteors.RemoveSkillPending(row.ToSkillId());
    EXPECT_EQ(meteors.PendingBlastCount(), 2u);
}

// A meteor queued after its warning keeps its row: once warm, queuing one into a slot that an earlier
// meteor left allocates nothing, and a meteor queued by a blast's own hit lands after its delay.
TEST_F(SkillObjectTest, WarmMeteorsQueueIntoKeptRoomAndOneQueuedByABlastStillLands)
{
    MeteorShowerPattern meteors;
    auto row = Row(106, AttackPattern::MeteorShower);
    // With a radius of 10 and a cast range of 1, each blast covers the enemy at the origin
    // wherever its random point falls, so hits equal meteors.
    row.AreaRadius = 10;
    row.TickInterval = 0.5f;
    // At 27 characters, this key is past the small-string buffer of the common standard libraries.
    // Copying it into a string without enough capacity would allocate, which the count below would
    // show.
    row.AreaEffectAddressable = "AMeteorsBlastWhoseKeyIsLong";
    row.TrailEffectAddressable = "AMeteorsTrailWhoseKeyIsLong";
    const auto enemy = AddEnemy({0, 0});
    // Built once, outside the measured part, because filling a context copies the row and its long
    // strings.
    const auto context = Context(row, 4, 1);
    const auto fall = [&] {
        ASSERT_TRUE(meteors.Execute(context));
        ASSERT_EQ(meteors.PendingBlastCount(), 4u);
        // 70 frames are about 1.17 s, more than twice the 0.5 s delay. A shower queued by a blast
        // in the same run therefore has time to land too.
        for (int frame = 0; frame < 70; ++frame)
            meteors.Tick(Frame);
    };
    // The first shower fills the slots; the first meteor to fall trades its row's room for the falling
    // one's, which was empty, so the second shower fills that slot again.
    fall();
    fall();
    ASSERT_EQ(HitsOn(enemy), 8u);
    ASSERT_EQ(meteors.PendingBlastCount(), 0u);
    // Clearing keeps the capacity gained from the eight earlier hits, so recording four more does
    // not allocate and the count is left to the pattern.
    combat.Hits.clear();

    const auto before = Bench::AllocationCount();
    fall();
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_EQ(HitsOn(enemy), 4u);

    combat.Hits.clear();
    bool queued = false;
    combat.OnHit = [&] {
        // The exchange sets the flag before the new cast, so only the first hit queues a second
        // shower. Four meteors and four more give the eight hits below; without the flag, each hit
        // would queue another shower.
        if (!std::exchange(queued, true))
            ASSERT_TRUE(meteors.Execute(context));
    };
    fall();
    EXPECT_EQ(HitsOn(enemy), 8u);
    EXPECT_EQ(meteors.PendingBlastCount(), 0u);
}

TEST_F(SkillObjectTest, AMeteorsFireFieldBurnsATickIntervalTimesItsMultiplierOfTheCoefficient)
{
    RegisterSample(zonePool, std::string(AddressableKeys::ResearchFireFieldZonePrefab));
    MeteorShowerPattern meteors;
    auto row = Row(106, AttackPattern::MeteorShower);
    row.AreaRadius = 1;
    auto context = Context(row, 1, 0.01f);
    context.ResearchBonus.FireFieldDuration = 3;
    context.ResearchBonus.FireFieldTickInterval = 0.5f;
    context.ResearchBonus.FireFieldDamageMultiplier = 0.4f;
    context.ResearchBonus.FireFieldRadius = 1.5f;
    ASSERT_TRUE(meteors.Execute(context));
    // The zone exists straight after the cast, with no Tick in between.
    ASSERT_EQ(zones->ActiveZones().size(), 1u);
    const auto& zone = zones->ActiveZones()[0]->Data();
    // A coefficient of 1 times the 0.5 s interval times the multiplier 0.4 gives 0.2.
    EXPECT_FLOAT_EQ(zone.DamagePerTick.SkillDamageCoefficient, 0.2f);
    EXPECT_FLOAT_EQ(zone.AreaRadius, 1.5f);

    // The coefficient times the interval, then times the multiplier, in floats: grouped the other way
    // these give 0.168000013.
    context.SkillDamageCoefficient = 0.8f;
    context.ResearchBonus.FireFieldTickInterval = 0.3f;
    context.ResearchBonus.FireFieldDamageMultiplier = 0.7f;
    ASSERT_TRUE(meteors.Execute(context));
    ASSERT_EQ(zones->ActiveZones().size(), 2u);
    // Keeping the first product in a float rounds it before the second multiplication, which fixes
    // the grouping that is expected.
    const float coefficientTimesInterval = 0.8f * 0.3f;
    // An exact comparison is needed here: EXPECT_FLOAT_EQ accepts a difference of 4 units in the
    // last place, which would hide the effect of the other grouping.
    EXPECT_EQ(zones->ActiveZones()[1]->Data().DamagePerTick.SkillDamageCoefficient, coefficientTimesInterval * 0.7f);
}

TEST_F(SkillObjectTest, TheLaserReachesTheSkillsRangeAndFiresWithoutATarget)
{
    PrefabPoolRegistry<LaserLineFacade> lasers;
    RegisterSample(lasers, std::string(AddressableKeys::LaserLineVfx));
    LaserVfxService beams(lasers);
    PiercingLaserPattern laser(&beams, nullptr, &lasers);
    auto row = Row(302, AttackPattern::PiercingLaser);
    // The row's length of 6 is shorter than the cast's range of 9. The hit on the enemy at 8.5
    // below shows that the range sets the reach.
    row.LaserLength = 6;
    // No enemy has been added yet, so this cast has nothing to aim at and must still succeed and
    // show a beam.
    EXPECT_TRUE(laser.Execute(Context(row, 1, 9)));
    EXPECT_EQ(beams.ActiveCount(), 1u);
    const auto near = AddEnemy({0, 2});
    const auto far = AddEnemy({0, 8.5f});
    // It stands as far up as the far enemy but 1 to the side, so it tells the beam's width from
    // its reach.
    const auto beside = AddEnemy({1, 8.5f});
    ASSERT_TRUE(laser.Execute(Context(row, 1, 9)));
    EXPECT_EQ(HitsOn(near), 1u);
    EXPECT_EQ(HitsOn(far), 1u);
    EXPECT_EQ(HitsOn(beside), 0u);
    // A third of a second is enough for the beams of both casts to run out.
    for (int frame = 0; frame < 20; ++frame)
        beams.Update(Frame);
    EXPECT_EQ(beams.ActiveCount(), 0u);
}

TEST_F(SkillObjectTest, AnEchoFiresLaterWithItsOwnValuesAtTheEnemyNearestThen)
{
    PiercingLaserPattern laser(nullptr, nullptr, nullptr);
    auto row = Row(302, AttackPattern::PiercingLaser);
    row.LaserLength = 4;
    const auto first = AddEnemy({0, 3});
    auto context = Context(row, 1, 4);
    context.ResearchBonus.EchoAttackDelay = 0.5f;
    context.SkillDamageCoefficient = 2;
    ASSERT_TRUE(laser.Execute(context));
    // The cast itself strikes at once; its hit is dropped here so that what is counted next
    // belongs to the echo.
    combat.Hits.clear();
    // The enemy goes from straight up to straight right. A beam sent again along the first
    // direction would pass it by, so the hit below requires the echo to aim when it fires.
    MoveEnemy(first, {3, 0});
    for (int frame = 0; frame < 29; ++frame)
        laser.Tick(Frame);
    EXPECT_TRUE(combat.Hits.empty());
    laser.Tick(Frame * 2);
    ASSERT_EQ(combat.Hits.size(), 1u);
    // The coefficient of 2 comes from the context of the first cast: the echo carries those values
    // through its 0.5 s wait.
    EXPECT_FLOAT_EQ(combat.Hits[0].Coefficient, 2);
    EXPECT_EQ(laser.EchoCount(), 0u);
}

TEST_F(SkillObjectTest, ASweepTurnsClockwiseFromUpAndHitsEachEnemyOnce)
{
    PrefabPoolRegistry<LaserLineFacade> lasers;
    RegisterSample(lasers, std::string(AddressableKeys::LaserLineVfx));
    PiercingLaserPattern laser(nullptr, nullptr, &lasers);
    auto row = Row(302, AttackPattern::PiercingLaser);
    row.LaserLength = 4;
    auto context = Context(row, 1, 4);
    // A chance of 1 makes the sweep certain, whatever the random source draws.
    context.ResearchBonus.RotatingLaserChance = 1;
    context.ResearchBonus.RotatingLaserSecondsPerRevolution = 2;
    ASSERT_TRUE(laser.Execute(context));
    ASSERT_EQ(laser.SweepCount(), 1u);
    const auto right = AddEnemy({3, 0});
    // At 2 s a turn, the beam covers 180 degrees a second. 30 frames are half a second, so its end
    // goes from (0, 4) a quarter turn clockwise to (4, 0).
    for (int frame = 0; frame < 30; ++frame)
        laser.Tick(Frame);
    const auto end = laser.Sweeps()[0].Laser->EndPosition();
    EXPECT_NEAR(end.X, 4, 0.05f);
    EXPECT_NEAR(end.Y, 0, 0.05f);
    // Ten more frames turn the beam another 30 degrees. The frames in which it lay across the
    // enemy must still add up to one hit.
    for (int frame = 0; frame < 10; ++frame)
        laser.Tick(Frame);
    EXPECT_EQ(HitsOn(right), 1u);
    // At 40 frames the sweep is only a third of the way round, so it ends here by the removal and
    // not by finishing its turn.
    laser.RemoveSkillPending(row.ToSkillId());
    EXPECT_EQ(laser.SweepCount(), 0u);
}

TEST_F(SkillObjectTest, AMineWithADelayIgnoresContactAndItsBlastScattersChildrenThatNeverSplit)
{
    RegisterSample(minePool, "Mine");
    const auto enemy = AddEnemy({2, 0});
    MineSpawnData mine;
    mine.Position = {2, 0};
    mine.Damage.BaseDamage = 100;
    mine.Damage.SkillDamageCoefficient = 1;
    mine.AreaRadius = 1;
    mine.TriggerRadius = 1;
    mine.Lifetime = 10;
    // The enemy stands on the mine from the start, so a trigger by contact would show in the first
    // 29 frames. The delay also runs through the 0.2 s toss: counted from the landing, the blast
    // would come at 0.7 s, after the last step here.
    mine.DetonationDelay = 0.5f;
    mine.TossFromPosition = {0, 0};
    mine.TossDuration = 0.2f;
    mine.SplitCount = 3;
    mine.SplitDamageRatio = 0.5f;
    mine.MinePrefabAddressable = "Mine";
    mines->PlaceMine(mine);
    for (int frame = 0; frame < 29; ++frame)
        mines->Update(Frame);
    EXPECT_TRUE(combat.Hits.empty());
    mines->Update(Frame * 2);
    EXPECT_EQ(HitsOn(enemy), 1u);
    ASSERT_EQ(mines->ActiveMines().size(), 3u);
    for (const auto& child : mines->ActiveMines())
    {
        // A split count of zero in the children ends the chain after one generation.
        EXPECT_EQ(child->Data().SplitCount, 0);
        // The parent's coefficient of 1 times the split ratio of 0.5.
        EXPECT_FLOAT_EQ(child->Data().Damage.SkillDamageCoefficient, 0.5f);
        EXPECT_NEAR((child->Data().Position - Vector2{2, 0}).Length(), 1.2f, 1e-4);
    }
}

// Once its pool and records have their room, a mine that blasts and scatters its children, and a ring
// that grows and hits its three rings, allocate nothing more, however long their keys.
TEST_F(SkillObjectTest, AWarmMineAndAWarmRingCopyTheirRecordsIntoRoomTheyHave)
{
    const std::string key = "MineWhoseTemplateKeyIsLong";
    RegisterSample(minePool, key);
    AddEnemy({0, 0});
    MineSpawnData mine;
    mine.Damage.BaseDamage = 100;
    mine.Damage.SkillDamageCoefficient = 1;
    mine.AreaRadius = 1;
    mine.TriggerRadius = 0.5f;
    mine.Lifetime = 1;
    mine.SplitCount = 3;
    mine.MinePrefabAddressable = key;
    mine.AreaEffectAddressable = "AnAreaEffectWhoseKeyIsLong";
    ExpandingAoEService rings(combat, nullptr, &debuffs, &rng, nullptr, nullptr);
    ExpandingAoESpawnData ring;
    ring.MaxRadius = 2;
    ring.ExpandDuration = 0.5f;
    ring.Damage.BaseDamage = 100;
    ring.StageVfxKey0 = "ARingEffectWhoseKeyIsLong";
    ring.StageVfxKey1 = "ARingEffectWhoseKeyIsLong_Stage1";
    ring.StageVfxKey2 = "ARingEffectWhoseKeyIsLong_Stage2";
    ring.StageRadius0 = 1;
    ring.StageRadius1 = 1.5f;
    ring.HitThreshold1 = 0.5f;
    ring.HitThreshold2 = 1;
    const auto play = [&] {
        mines->PlaceMine(mine);
        rings.CreateExpandingAoE(ring);
        // 90 frames are 1.5 s, longer than the mine's lifetime of 1 s and the ring's expansion of
        // 0.5 s. The checks after the first play make sure that nothing is left active to carry
        // over into the measured one.
        for (int frame = 0; frame < 90; ++frame)
        {
            mines->Update(Frame);
            rings.Update(Frame);
        }
    };
    play();
    ASSERT_TRUE(mines->ActiveMines().empty());
    ASSERT_EQ(rings.ActiveCount(), 0u);
    const auto hits = combat.Hits.size();
    combat.Hits.clear();
    // The recorder gets room for as many hits as the first play made, so that its own growth
    // cannot be taken for an allocation by the mines or rings.
    combat.Hits.reserve(hits);

    const auto before = Bench::AllocationCount();
    play();
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    // The same number of hits shows that the measured play did the same work, and did not save
    // allocations by doing less.
    EXPECT_EQ(combat.Hits.size(), hits);
}

// Once its pool and records have their room, a tossed mine that blasts and scatters its children, and
// growing rings with their extra ring, allocate nothing more, however long their keys.
TEST_F(SkillObjectTest, WarmMinesAndRingsCopyTheirRecordsIntoRoomTheyHave)
{
    const std::string key = "MineWhoseTemplateKeyIsLong";
    RegisterSample(minePool, key);
    const auto enemy = AddEnemy({0, 0});
    auto mineRow = Row(306, AttackPattern::Mine);
    // A blast radius of 5 lets children that come to rest away from the centre still reach the
    // enemy that stands there.
    mineRow.AreaRadius = 5;
    mineRow.ProjectilePrefabAddressable = key;
    mineRow.AreaEffectAddressable = "AnAreaEffectWhoseKeyIsLong";
    auto mineContext = Context(mineRow, 1, 1);
    mineContext.ResearchBonus.OnHitSplitCountAdd = 3;
    auto ringRow = Row(206, AttackPattern::ExpandingCircleAoE);
    ringRow.AreaRadius = 2;
    ringRow.TickInterval = 0.5f;
    ringRow.AreaEffectAddressable = "ARingEffectWhoseKeyIsLong";
    // A count of 2 gives the first ring and one extra ring.
    const auto ringContext = Context(ringRow, 2, 1);
    MinePattern minePattern;
    ExpandingAoEService rings(combat, nullptr, &debuffs, &rng, nullptr, nullptr);
    ExpandingCircleAoEPattern ringPattern(&rings);
    // Each play clears the list and records six hits, so room for 16 keeps the recorder from
    // allocating during the count.
    combat.Hits.reserve(16);
    const auto play = [&] {
        combat.Hits.clear();
        // An ASSERT in a lambda returns from the lambda only, so a failed play does not by itself
        // end the test.
        ASSERT_TRUE(minePattern.Execute(mineContext));
        ASSERT_TRUE(ringPattern.Execute(ringContext));
        for (int frame = 0; frame < 120; ++frame)
        {
            mines->Update(Frame);
            rings.Update(Frame);
        }
        ASSERT_TRUE(mines->ActiveMines().empty());
        ASSERT_EQ(rings.ActiveCount(), 0u);
        // The mine and its three children, and each ring once: the enemy stands at their centre, which
        // the first ring's outer hits spare.
        ASSERT_EQ(HitsOn(enemy), 6u);
    };
    // The two rings' records trade places in their pool once, the first ring's keys coming to the record
    // that held the extra ring's.
    play();
    play();

    const auto before = Bench::AllocationCount();
    // Two plays are counted, so that records which change places from one play to the next are met
    // in both arrangements.
    play();
    play();
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
}

TEST_F(SkillObjectTest, AClearAskedForDuringABlastStopsTheWalkAndRemovesEveryMine)
{
    RegisterSample(minePool, "Mine");
    AddEnemy({0, 0});
    MineSpawnData mine;
    mine.Damage.BaseDamage = 100;
    mine.Damage.SkillDamageCoefficient = 1;
    mine.AreaRadius = 1;
    mine.TriggerRadius = 0.5f;
    mine.Lifetime = 10;
    mine.MinePrefabAddressable = "Mine";
    mines->PlaceMine(mine);
    mines->PlaceMine(mine);
    // The clear arrives from inside the service's own Update, while it is still walking its mines.
    // Both mines touch the enemy, so one recorded hit means that the second did not blast after
    // the clear.
    combat.OnHit = [this] { mines->DespawnAll(); };
    mines->Update(Frame);
    EXPECT_EQ(combat.Hits.size(), 1u);
    EXPECT_TRUE(mines->ActiveMines().empty());
}

// A crawling mine's choice over the places that the spawner keeps is the choice of its walk over the
// list, frame after frame while the mines crawl: on ties in every direction with the earliest hidden,
// controlled, fallen or in the air, at the edge of its reach and just past it, with another mine's claim
// on the nearest, in a ring crowd, with none in reach or none at all, and with the nearest's object gone
// after the places were kept and before.
TEST_F(SkillObjectTest, ACrawlingMineChoosesOverKeptPlacesWhatItsWalkOverTheListChooses)
{
    // The cases fill this by position: place, air, hidden, controlled, fallen. So {{0, 1}, false,
    // true} is a hidden enemy on the ground, and fields left out stay false.
    struct Placed
    {
        Vector2 At;
        bool Air = false;
        bool Hidden = false;
        bool Controlled = false;
        bool Fallen = false;
    };
    struct Case
    {
        const char* Name;
        std::vector<Placed> Enemies;
        std::vector<Vector2> Mines;
    };
    // The ties all lie at distance 1, since 0.6² + 0.8² = 1, and the first four are each ruled out
    // by one flag. The edge case sets 3 itself, the reach, beside the nearest float above it and
    // the nearest below.
    std::vector<Case> cases{
        {"ties in every direction, the earliest hidden, controlled, fallen or in the air",
         {{{1, 0}, true},
          {{0, 1}, false, true},
          {{-1, 0}, false, false, true},
          {{0, -1}, false, false, false, true},
          {{0.6f, 0.8f}},
          {{-0.8f, 0.6f}},
          {{0.8f, -0.6f}}},
         {{0, 0}}},
        {"at the edge of the reach and just past it", {{{0, 3.0000002f}}, {{3, 0}}, {{-2.9999998f, 0.0f}}}, {{0, 0}}},
        {"two mines on one point share the nearest by their claims",
         {{{1, 0}}, {{0, 1.5f}}, {{-2, 0}}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"none in reach", {{{5, 0}}, {{0, -4}}}, {{0, 0}}},
        {"none at all", {}, {{0, 0}, {1, 1}}},
    };
    // The seed fixes the engine's numbers, but the standard leaves the distributions' algorithms
    // to each library. The crowd may differ between libraries, which is why the two services are
    // compared with each other and not with listed answers.
    std::minstd_rand random(5);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> away(1.0f, 4.0f);
    std::uniform_int_distribution<int> kind(0, 9);
    Case ring{"a ring crowd", {}, {{0, 0}, {2.5f, 0}, {0, -2.5f}, {-1, 1}, {0.5f, 0.5f}}};
    for (int i = 0; i < 300; ++i)
    {
        const float angle = turn(random);
        const float distance = away(random);
        // Elements in a braced list are evaluated from left to right, so the four draws keep their
        // order. Each flag is set one time in ten, independently of the others, which leaves about
        // 0.9⁴, or 66 percent, of the enemies with none.
        ring.Enemies.push_back({{distance * std::cos(angle), distance * std::sin(angle)},
                                kind(random) == 0,
                                kind(random) == 1,
                                kind(random) == 2,
                                kind(random) == 3});
    }
    cases.push_back(ring);

    // This wraps the same spawner, so both services face the same enemies and differ only in how
    // they look them up.
    SkillTesting::KeepingEnemies keeping(spawner);
    // A pool of its own keeps the second service's mines from taking views from the first's.
    PrefabPoolRegistry<MineFacade> keptPool;
    RegisterSample(minePool, "Mine");
    RegisterSample(keptPool, "Mine");
    // With 100 s of lifetime and delay, no mine blasts during a run. At 1.5 units a second it
    // crawls at most 0.025 a frame, or 0.5 over the 20 frames of a case, and so its distances keep
    // changing.
    const auto crawl = [](Vector2 at) {
        MineSpawnData mine;
        mine.Position = at;
        mine.Lifetime = 100;
        mine.DetonationDelay = 100;
        mine.MoveSpeed = 1.5f;
        mine.AggroRadius = 3;
        mine.TargetInstanceId = -1;
        mine.MinePrefabAddressable = "Mine";
        return mine;
    };
    const auto expectSameChoices = [&](MineService& walking, MineService& kept) {
        // The places are kept anew before both updates, so the second service chooses from where
        // the enemies are in this frame and not from an earlier one.
        keeping.Keep();
        walking.Update(Frame);
        kept.Update(Frame);
        ASSERT_EQ(walking.ActiveMines().size(), kept.ActiveMines().size());
        for (std::size_t i = 0; i < walking.ActiveMines().size(); ++i)
        {
            EXPECT_EQ(walking.ActiveMines()[i]->CurrentTargetInstanceId(),
                      kept.ActiveMines()[i]->CurrentTargetInstanceId())
                << "mine " << i;
            // The positions must be exactly equal: a different choice in an earlier frame would
            // leave a trace here even if the targets agreed again.
            EXPECT_EQ(walking.ActiveMines()[i]->Position(), kept.ActiveMines()[i]->Position()) << "mine " << i;
        }
    };
    std::size_t chosen = 0;
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Both services read this list, so the enemies of the previous case have to go before new
        // ones are added.
        spawner.Enemies.clear();
        for (const auto& placed : test.Enemies)
        {
            const auto enemy = spawner.Add(placed.At, 100000, placed.Air);
            enemy->Model()->IsStealthed.SetValue(placed.Hidden);
            if (placed.Controlled)
                enemy->Model()->Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>());
            enemy->Model()->IsAlive.SetValue(!placed.Fallen);
        }
        MineService walking(minePool, combat, nullptr, nullptr, &debuffs, spawner);
        MineService kept(keptPool, combat, nullptr, nullptr, &debuffs, keeping);
        for (const auto at : test.Mines)
        {
            walking.PlaceMine(crawl(at));
            kept.PlaceMine(crawl(at));
        }
        for (int frame = 0; frame < 20; ++frame)
            expectSameChoices(walking, kept);
        // Counts the mines that end a case with a target; -1 means none. It guards against the two
        // services agreeing merely because neither chooses anything.
        for (const auto& mine : walking.ActiveMines())
            chosen += mine->CurrentTargetInstanceId() >= 0 ? 1 : 0;
        // Both services are emptied before they are destroyed, because the next case takes its
        // mines from the same two pools.
        walking.DespawnAll();
        kept.DespawnAll();
        walking.Update(Frame);
        kept.Update(Frame);
    }
    // The ties, edge, claims and ring cases hold 1, 1, 4 and 5 mines, so at most 11 can have a
    // target; the other two cases offer nothing within reach.
    EXPECT_GE(chosen, 9u) << "the crowded cases find targets";

    // The nearest enemy's object goes after the places were kept, then with its place kept as not a
    // number: either way both choose the next one.
    spawner.Enemies.clear();
    const auto nearest = AddEnemy({0.5f, 0});
    const auto next = AddEnemy({0, 1});
    MineService walking(minePool, combat, nullptr, nullptr, &debuffs, spawner);
    MineService kept(keptPool, combat, nullptr, nullptr, &debuffs, keeping);
    walking.PlaceMine(crawl({0, 0}));
    kept.PlaceMine(crawl({0, 0}));
    // These steps are written out because expectSameChoices would keep the places after the object
    // is gone. Here they are kept while it still exists, and the update meets a place whose enemy
    // has vanished.
    keeping.Keep();
    nearest->Owner().Destroy();
    Engine::SceneManager::Current().DestroyDoomed();
    walking.Update(Frame);
    kept.Update(Frame);
    EXPECT_EQ(walking.ActiveMines()[0]->CurrentTargetInstanceId(), next->InstanceId());
    EXPECT_EQ(kept.ActiveMines()[0]->CurrentTargetInstanceId(), next->InstanceId());
    // This call keeps the places again, now with the nearest enemy's object already destroyed,
    // which is the second of the two orders.
    expectSameChoices(walking, kept);
    EXPECT_EQ(kept.ActiveMines()[0]->CurrentTargetInstanceId(), next->InstanceId());
    // Its target falls with no one else within reach: both let it go.
    const auto beyond = AddEnemy({0, -3.5f});
    next->Model()->IsAlive.SetValue(false);
    expectSameChoices(walking, kept);
    EXPECT_EQ(kept.ActiveMines()[0]->CurrentTargetInstanceId(), -1);
    // And it takes the one beyond once that one comes within reach.
    MoveEnemy(beyond, {0, -1});
    expectSameChoices(walking, kept);
    EXPECT_EQ(kept.ActiveMines()[0]->CurrentTargetInstanceId(), beyond->InstanceId());
}

TEST_F(SkillObjectTest, AZoneTicksOnItsIntervalAndEndsBeforeItsLastTick)
{
    RegisterSample(zonePool, "Zone");
    const auto enemy = AddEnemy({0, 0});
    GroundZoneSpawnData zone;
    zone.DamagePerTick.BaseDamage = 10;
    zone.DamagePerTick.SkillDamageCoefficient = 1;
    zone.AreaRadius = 1;
    zone.TickInterval = 0.5f;
    zone.Duration = 2;
    zone.ZonePrefabAddressable = "Zone";
    zone.EffectDebuffType = DebuffType::Slow;
    // A chance of 1 applies the slow on each tick, so the debuffs can be counted against the
    // ticks.
    zone.EffectChance = 1;
    zones->CreateZone(zone);
    std::vector<int> ticks;
    for (int frame = 1; frame <= 8; ++frame)
    {
        const auto before = HitsOn(enemy);
        // Quarter seconds are exact in binary, so the sums reach 0.5 and 2 without rounding and
        // the frame of each tick is certain.
        zones->Update(0.25f);
        if (HitsOn(enemy) > before)
            ticks.push_back(frame);
    }
    // Frames 2, 4 and 6 are 0.5, 1 and 1.5 s. A fourth tick would fall due at 2 s, the moment the
    // duration runs out, and the end comes first.
    EXPECT_EQ(ticks, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(debuffs.CountOf(DebuffType::Slow), 3u);
    EXPECT_TRUE(zones->ActiveZones().empty());
}

TEST_F(SkillObjectTest, ARingSparesWhatTheInnerRingCoversAndExtraRingsFollowLater)
{
    ExpandingAoEService rings(combat, nullptr, &debuffs, &rng, nullptr, nullptr);
    ExpandingCircleAoEPattern pattern(&rings);
    auto row = Row(206, AttackPattern::ExpandingCircleAoE);
    row.AreaRadius = 4;
    row.TickInterval = 1;
    const auto inner = AddEnemy({0.5f, 0});
    const auto outer = AddEnemy({3.5f, 0});
    ASSERT_TRUE(pattern.Execute(Context(row, 1, 4)));
    // 70 frames, about 1.17 s, outlast the expansion of 1 s. The inner enemy at 0.5 is passed
    // early and must not be struck again when the ring reaches the outer one at 3.5.
    for (int frame = 0; frame < 70; ++frame)
        rings.Update(Frame);
    EXPECT_EQ(HitsOn(inner), 1u);
    EXPECT_EQ(HitsOn(outer), 1u);
    EXPECT_EQ(rings.ActiveCount(), 0u);

    // Extra rings strike their whole circle once, 0.9 and 1.2 expansion times after the first.
    combat.Hits.clear();
    ASSERT_TRUE(pattern.Execute(Context(row, 3, 4)));
    // The checks come after 57, 66 and 84 frames, that is 0.95, 1.1 and 1.4 s. One extra ring must
    // strike between the first two and the other between the last two.
    for (int frame = 0; frame < 57; ++frame)
        rings.Update(Frame);
    EXPECT_EQ(HitsOn(inner), 1u);
    for (int frame = 0; frame < 9; ++frame)
        rings.Update(Frame);
    EXPECT_EQ(HitsOn(inner), 2u);
    for (int frame = 0; frame < 18; ++frame)
        rings.Update(Frame);
    EXPECT_EQ(HitsOn(inner), 3u);
    EXPECT_EQ(HitsOn(outer), 3u);
}

TEST_F(SkillObjectTest, IciclesBurstInAnEvenRingAndASplitFansItsPieces)
{
    struct Case
    {
        std::int32_t Damage;
        float Multiplier;
        std::int32_t Expected;
    };
    // 10 times 0.25 is 2.5 and comes out as 2. A multiplier of 0 leaves the damage as it is, no
    // damage stays none, and 1 times 0.1 is raised to 1, so that a weak icicle still hurts.
    for (const auto& [damage, multiplier, expected] :
         {Case{10, 0.25f, 2}, Case{10, 0, 10}, Case{0, 1, 0}, Case{1, 0.1f, 1}})
        EXPECT_EQ(IcicleSpawnData::CalculateDamage(damage, multiplier), expected);

    PrefabPoolRegistry<IcicleFacade> pool;
    RegisterSample(pool, std::string(IcicleProjectileService::PrefabKey));
    IcicleProjectileService icicles(pool, combat, nullptr);
    SnowballSpawnData ball;
    ball.SpawnIcicles = true;
    ball.IcicleCount = 4;
    ball.IcicleSpeed = 5;
    ball.IcicleLifetime = 1;
    ball.IcicleDamageMultiplier = 1;
    ball.IcicleSplitEnabled = true;
    ball.IcicleSplitCount = 3;
    ball.IcicleSplitSpreadDeg = 60;
    ball.IcicleSplitScaleMultiplier = 0.5f;
    ball.IcicleSplitDamageMultiplier = 0.5f;
    IcicleBurstSpawner::TrySpawn({0, 0}, 0.5f, 10, ball, &icicles);
    ASSERT_EQ(icicles.ActiveCount(), 4);

    // Four icicles lie 90 degrees apart, and the one along +x meets this enemy. At 5 units a
    // second it needs about 0.6 s, less than its lifetime of 1 s.
    const auto enemy = AddEnemy({3, 0});
    // The loop stops at the first hit, so the pieces are counted right after the split, before
    // their own flight can change the number.
    for (int frame = 0; frame < 60 && combat.Hits.empty(); ++frame)
        icicles.Update(Frame);
    EXPECT_EQ(HitsOn(enemy), 1u);
    // The icicle along +x broke into three; the other three fly on.
    EXPECT_EQ(icicles.ActiveCount(), 6);
}

TEST_F(SkillObjectTest, ASnowballGrowsAsItRollsAndBurstsAtItsDistanceOrOnContact)
{
    // The scale of 3 is held to the maximum of 2, so the damage is 10 times 2. On the next line,
    // 0.5 is raised to the initial scale of 1, and the damage stays 10.
    EXPECT_EQ(SnowballSpawnData::CalculateDamage(10, 3, 1, 2), 20);
    EXPECT_EQ(SnowballSpawnData::CalculateDamage(10, 0.5f, 1, 2), 10);
    // Halfway through the distance, 5 of 10, the scale is halfway from 1 to 3: 1 + 2 × 0.5 = 2.
    EXPECT_FLOAT_EQ(SnowballSpawnData::CalculateScale(1, 3, 5, 10, 1), 2);

    PrefabPoolRegistry<SnowballRollingFacade> pool;
    RegisterSample(pool, "Ball");
    GameSessionModel session{PlayerConfig{.MaxHp = 100}};
    SnowballProjectileService balls(pool, combat, &debuffs, nullptr, nullptr, nullptr, &session);
    SnowballSpawnData ball;
    ball.Direction = {1, 0};
    ball.Speed = 5;
    // With no distance to roll, the ball must end in its first update. No enemy has been added
    // yet, so its burst hits nothing.
    ball.MaxDistance = 0;
    ball.BaseDamage = 10;
    ball.InitialScale = 1;
    ball.MaxScale = 2;
    ball.ExplosionRadius = 1;
    ball.SlowDuration = 1;
    ball.PrefabAddressable = "Ball";
    balls.Spawn(ball);
    balls.Update(Frame);
    EXPECT_EQ(balls.ActiveCount(), 0);
    EXPECT_TRUE(combat.Hits.empty());

    const auto enemy = AddEnemy({3, 0});
    ball.MaxDistance = 10;
    balls.Spawn(ball);
    // Within this one second, at 5 units a second, the ball rolls at most 5 of its 10 units. It
    // can therefore end here only by touching the enemy, not by its distance.
    for (int frame = 0; frame < 60 && balls.ActiveCount() > 0; ++frame)
        balls.Update(Frame);
    EXPECT_EQ(balls.ActiveCount(), 0);
    EXPECT_EQ(HitsOn(enemy), 1u);
    EXPECT_EQ(debuffs.CountOf(DebuffType::Slow), 1u);
}

TEST_F(SkillObjectTest, AStormStrikesOnItsPeriodAndGivesManaForAKill)
{
    PrefabPoolRegistry<PsionicStormFacade> pool;
    RegisterSample(pool, std::string(PsionicStormService::PrefabKey));
    Testing::MessageLog broker;
    // Recording starts before the storm exists, so the message of the kill cannot be missed.
    const auto& mana = broker.Record<PsionicStormKillManaMessage>();
    PsionicStormService storms(pool, combat, &debuffs, nullptr, broker, rng);
    const auto enemy = AddEnemy({0, 0}, 15);
    storms.Spawn({.Origin = {0, 0},
                  .Damage = 1,
                  .Duration = 1,
                  .Period = 0.5f,
                  .Radius = 1,
                  .ManaGainPerKill = 5,
                  .AttackerElement = std::nullopt,
                  .DamageTextColor = std::nullopt,
                  .SourceUnitConfigId = 101});
    std::vector<int> strikes;
    for (int frame = 1; frame <= 4; ++frame)
    {
        const auto before = combat.Hits.size();
        storms.Update(0.25f);
        if (combat.Hits.size() > before)
            strikes.push_back(frame);
    }
    // Frames 1 and 3 are 0.25 and 0.75 s: the first strike comes with the first update and the
    // next a period of 0.5 s later. At 1 s the duration is over and no third one follows.
    EXPECT_EQ(strikes, (std::vector<int>{1, 3}));
    EXPECT_EQ(storms.ActiveCount(), 0);
    EXPECT_FALSE(enemy->IsAlive());
    // Two strikes but one kill, so the mana is given once, with the id of the unit that cast the
    // storm.
    ASSERT_EQ(mana.size(), 1u);
    EXPECT_EQ(mana[0].UnitConfigId, 101);
    EXPECT_EQ(mana[0].ManaAmount, 5);
}

TEST_F(SkillObjectTest, AShurikenHitsAnEnemyOnEachEntryAndStaysInsideTheArena)
{
    PrefabPoolRegistry<ProjectileFacade> pool;
    RegisterSample(pool, std::string(SpinningShurikenService::PrefabKey));
    // The hit radius is set on the registered template before anything is spawned from the pool.
    sample->GetComponent<ProjectileFacade>()->SetHitGeometry({.Radius = 0.5f});
    SpinningShurikenService shurikens(pool, combat, nullptr, &board, nullptr, nullptr, nullptr);
    const auto enemy = AddEnemy({2, 0});
    shurikens.Spawn({0, 0}, {1, 0}, 2, 20, 10, 0, false, false);
    for (int frame = 0; frame < 60; ++frame)
        shurikens.Update(Frame);
    // The shuriken overlaps the enemy for several frames, yet this counts once: a new hit needs it
    // to leave and come in again.
    EXPECT_EQ(HitsOn(enemy), 1u);
    // Out to the rim 12 away and back through the enemy.
    for (int frame = 0; frame < 600; ++frame)
        shurikens.Update(Frame);
    // A lower bound, because the number of passes in these ten seconds is not what is tested.
    EXPECT_GE(HitsOn(enemy), 2u);
    shurikens.DespawnAll();
    EXPECT_EQ(shurikens.ActiveCount(), 0);
}

TEST_F(SkillObjectTest, ARocketAtItsOwnPointExplodesAtOnceAndAGiantHitsOnItsInterval)
{
    RocketMissileService rockets(combat, &debuffs, rng, nullptr, nullptr, nullptr, &spawner, nullptr);
    const auto enemy = AddEnemy({0, 0});
    RocketMissileSpawnData rocket;
    rocket.Speed = 4;
    rocket.Damage = 10;
    rocket.ExplosionRadius = 1;
    rocket.Element = ElementType::Fire;
    rocket.RelicMultiplier = 1;
    // Spawn and impact position are both left at their default, so there is no way to fly. The
    // explosion happens within Launch, without any Update.
    rockets.Launch(rocket);
    EXPECT_EQ(HitsOn(enemy), 1u);
    EXPECT_EQ(rockets.ActiveCount(), 0);

    rocket.ImpactPosition = {0, 2};
    MoveEnemy(enemy, {0, 2});
    rockets.Launch(rocket);
    // 2 units at a speed of 4 take about half a second, well within the 60 frames.
    for (int frame = 0; frame < 60 && rockets.ActiveCount() > 0; ++frame)
        rockets.Update(Frame);
    EXPECT_EQ(HitsOn(enemy), 2u);

    // The enemy is 1 away from the giant's start, inside the contact radius of 1.5, and the slow
    // giant moves towards it. Contact therefore lasts through the whole run, and only the interval
    // spaces the hits.
    MoveEnemy(enemy, {0, 5});
    rockets.LaunchGiant({.SpawnPosition = {0, 4},
                         .Direction = {0, 2},
                         .Speed = 0.5f,
                         .Lifetime = 4,
                         .ContactRadius = 1.5f,
                         .TickInterval = 0.5f,
                         .TickDamage = 5,
                         .Element = ElementType::Fire,
                         .RelicMultiplier = 1});
    for (int frame = 0; frame < 72; ++frame)
        rockets.Update(Frame);
    // Entry, then about 0.5 s and 1.0 s later.
    EXPECT_EQ(HitsOn(enemy), 5u);
    rockets.DespawnAll();
    EXPECT_EQ(rockets.ActiveGiantCount(), 0);
}

TEST_F(SkillObjectTest, SplitRocketsDashOneAfterAnotherAndChooseAgainWhenTheirTargetsViewHoldsAnotherEnemy)
{
    RocketMissileService rockets(combat, &debuffs, rng, nullptr, nullptr, nullptr, &spawner, nullptr);
    RocketMissileSpawnData rocket;
    rocket.Speed = 4;
    rocket.RelicMultiplier = 1;
    rocket.Split = {.Count = 3, .Speed = 2, .LaunchDuration = 0, .TurnRateDeg = 90, .Lifetime = 0.5f};
    // The lambda keeps its own running time between calls, so the argument is the time since the
    // launch and not a length. It must first be called with no updates after Launch.
    auto runTo = [&rockets, elapsed = 0.0f](float until) mutable {
        for (; elapsed < until; elapsed += Frame)
            rockets.Update(Frame);
    };

    // With nothing to chase, each split dashes for its lifetime after 0.3 s, 0.14 s after the one before it
    // (up to 0.05 s later), and ends there.
    rockets.Launch(rocket);
    // The rocket is already at its impact point, so its splits are there as soon as Launch
    // returns.
    EXPECT_EQ(rockets.ActiveSplitCount(), 3);
    // The splits end from about 0.80, 0.94 and 1.08 s on, each up to 0.05 s later. The checks at
    // 0.76, 0.88, 1.02 and 1.2 s lie in the gaps, so the random part cannot change the counts.
    runTo(0.76f);
    EXPECT_EQ(rockets.ActiveSplitCount(), 3);
    runTo(0.88f);
    EXPECT_EQ(rockets.ActiveSplitCount(), 2);
    runTo(1.02f);
    EXPECT_EQ(rockets.ActiveSplitCount(), 1);
    runTo(1.2f);
    EXPECT_EQ(rockets.ActiveSplitCount(), 0);

    // The split aims at the nearest enemy while it hovers; that enemy's view then comes back as another enemy
    // far away, so the split chooses again and dashes into the other.
    const auto near = AddEnemy({1.5f, 0});
    const auto other = AddEnemy({0, -6});
    // At 100000 degrees a second the split can face any direction within one frame, so its turning
    // does not decide whether it arrives.
    rocket.Split = {.Count = 1, .Speed = 2, .TurnRateDeg = 100000, .Lifetime = 3, .Damage = 7};
    rockets.Launch(rocket);
    // 12 frames are 0.2 s, inside the 0.3 s hover: the nearest enemy has been chosen, but the dash
    // has not begun.
    for (int frame = 0; frame < 12; ++frame)
        rockets.Update(Frame);
    // The facade stays the same object while its id changes, as when a pooled view is used again.
    // A split that held on to the view alone would chase it to (0, 30).
    near->SetInstanceId(1000);
    MoveEnemy(near, {0, 30});
    for (int frame = 0; frame < 180 && rockets.ActiveSplitCount() > 0; ++frame)
        rockets.Update(Frame);
    EXPECT_EQ(rockets.ActiveSplitCount(), 0);
    EXPECT_EQ(HitsOn(other), 1u);
    // This looks for hits under the new id of 1000, so it shows that the enemy now in that view
    // was not struck.
    EXPECT_EQ(HitsOn(near), 0u);
}

} // namespace
} // namespace Quellmark
