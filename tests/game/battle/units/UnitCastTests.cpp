// Each unit's cast, with its shipped row, against real enemies on a real board.
#include "game/battle/units/UnitCastTestSupport.h"
#include "game/battle/units/behaviours/DarkPriestBehaviour.h"
#include "game/data/models/VoidlingModel.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using namespace UnitCastTesting;

// Each of the shipped units comes to the board from the player's summon once its skills are held, and
// is refused with the condition toast before; the held skills stay where they are either way.
TEST_F(UnitCastTest, EveryShippedUnitIsSummonedOnceItsSkillsAreHeldAndTakesNone)
{
    auto& inventory = battle.Session.SkillInventory();
    const auto rows = battle.Configs->GetConfigsList<UnitConfig>();
    ASSERT_EQ(rows.size(), 11u);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.Name);
        toasts.Shown.clear();
        std::vector<std::pair<SkillId, std::int32_t>> needs;
        UnitRequirements::ForEachRequirement(
            row, [&](SkillId skill, std::int32_t count) { needs.emplace_back(skill, count); });
        if (!needs.empty())
        {
            units->Summon(row.Id);
            EXPECT_FALSE(units->IsActive(row.Id));
            EXPECT_EQ(toasts.Shown,
                      (std::vector<std::string>{std::string(LocalizationKeys::ToastUnitSummonConditionNotMet)}));
        }
        for (const auto& [skill, count] : needs)
            inventory.UpdateSlot(skill, count, 0, 0);
        units->Summon(row.Id);
        ASSERT_TRUE(units->IsActive(row.Id));
        EXPECT_TRUE(units->TryGetUnitFacade(row.Id));
        for (const auto& [skill, count] : needs)
            EXPECT_EQ(inventory.GetSlot(skill).Count, count) << "counted, not spent";
        EXPECT_EQ(toasts.Shown.size(), needs.empty() ? 0u : 1u);
        units->Dismiss(row.Id);
        for (const auto& [skill, count] : needs)
            inventory.UpdateSlot(skill, 0, 0, 0);
    }
}

// Every unit's cast with its shipped row: the fighting units hurt the enemies that it reaches, through
// the real damage pipeline and skill objects; the others heal, pay, summon or fire a copied skill.
TEST_F(UnitCastTest, EachUnitsCastHasItsEffectOnEnemiesAlliesOrCurrencies)
{
    skillObjects.LiveRockets = &rockets;
    skillObjects.LiveStorms = &storms;
    skillObjects.LiveSnowballs = &snowballs;
    auto& player = battle.Session.Player();
    std::int64_t hpBefore = 0;
    std::int64_t mineralsBefore = 0;
    const std::vector<UnitCast> cases{
        // One flame tick of the whole 3 when the flame has no drawn length; every tick burns for 3 s.
        {"torch", Torch, {{0.5f, 0}, {0, 4}}, {1000, 1000}, {3, 0}, DebuffType::Burn, 3},
        // Five stars of 4 fan out over 60 degrees: the one ahead and the one 15 degrees off are hit.
        {"assassin", Assassin, {{3, 0}, {3, 0.8f}}, {1000, 1000}, {4, 4}},
        // The strike goes to the sturdier enemy.
        {"berserker", Berserker, {{1, 0}, {0, 1}}, {1000, 1500}, {0, 2}},
        // One blow of 6 and its stun.
        {"guardian", Guardian, {{0, 1}}, {1000}, {6}, DebuffType::Stun, 1.2f},
        // The storm strikes for 3 every half second while the enemy stands under it.
        {"voltman", Voltman, {{3, 0}}, {1000}, {-1}},
        // From its post at (-1.7, -1.3) the rocket flies 2.8 at 2 a second to the sturdier enemy and
        // bursts on it and its neighbour; the third stands beyond the rocketman's reach.
        {"rocketman",
         Rocketman,
         {{-1.7f, 1.5f}, {-1.2f, 1.5f}, {2.5f, -1.3f}},
         {1500, 1000, 1000},
         {-1, -1, 0},
         DebuffType::None,
         0,
         2.5f},
        // The snowball rolls into the enemy, bursts and slows it for 2 s.
        {"snowbee", Snowbee, {{-1.2f, 0}}, {1000}, {-1}, DebuffType::Slow, 2},
        // No element leads yet: thunder, whose sixth grade fires once per copy with the keycat's damage.
        {"keycat",
         Keycat,
         {{1.2f, 0}},
         {1000},
         {},
         DebuffType::None,
         0,
         1.5f,
         [this](const ActiveUnit& keycat) {
             ASSERT_EQ(skillShots.Shots.size(), 1u);
             EXPECT_EQ(skillShots.Shots[0].Skill.ToConfigId(), 306);
             EXPECT_FLOAT_EQ(skillShots.Shots[0].Damage, keycat.Stats.BaseDamage);
             EXPECT_FLOAT_EQ(skillShots.Shots[0].Scale, 1);
             EXPECT_EQ(skillShots.Shots[0].Unit, Keycat);
         }},
        // Voidlings appear by the priest.
        {"dark priest",
         DarkPriest,
         {{1.5f, 0}},
         {1000},
         {},
         DebuffType::None,
         0,
         1.5f,
         [this](const ActiveUnit&) { EXPECT_GE(voidSpawns.ActiveCount(), 1); }},
        // 3 % of the bunker's 1,000.
        {"medic",
         Medic,
         {},
         {},
         {},
         DebuffType::None,
         0,
         1.5f,
         [&](const ActiveUnit&) { EXPECT_EQ(player.CurrentHp.Value(), hpBefore + 30); }},
        // Between 5 and 15 minerals, and the next trip has begun.
        {"miner",
         Miner,
         {},
         {},
         {},
         DebuffType::None,
         0,
         1.5f,
         [&](const ActiveUnit& miner) {
             const auto paid = player.Mineral.Value() - mineralsBefore;
             EXPECT_GE(paid, 5);
             EXPECT_LE(paid, 15);
             EXPECT_TRUE(miner.IsMining);
         }},
    };
    for (const auto& cast : cases)
    {
        SCOPED_TRACE(cast.Name);
        battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 100});
        hpBefore = player.CurrentHp.Value();
        auto unit = Summon(cast.UnitId);
        ASSERT_TRUE(unit && unit->Facade);
        mineralsBefore = player.Mineral.Value();
        const auto origin = units->GetSkillOrigin(*unit);
        std::vector<Engine::Handle<EnemyFacade>> enemies;
        for (std::size_t i = 0; i < cast.Offsets.size(); ++i)
            enemies.push_back(Enemy(origin + cast.Offsets[i], cast.Hps[i]));
        CastAndRun(unit, cast.Seconds);
        for (std::size_t i = 0; i < cast.Lost.size(); ++i)
            if (cast.Lost[i] < 0)
                EXPECT_GT(Lost(enemies[i], cast.Hps[i]), 0) << "enemy " << i;
            else
                EXPECT_EQ(Lost(enemies[i], cast.Hps[i]), cast.Lost[i]) << "enemy " << i;
        if (cast.Debuff != DebuffType::None)
        {
            const auto& applied = debuffs.On[enemies[0]->Model().get()];
            const auto found = std::find_if(applied.begin(), applied.end(),
                                            [&](const RecordedDebuffs::Applied& a) { return a.Type == cast.Debuff; });
            ASSERT_NE(found, applied.end());
            EXPECT_FLOAT_EQ(found->Duration, cast.DebuffDuration);
        }
        if (cast.Check)
            cast.Check(*unit);
        units->Dismiss(cast.UnitId);
        DespawnSkillObjects();
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        player.CurrentHp.SetValue(player.MaxHp());
        debuffs.On.clear();
        skillShots.Shots.clear();
    }
}

// The guardian's stunning blow stuns first and shows its number after.
TEST_F(UnitCastTest, TheStunningBlowShowsItsNumberAfterTheStun)
{
    auto guardian = Summon(Guardian);
    ASSERT_TRUE(guardian);
    Enemy(units->GetSkillOrigin(*guardian) + Vector2{0, 1});
    CastAndRun(guardian);
    ASSERT_FALSE(numbers.StunnedBefore.empty());
    EXPECT_TRUE(numbers.StunnedBefore.front());
}

TEST_F(UnitCastTest, TheRocketStormAndSnowballCastsSendTheirSkillObjectsAtTheTarget)
{
    auto rocketman = Summon(Rocketman);
    const auto from = units->ResolveUnitFiringPosition(*rocketman);
    const float range = rocketman->Stats.SkillRange;
    Enemy(from + Vector2{0, range});
    CastAndRun(rocketman);
    ASSERT_EQ(skillObjects.Rockets.size(), 1u);
    const auto& rocket = skillObjects.Rockets[0];
    // The whole range with a top factor of 1.1: 6 x 1.1.
    EXPECT_EQ(rocket.Damage, 7);
    EXPECT_FLOAT_EQ(rocket.Speed, 2);
    EXPECT_FLOAT_EQ(rocket.ExplosionRadius, 2);
    EXPECT_FLOAT_EQ(rocket.ImpactPosition.Y, from.Y + range);
    EXPECT_EQ(rocket.Split.Count, 0);
    units->Dismiss(Rocketman);
    battle.Spawner->DespawnAll();
    battle.Spawner->Update(0);

    auto voltman = Summon(Voltman);
    const auto struck = Enemy(units->ResolveUnitFiringPosition(*voltman) + Vector2{3, 0});
    CastAndRun(voltman);
    ASSERT_EQ(skillObjects.Storms.size(), 1u);
    const auto& storm = skillObjects.Storms[0];
    EXPECT_FLOAT_EQ(storm.Origin.X, struck->Position().X);
    EXPECT_EQ(storm.Damage, 3);
    EXPECT_FLOAT_EQ(storm.Duration, 3);
    EXPECT_FLOAT_EQ(storm.Period, 0.5f);
    EXPECT_FLOAT_EQ(storm.Radius, 1.5f);
    EXPECT_FALSE(storm.ApplyElectrocute);
    EXPECT_FLOAT_EQ(storm.StormGrowthMaxScale, 1);
    EXPECT_EQ(storm.ManaGainPerKill, 0);
    units->Dismiss(Voltman);
    battle.Spawner->DespawnAll();
    battle.Spawner->Update(0);

    auto snowbee = Summon(Snowbee);
    Enemy(units->ResolveUnitFiringPosition(*snowbee) + Vector2{-0.6f, 0});
    CastAndRun(snowbee);
    ASSERT_EQ(skillObjects.Snowballs.size(), 1u);
    const auto& ball = skillObjects.Snowballs[0];
    EXPECT_NEAR(ball.Direction.X, -1, 1e-5f);
    EXPECT_EQ(ball.BaseDamage, 3);
    EXPECT_FLOAT_EQ(ball.MaxDistance, snowbee->Stats.SkillRange);
    EXPECT_FLOAT_EQ(ball.ExplosionRadius, 2);
    EXPECT_FLOAT_EQ(ball.SlowDuration, 2);
    EXPECT_FLOAT_EQ(ball.SlowRatio, 0.3f);
    EXPECT_EQ(ball.PrefabAddressable, "Prefabs/VFX/VFX_Snowman_Snow");
    EXPECT_FALSE(ball.SpawnIcicles);
}

TEST_F(UnitCastTest, EveryUnitIsSummonedGathersItsManaAndCasts)
{
    struct Case
    {
        const char* Name;
        std::int32_t UnitId;
        // What the cast leaves behind, with the one enemy standing between the unit and the bunker.
        std::function<bool(const Engine::Handle<EnemyFacade>&)> Cast;
    };
    const auto hurt = [](const Engine::Handle<EnemyFacade>& enemy) { return Lost(enemy, 100000) > 0; };
    std::int64_t bunkerHp = 0;
    std::int64_t minerals = 0;
    const std::vector<Case> cases{
        {"torch", Torch, hurt},
        {"assassin", Assassin, hurt},
        {"miner", Miner, [&](const auto&) { return battle.Session.Player().Mineral.Value() > minerals; }},
        {"snowbee", Snowbee, [&](const auto&) { return !skillObjects.Snowballs.empty(); }},
        {"medic", Medic, [&](const auto&) { return battle.Session.Player().CurrentHp.Value() > bunkerHp; }},
        {"dark priest", DarkPriest, [&](const auto&) { return voidSpawns.Spawned > 0; }},
        {"berserker", Berserker, hurt},
        {"guardian", Guardian, hurt},
        {"voltman", Voltman, [&](const auto&) { return !skillObjects.Storms.empty(); }},
        {"rocketman", Rocketman, [&](const auto&) { return !skillObjects.Rockets.empty(); }},
        {"keycat", Keycat, [&](const auto&) { return !skillShots.Shots.empty(); }},
    };
    ASSERT_EQ(cases.size(), battle.Configs->GetConfigsList<UnitConfig>().size()) << "every shipped unit is here";
    battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 100});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        bunkerHp = battle.Session.Player().CurrentHp.Value();
        minerals = battle.Session.Player().Mineral.Value();
        auto unit = Summon(c.UnitId);
        ASSERT_TRUE(unit && unit->Facade);
        EXPECT_FLOAT_EQ(unit->CurrentMana, 0);
        const auto between = (units->ResolveUnitFiringPosition(*unit) + battle.Board.PlayerPosition()) * 0.5f;
        const auto enemy = Enemy(between, 100000);

        // From empty to full at its own rate, then the cast empties the bar and starts the lock.
        const float fill = unit->Stats.ManaAmount / unit->Stats.ManaRecoveryRate;
        float elapsed = 0;
        float fullest = 0;
        while (unit->ManaLockRemaining <= 0 && elapsed < fill + 1)
        {
            fullest = std::max(fullest, unit->CurrentMana);
            Run(1.0f / 30.0f);
            elapsed += 1.0f / 30.0f;
        }
        ASSERT_GT(unit->ManaLockRemaining, 0) << "it has not cast within " << elapsed << " s";
        EXPECT_NEAR(elapsed, fill, 0.1f);
        EXPECT_GT(fullest, unit->Stats.ManaAmount * 0.9f);
        EXPECT_FLOAT_EQ(unit->CurrentMana, 0);
        EXPECT_FLOAT_EQ(unit->ManaLockRemaining, unit->Stats.ManaLockDuration);
        // The keycat taps its key instead of attacking (these views have no animator to show the tap).
        if (c.UnitId == Keycat)
            EXPECT_EQ(unit->Facade->ReplayAttackSeq(), 0);
        else
            EXPECT_GE(unit->Facade->ReplayAttackSeq(), 1);
        // The view turns toward the enemy; a stationed unit's skill range reaches from the bunker.
        const auto aim = (enemy->Position() - units->ResolveUnitFiringPosition(*unit)).Normalized();
        EXPECT_NEAR(unit->Facade->AttackDirection().X, aim.X, 1e-4f);
        EXPECT_NEAR(unit->Facade->AttackDirection().Y, aim.Y, 1e-4f);

        Run(1.5f, unit.get());
        EXPECT_TRUE(c.Cast(enemy)) << "its cast has no effect";
        units->Dismiss(c.UnitId);
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
    }
}

TEST_F(UnitCastTest, AStationedUnitsModeReachesFromTheBunkerAndItsPlainAimFromItsView)
{
    auto voltman = Summon(Voltman);
    const auto view = units->ResolveUnitFiringPosition(*voltman);
    const auto bunker = battle.Board.PlayerPosition();
    ASSERT_GT((view - bunker).Length(), 0.5f);
    // Just inside the range from the view, on the far side from the bunker: beyond it from there.
    const float reach = voltman->Stats.SkillRange - 0.2f;
    ASSERT_GT((view - bunker).Length() + reach, voltman->Stats.SkillRange);
    Enemy(view + (view - bunker).Normalized() * reach);
    voltman->CurrentMana = voltman->Stats.ManaAmount;
    Run(0.2f);
    EXPECT_FLOAT_EQ(voltman->ManaLockRemaining, 0) << "the densest pick looks from the bunker";
    EXPECT_GE(voltman->CurrentMana, voltman->Stats.ManaAmount) << "the full bar waits";
    voltman->Config.TargetingMode = UnitTargetingMode::None;
    Run(1.0f / 30.0f);
    EXPECT_GT(voltman->ManaLockRemaining, 0) << "the nearest pick looks from the view";
    EXPECT_EQ(skillObjects.Storms.size(), 1u);
}

TEST_F(UnitCastTest, EachTargetingModePicksByItsOwnRule)
{
    auto rocketman = Summon(Rocketman);
    const auto view = units->ResolveUnitFiringPosition(*rocketman);
    const auto bunker = battle.Board.PlayerPosition();
    const auto away = (view - bunker).Normalized();
    // In reach of the view: one beside it, the sturdiest, and one halfway to the bunker.
    const auto beside = Enemy(view + Vector2{-away.Y, away.X} * 0.5f);
    const auto sturdy = Enemy(view + away * 1.0f, 5000);
    const auto halfway = Enemy((view + bunker) * 0.5f);
    // A crowd of four on the bunker's far side, in its reach of 4 but out of the view's.
    const auto crowd = bunker - away * 2.5f;
    for (const auto offset : {Vector2{0, 0}, Vector2{0.3f, 0}, Vector2{0, 0.3f}, Vector2{0.3f, 0.3f}})
        Enemy(crowd + offset);
    ASSERT_GT((crowd - view).Length(), 4);
    const float range = rocketman->Stats.SkillRange;

    EXPECT_EQ(units->SelectTargetByMode(*rocketman, UnitTargetingMode::BunkerNearest, range), halfway);
    const auto densest = units->SelectTargetByMode(*rocketman, UnitTargetingMode::Densest, range);
    ASSERT_TRUE(densest);
    EXPECT_LT((densest->Position() - crowd).Length(), 0.5f) << "one of the crowd";
    EXPECT_EQ(units->SelectTargetByMode(*rocketman, UnitTargetingMode::HighestMaxHp, range), sturdy);
    EXPECT_FALSE(units->SelectTargetByMode(*rocketman, UnitTargetingMode::None, range));
    EXPECT_EQ(units->ResolveTargetingMode(*rocketman), UnitTargetingMode::HighestMaxHp) << "its row's mode";
    EXPECT_EQ(units->SelectHighestHpSkillTarget(*rocketman), sturdy);
    EXPECT_FLOAT_EQ(units->ResolveAimPoint(*rocketman, beside).X, beside->Position().X);
    EXPECT_FLOAT_EQ(units->ResolveAimPoint(*rocketman, {}).X, view.X) << "no target: its own place";
}

// An assassin whose matched weapon asks for the densest centre aims at the mean place of the target
// and those within 1.5 of it, the sum of their places divided by their number.
TEST_F(UnitCastTest, TheDensestCentreAimIsTheMeanPlaceOfTheTargetsCluster)
{
    auto assassin = Summon(Assassin);
    matchedWeapons.Register(Assassin, {.WeaponId = 1, .EffectKeys = {}, .Values = {}, .UsesDensestCenter = true});
    matchedWeapons.SetActive(Assassin, true);
    ASSERT_EQ(units->ResolveTargetingMode(*assassin), UnitTargetingMode::DensestCenter);
    const auto target = Enemy({2.0f, 1.0f});
    Enemy({2.0f, 1.3f});
    Enemy({2.15f, 1.1f});
    Enemy({4.0f, 1.0f});
    const Vector2 sum = Vector2{2.0f, 1.0f} + Vector2{2.0f, 1.3f} + Vector2{2.15f, 1.1f};
    EXPECT_EQ(units->ResolveAimPoint(*assassin, target), sum / 3.0f) << "the one 2 away is not of the cluster";
}

TEST_F(UnitCastTest, APercentOfCurrentHealthHitsAtLeastOneAndHarderOnABoundEnemy)
{
    struct Case
    {
        float Ratio;
        std::int64_t Hp;
        bool Stunned;
        float Bound;
        std::int64_t Lost;
    };
    auto unit = Summon(Berserker);
    const auto at = units->GetSkillOrigin(*unit) + Vector2{1, 0};
    for (const auto& c :
         {Case{0.001f, 100, false, 1.5f, 1}, Case{0.001f, 100, true, 1.5f, 2}, Case{0.1f, 1000, true, 1, 100},
          Case{0.25f, 1000, false, 2, 250}, Case{0.25f, 1000, true, 2, 500},
          // Halves round to the even number: a tenth of 25, and 15 bound at 1.1.
          Case{0.1f, 25, false, 1, 2}, Case{0.5f, 30, true, 1.1f, 16}})
    {
        SCOPED_TRACE(testing::Message() << c.Ratio << " of " << c.Hp << (c.Stunned ? ", stunned" : ""));
        const auto enemy = Enemy(at, c.Hp);
        if (c.Stunned)
        {
            auto stun = std::make_shared<DebuffInstance>();
            stun->Type = DebuffType::Stun;
            stun->RemainingDuration = 5;
            enemy->Model()->Debuffs.Set(DebuffType::Stun, stun);
        }
        auto stats = unit->Stats;
        stats.BoundDamageTakenMultiplier = c.Bound;
        units->ApplyPercentCurrentHpDamage(stats, enemy, c.Ratio, std::nullopt, Berserker);
        EXPECT_EQ(Lost(enemy, c.Hp), c.Lost);
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
    }
}

TEST_F(UnitCastTest, ASkillConsumingCastWaitsWithAFullBarForASkillToConsume)
{
    auto unit = Summon(Voltman);
    unit->Config.SkillType = UnitSkillType::SkillConsumeExplosion;
    const auto enemy = Enemy(units->GetSkillOrigin(*unit) + Vector2{1, 0});
    unit->CurrentMana = unit->Stats.ManaAmount;
    Run(0.2f);
    EXPECT_FLOAT_EQ(unit->ManaLockRemaining, 0) << "nothing to consume";
    EXPECT_GE(unit->CurrentMana, unit->Stats.ManaAmount);
    EXPECT_EQ(Lost(enemy), 0);
    auto& inventory = battle.Session.SkillInventory();
    const auto skill = SkillId::FromConfigId(101);
    inventory.UpdateSlot(skill, 2, 0, 0);
    Run(1.0f / 30.0f);
    EXPECT_GT(unit->ManaLockRemaining, 0);
    EXPECT_EQ(inventory.GetSlot(skill).Count, 1) << "one skill consumed";
    EXPECT_EQ(unit->PermanentStacks, 1);
    EXPECT_GT(Lost(enemy), 0);
    inventory.UpdateSlot(skill, 0, 0, 0);
}

// The split and giant rockets take their share of the main damage in single precision, as the row's
// factor holds it: a tenth of 25 and three tenths of 15 are halves there and round to the even number.
TEST_F(UnitCastTest, TheSplitAndGiantRocketsShareTheMainDamageInSinglePrecision)
{
    auto rocketman = Summon(Rocketman);
    rocketman->Stats.UnlockedSubSkills =
        std::make_shared<const EffectiveUnitStats::SubSkillSet>(EffectiveUnitStats::SubSkillSet{
            UnitSubSkillIds::RocketmanLv3SplitMissile, UnitSubSkillIds::RocketmanLv9SplitExplosion,
            UnitSubSkillIds::RocketmanLv12GiantMissile});
    ::Testing::FixedRng sure;
    sure.IntValue = 0;
    RocketmanBehaviour behaviour(*units, {.Rng = sure, .Board = battle.Board});
    behaviour.SetRocketMissileService(&skillObjects);

    const auto split = behaviour.ResolveSplit(*rocketman, 25);
    EXPECT_EQ(split.Damage, 2);
    EXPECT_EQ(split.ExplosionDamage, 2);

    // No reach to grow with: the main damage is the base damage.
    rocketman->Stats.BaseDamage = 15;
    rocketman->Stats.SkillRange = 0;
    const auto target = Enemy(units->ResolveUnitFiringPosition(*rocketman) + Vector2{0, 2});
    ASSERT_TRUE(behaviour.TryLaunchGiantMissile(*rocketman, target));
    ASSERT_EQ(skillObjects.Giants.size(), 1u);
    EXPECT_EQ(skillObjects.Giants[0].TickDamage, 4);
}

TEST(RocketmanBehaviour, TheRocketHitsHarderTheFartherItFliesUpToItsRange)
{
    struct Case
    {
        float Distance, Range, Top, Factor;
    };
    for (const auto& c : {Case{5, 10, 3, 2}, Case{10, 10, 3, 3}, Case{15, 10, 3, 3}, Case{0, 10, 3, 1},
                          Case{10, 10, 0.5f, 2}, Case{5, 0, 3, 1}})
        EXPECT_FLOAT_EQ(RocketmanBehaviour::ResolveDistanceMultiplier(c.Distance, c.Range, c.Top), c.Factor)
            << c.Distance << " of " << c.Range;
}

// Enemy views are pooled. When a delayed cast's target dies and its view passes to a newcomer before
// the effect lands, the cast treats the target as the dead one it is: the rocketman picks the sturdiest
// enemy again, and the berserker's strike finds the sturdiest by itself; neither lands on the newcomer.
TEST_F(UnitCastTest, ADelayedCastWhoseTargetsViewPassedToAnotherEnemyTreatsTheTargetAsDead)
{
    struct Case
    {
        const char* Name;
        std::int32_t UnitId;
        bool DoubleCast;
        // How long after the cast the target's view passes on, and how long the board runs then.
        float Recycle;
        float After;
    };
    for (const auto& c :
         {Case{"rocketman", Rocketman, false, 0.1f, 0.6f}, Case{"rocketman's second cast", Rocketman, true, 0.4f, 1.0f},
          Case{"berserker", Berserker, false, 0.1f, 0.5f}})
    {
        SCOPED_TRACE(c.Name);
        if (c.DoubleCast)
            traits.UnitTraits[{c.UnitId, TraitEffectType::DarkPriestDoubleCast}] = 1;
        auto unit = Summon(c.UnitId);
        ASSERT_TRUE(unit && unit->Facade);
        const bool rocket = c.UnitId == Rocketman;
        const auto from = rocket ? units->ResolveUnitFiringPosition(*unit) : units->GetSkillOrigin(*unit);
        const auto target = Enemy(from + (rocket ? Vector2{0, 3} : Vector2{1, 0}), 3000);
        const auto sturdy = Enemy(from + (rocket ? Vector2{1, 2} : Vector2{0, 1}), 2000);
        CastAndRun(unit, 1.0f / 30.0f);
        Run(c.Recycle - 1.0f / 30.0f, unit.get());
        const auto rocketsBefore = skillObjects.Rockets.size();
        const auto targetLost = Lost(target, 3000);
        battle.Spawner->DespawnEnemy(target);
        const auto newcomer = Enemy(from + (rocket ? Vector2{-1, 2.5f} : Vector2{-1, 0}), 100);
        ASSERT_EQ(newcomer, target) << "the pool hands the same view on";
        ASSERT_NE(newcomer->InstanceId(), 0);
        Run(c.After, unit.get());
        EXPECT_EQ(Lost(newcomer, 100), 0);
        if (rocket)
        {
            ASSERT_EQ(skillObjects.Rockets.size(), rocketsBefore + 1);
            EXPECT_FLOAT_EQ(skillObjects.Rockets.back().ImpactPosition.X, sturdy->Position().X);
            EXPECT_FLOAT_EQ(skillObjects.Rockets.back().ImpactPosition.Y, sturdy->Position().Y);
        }
        else
        {
            EXPECT_EQ(targetLost, 0) << "the strike had not landed yet";
            EXPECT_GT(Lost(sturdy, 2000), 0);
        }
        units->Dismiss(c.UnitId);
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        skillObjects.Rockets.clear();
        traits.UnitTraits.clear();
    }
}

// A dash-strike assassin whose target leaves during the wind-up or the dash, its view passing on to a
// newcomer elsewhere, treats the target as gone: it neither dashes at the newcomer, nor throws at it.
TEST_F(UnitCastTest, ADashWhoseTargetsViewPassedToAnotherEnemyLeavesTheNewcomerAlone)
{
    struct Case
    {
        const char* Name;
        // How long after the cast the target's view passes on.
        float Recycle;
    };
    for (const auto& c : {Case{"during the wind-up", 0.04f}, Case{"during the dash", 0.15f}})
    {
        SCOPED_TRACE(c.Name);
        traits.UnitTraits[{Assassin, TraitEffectType::ZidavaDashStrike}] = 150;
        auto assassin = Summon(Assassin);
        ASSERT_TRUE(assassin && assassin->Facade);
        const auto start = units->ResolveUnitFiringPosition(*assassin);
        const auto target = Enemy(start + Vector2{2, 0}, 3000);
        CastAndRun(assassin, c.Recycle);
        battle.Spawner->DespawnEnemy(target);
        // Above where the dash ends, off its line and out of the fan thrown along it.
        const auto newcomer = Enemy(start + Vector2{3, 2.5f}, 100);
        ASSERT_EQ(newcomer, target) << "the pool hands the same view on";
        Run(0.8f, assassin.get());
        EXPECT_EQ(Lost(newcomer, 100), 0);
        EXPECT_NEAR(assassin->Facade->Position().Y, start.Y, 1e-3f) << "the dash went along its own line";
        units->Dismiss(Assassin);
        projectiles.DespawnAll();
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        traits.UnitTraits.clear();
    }
}

// A run that ends while a fan still winds up, between its stars or in the middle of a dash leaves
// nothing of it for the next run: no star, no cut.
TEST_F(UnitCastTest, StarsAndDashesStillToComeWhenTheRunEndsAreDropped)
{
    struct Case
    {
        const char* Name;
        bool Dash;
        // How long the cast runs before the run ends, and the stars thrown by then.
        float Seconds;
        std::size_t Thrown;
    };
    for (const auto& c : {Case{"winding up", false, 0.1f, 0}, Case{"between the stars", false, 0.25f, 1},
                          Case{"dashing", true, 0.12f, 0}})
    {
        SCOPED_TRACE(c.Name);
        if (c.Dash)
            traits.UnitTraits[{Assassin, TraitEffectType::ZidavaDashStrike}] = 150;
        auto assassin = Summon(Assassin);
        ASSERT_TRUE(assassin && assassin->Facade);
        assassin->Config.ShotIntervalSec = 0.1f;
        const auto target = Enemy(units->GetSkillOrigin(*assassin) + Vector2{2, 0});
        CastAndRun(assassin, c.Seconds);
        const auto thrown = projectiles.ActiveCount() + projectiles.FadingCount();
        ASSERT_EQ(thrown, c.Thrown);
        const auto lost = Lost(target);
        units->StopService();
        units->Update(0);
        units->StartService();
        Run(0.8f);
        EXPECT_EQ(projectiles.ActiveCount() + projectiles.FadingCount(), thrown);
        if (c.Thrown == 0)
            EXPECT_EQ(Lost(target), lost);
        projectiles.DespawnAll();
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        traits.UnitTraits.clear();
    }
}

// With the dash-strike trait the assassin dashes 1 beyond the nearest enemy (at least the trait row's 2),
// cuts every enemy on its path for the trait's share of a star's damage, and then throws its fan.
TEST_F(UnitCastTest, TheDashStrikeLungesBeyondItsTargetCuttingItsPathThenThrowsItsFan)
{
    traits.UnitTraits[{Assassin, TraitEffectType::ZidavaDashStrike}] = 150;
    auto assassin = Summon(Assassin);
    ASSERT_TRUE(assassin && assassin->Facade);
    const auto start = units->ResolveUnitFiringPosition(*assassin);
    const auto target = Enemy(start + Vector2{2, 0});
    const auto beyond = Enemy(start + Vector2{2.6f, 0.2f});
    const auto aside = Enemy(start + Vector2{1, -2.5f});
    CastAndRun(assassin);
    // 150 % of a star's 4 on the path; the target also takes the stars thrown back at it.
    EXPECT_GE(Lost(beyond), 6);
    EXPECT_GE(Lost(target), 6 + 4);
    EXPECT_EQ(Lost(aside), 0);
    const auto end = assassin->Facade->Position();
    EXPECT_NEAR(end.X, start.X + 3, 1e-3f);
    EXPECT_NEAR(end.Y, start.Y, 1e-3f);
}

// Hears which enemies were taken over; every other skill call does nothing.
class ControlledEnemySkills final : public IEnemySkillService
{
public:
    std::vector<Engine::Handle<EnemyFacade>> Controlled;

    void OnEnemySpawned(const Engine::Handle<EnemyFacade>&) override {}
    void OnEnemyDespawned(const Engine::Handle<EnemyFacade>&) override {}
    void OnEnemyMindControlled(const Engine::Handle<EnemyFacade>& enemy) override { Controlled.push_back(enemy); }
    void Update(float) override {}
    void ClearAll() override {}
    std::optional<float> EvadeChanceOverridePercent() const override { return std::nullopt; }
    void SetEvadeChanceOverridePercent(std::optional<float>) override {}
    void CollectActiveEvasionFields(std::vector<EnemyEvasionFieldInfo>*) const override {}
    void CollectActiveShields(std::vector<EnemyShieldInfo>*) const override {}
    bool BreakShield(const Engine::Handle<EnemyFacade>&) override { return false; }
    std::int32_t ForceActivateSkills(const Engine::Handle<EnemyFacade>&) override { return 0; }
    std::int32_t ReplaceSkills(const Engine::Handle<EnemyFacade>&, std::string_view) override { return 0; }
};

TEST_F(UnitCastTest, AMindControlProcTakesOverTheFirstEnemyInRangeAndClaimsItsReward)
{
    ControlledEnemySkills enemySkills;
    units->SetEnemySkillService(&enemySkills);
    auto priest = Summon(DarkPriest);
    const auto far = Enemy(units->GetSkillOrigin(*priest) + Vector2{7, 0});
    const auto near = Enemy(units->GetSkillOrigin(*priest) + Vector2{0, 3});
    std::vector<EnemyDiedMessage> died;
    Engine::LifetimeToken listening;
    battle.Broker.Subscribe<EnemyDiedMessage>(
        {listening, [&](const EnemyDiedMessage& message) { died.push_back(message); }});

    EXPECT_FALSE(units->TryApplyMindControlProc(DarkPriest, 4, 1));
    EXPECT_FALSE(near->Model()->IsRewardClaimed);
    debuffs.AcceptMindControl = true;
    EXPECT_TRUE(units->TryApplyMindControlProc(DarkPriest, 4, 1));
    EXPECT_TRUE(near->Model()->IsRewardClaimed);
    EXPECT_FALSE(far->Model()->IsRewardClaimed);
    // The taken-over enemy's own skills stop.
    ASSERT_EQ(enemySkills.Controlled.size(), 1u);
    EXPECT_EQ(enemySkills.Controlled[0], near);
    ASSERT_EQ(died.size(), 1u);
    EXPECT_FALSE(died[0].IsActualKill);
    listening.End();
}

// The caster's voidling factors are single floats, and so are their products: 25 times 0.1 is a
// half there, which rounds to the even 2 where a wider product would lie above it and give 3.
TEST(DarkPriestVoidlings, TheCastersFactorsTakeTheirProductsInSinglePrecisionAndLeaveAtLeastOne)
{
    struct Case
    {
        std::int32_t Base;
        float Multiplier;
        std::int32_t Expected;
    };
    for (const auto& c : {Case{25, 0.1f, 2}, Case{45, 0.1f, 4}, Case{40, 0.5f, 20}, Case{1000, 0.0f, 1}})
    {
        SCOPED_TRACE(c.Base);
        EffectiveUnitStats caster;
        caster.VoidlingHpMultiplier = c.Multiplier;
        caster.VoidlingDamageMultiplier = c.Multiplier;
        VoidlingStats stats{.MaxHp = c.Base, .MoveSpeed = 1, .AttackSpeed = 1, .AttackRange = 1};
        std::int32_t attackDamage = c.Base;
        DarkPriestBehaviour::ApplyVoidlingCardMultipliers(caster, stats, attackDamage);
        EXPECT_EQ(stats.MaxHp, c.Expected);
        EXPECT_EQ(attackDamage, c.Expected);
    }
}

TEST(AssassinThrowingStars, TheFanWidensByFifteenDegreesASteadyStarAndStopsShortOfAFullCircle)
{
    struct Case
    {
        float Bonus;
        std::int32_t Count;
        float Spread;
    };
    for (const auto& c : {Case{0, 5, 60}, Case{-20, 5, 60}, Case{30, 7, 90}, Case{300, 24, 345}, Case{900, 24, 345}})
    {
        const auto fan = AssassinThrowingStars::ResolveMainFan(c.Bonus);
        EXPECT_EQ(fan.Count, c.Count) << c.Bonus;
        EXPECT_FLOAT_EQ(fan.SpreadDeg, c.Spread) << c.Bonus;
    }
}

// The range query that the casts share leaves mind-controlled enemies alone; the capsule of a dash does not.
TEST_F(UnitCastTest, OnlyTheCapsuleVisitsAMindControlledEnemy)
{
    const auto origin = battle.Board.PlayerPosition();
    const auto free = Enemy(origin + Vector2{1, 0});
    const auto controlled = Enemy(origin + Vector2{2, 0});
    auto control = std::make_shared<DebuffInstance>();
    control->Type = DebuffType::MindControl;
    control->RemainingDuration = 5;
    controlled->Model()->Debuffs.Set(DebuffType::MindControl, control);
    Enemy(origin + Vector2{0, 3});
    std::vector<Engine::Handle<EnemyFacade>> inRange, inCapsule;
    // Exactly at the range counts.
    units->ForEachAliveEnemyInRange(origin, 2, [&](const Engine::Handle<EnemyFacade>& e) { inRange.push_back(e); });
    units->ForEachAliveEnemyInCapsule(origin, origin + Vector2{2, 0}, 0.5f,
                                      [&](const Engine::Handle<EnemyFacade>& e) { inCapsule.push_back(e); });
    EXPECT_EQ(inRange, (std::vector{free}));
    EXPECT_EQ(inCapsule, (std::vector{free, controlled}));
}

TEST(OnscreenEnemyFilter, TheGrownViewHoldsItsLeftAndBottomEdgesButNotItsRightAndTop)
{
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetWindowViewport({0, 0, 540, 960});
    CameraController controller(camera, -1.0f);
    OnscreenEnemyFilter filter(&controller);
    const OnscreenEnemyFilter::EnemyList none;
    filter.Rebuild(none, nullptr);
    const auto view = controller.ComputeViewportWorldRect(OnscreenEnemyFilter::OnscreenMargin);
    const float midX = view.X + view.Width / 2;
    const float midY = view.Y + view.Height / 2;
    EXPECT_TRUE(filter.IsOnscreen({view.X, midY}));
    EXPECT_TRUE(filter.IsOnscreen({midX, view.Y}));
    EXPECT_FALSE(filter.IsOnscreen({view.X + view.Width, midY}));
    EXPECT_FALSE(filter.IsOnscreen({midX, view.Y + view.Height}));
    EXPECT_TRUE(filter.IsOnscreen({view.X + view.Width - 0.01f, midY}));
    // The margin lets a little beyond the camera's own view count.
    EXPECT_TRUE(filter.IsOnscreen({midX, controller.ComputeViewportWorldRect(0).YMax() + 0.4f}));

    OnscreenEnemyFilter blind(nullptr);
    EXPECT_TRUE(blind.IsOnscreen({1e30f, -1e30f})) << "without a camera everything is on screen";
    EXPECT_EQ(&blind.ResolveTargetCandidates(none), &none);
    EXPECT_NE(&filter.ResolveTargetCandidates(none), &none);
}

class OnscreenEnemyFilterTest : public ::Testing::PhysicsTest
{};

// Over the places that the spawner keeps, the filter holds what its reads of each enemy hold, in list
// order: on each edge of the view and just within or beyond it, with a place kept as not a number for
// an enemy whose object is gone, and with an enemy whose object went after its place was kept.
TEST_F(OnscreenEnemyFilterTest, OverKeptPlacesItHoldsWhatItsReadsOfEachEnemyHold)
{
    auto camera = Scenes().MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetWindowViewport({0, 0, 540, 960});
    CameraController controller(camera, -1.0f);
    OnscreenEnemyFilter read(&controller);
    OnscreenEnemyFilter kept(&controller);
    const auto view = controller.ComputeViewportWorldRect(OnscreenEnemyFilter::OnscreenMargin);
    const float midX = view.X + view.Width / 2;
    const float midY = view.Y + view.Height / 2;
    SkillTesting::ListedEnemies listed;
    for (const auto at :
         {Vector2{view.X, midY}, Vector2{midX, view.Y}, Vector2{view.XMax(), midY}, Vector2{midX, view.YMax()},
          Vector2{view.XMax() - 0.01f, midY}, Vector2{midX, midY}, Vector2{std::nextafter(view.X, -1e9f), midY},
          Vector2{midX, view.YMax() - 0.001f}, Vector2{-40, 70}})
        listed.Add(at);
    std::vector<Vector2> places;
    const auto expectSame = [&](std::size_t onscreen) {
        read.Rebuild(listed.Enemies, nullptr);
        kept.Rebuild(listed.Enemies, &places);
        EXPECT_EQ(kept.ResolveTargetCandidates(listed.Enemies), read.ResolveTargetCandidates(listed.Enemies));
        EXPECT_EQ(read.ResolveTargetCandidates(listed.Enemies).size(), onscreen);
    };
    for (const auto& enemy : listed.Enemies)
        places.push_back(enemy->Position());
    expectSame(5);

    listed.Enemies[0]->Owner().Destroy();
    places[0] = {std::numeric_limits<float>::quiet_NaN(), 0.0f};
    listed.Enemies[5]->Owner().Destroy();
    Engine::SceneManager::Current().DestroyDoomed();
    expectSame(3);
}

} // namespace
} // namespace Quellmark
