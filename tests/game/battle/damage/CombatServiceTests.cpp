/*
 * Checks the damage CombatService deals to enemies and to the bunker, one rule per test, with the
 * fakes neutral unless a test changes them. An attack on an enemy goes in as a payload or as a
 * plain number with an optional element, and the tests compare the returned damage with the hit
 * points lost, the logged skill damage and the published messages. Those can differ: a shielded
 * hit returns its full damage while the hit points stay. The fixture wires one service without
 * shield, evasion or modules, and tests add these by setter or by building a second service over
 * the same session.
 */
#include "game/battle/damage/CombatService.h"

#include "framework/services/CommandService.h"
#include "game/battle/stats/CombatDpsTracker.h"
#include "game/battle/support/FixedRng.h"
#include "game/contracts/IDamageProviders.h"
#include "game/contracts/IEnemyCombatQueries.h"
#include "game/contracts/IModuleDamageProvider.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/support/BattleRelics.h"
#include "game/data/support/MessageLog.h"
#include "game/data/types/DamagePayload.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Quellmark {
namespace {

class FixedCritical final : public Contracts::ICriticalProvider
{
public:
    bool Critical = false;
    // The extra damage fraction of a critical; a test that wants a critical without added damage
    // sets it to 0.
    float Extra = 0.5f;

    Contracts::CriticalRoll RollCritical(SkillId, std::int32_t) override { return {Critical, Extra}; }
};

class FakeRelics final : public ::Testing::BattleRelics
{
public:
    std::map<std::int32_t, float> Values;

    float GetDamageMultiplier(ElementType) const override { return 1.0f; }
    // An effect that was not set reads as 0, so a test names just the relics it is about.
    float GetEffectValue(std::int32_t effectId) const override
    {
        const auto found = Values.find(effectId);
        return found == Values.end() ? 0.0f : found->second;
    }
    std::int32_t GetEffectCap(std::int32_t) const override { return 0; }
};

// A shield of a set size on every enemy; absorbs and breaks as the pipeline asks.
class FakeShield final : public Contracts::IEnemyShieldQuery
{
public:
    std::int32_t Remaining = 0;
    std::int32_t Breaks = 0;

    // Returns what gets through, not what was absorbed: with 30 remaining, a hit of 100 returns 70
    // and leaves the shield at 0.
    std::int32_t AbsorbDamage(EnemyModel&, std::int32_t damage) override
    {
        const std::int32_t absorbed = std::min(Remaining, damage);
        Remaining -= absorbed;
        return damage - absorbed;
    }
    bool TryBreakShield(EnemyModel&) override
    {
        // Counts each call, even one that finds no shield left, so a test can tell that the break
        // was asked for at all.
        ++Breaks;
        const bool had = Remaining > 0;
        Remaining = 0;
        return had;
    }
    bool HasShield(EnemyModel&) override { return Remaining > 0; }
};

class FakeEvasion final : public Contracts::IEnemyEvasionQuery
{
public:
    bool Evade = false;

    bool TryEvade(EnemyModel&) override { return Evade; }
};

class FakeModule final : public Contracts::IModuleDamageProvider
{
public:
    float Bypass = 1.0f;
    // Bypass scales hits that skip the player's bonuses, Incoming scales hits on the bunker; at 1
    // both leave the damage as it is.
    float Incoming = 1.0f;

    void NotifyBattleStarted() override {}
    float GetModuleMultiplier(std::int32_t) override { return 0.0f; }
    float GetFinalDamageMultiplier(ElementType, std::int32_t, bool) override { return 1.0f; }
    float GetBypassFinalDamageMultiplier(bool) override { return Bypass; }
    float GetBunkerDamageMultiplier() override { return 1.0f; }
    float GetSupportSkillMultiplier() override { return 1.0f; }
    float GetBunkerIncomingDamageMultiplier(bool) override { return Incoming; }
};

// Filled by designated initializers, which must name the fields in the order declared here. The
// default hit points are far above the hits used, so an enemy survives unless a test lowers Hp.
struct EnemyShape
{
    ElementType Element = ElementType::None;
    bool Boss = false;
    bool Air = false;
    bool Stealth = false;
    bool HardShell = false;
    std::int64_t Hp = 100000;
};

// The 1000 hit points are the starting value from which the bunker test counts down.
PlayerConfig Bunker()
{
    PlayerConfig config;
    config.MaxHp = 1000;
    return config;
}

class CombatServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tracker is static and outlives the fixture, so damage logged by an earlier test
        // would otherwise be added to this one's totals.
        CombatDpsTracker::Reset();
        // Variance is a percentage: 100 keeps the damage exact, so the expected numbers show the
        // rule under test alone.
        variance->IntValue = 100;
    }

    std::shared_ptr<EnemyModel> Enemy(EnemyShape shape = {})
    {
        ScaledEnemyData data;
        data.ConfigId = 7;
        data.Hp = shape.Hp;
        data.Element = shape.Element;
        data.IsBoss = shape.Boss;
        data.IsAir = shape.Air;
        data.CanStealth = shape.Stealth;
        auto enemy = std::make_shared<EnemyModel>(data);
        enemy->HardShell = shape.HardShell;
        return enemy;
    }

    // A fire hit under a fixed skill id, which is the key SkillDamageLogged later looks it up by.
    static DamagePayload FireHit(float baseDamage)
    {
        DamagePayload payload =
            DamagePayload::ForUnitAttack(baseDamage, ElementType::Fire, 1.0f, 0, false, false, false);
        payload.SkillId = SkillId{ElementType::Fire, 3};
        return payload;
    }

    // Measures the hit points really lost, which may be less than the damage a hit returns.
    static std::int64_t Taken(const EnemyModel& enemy) { return enemy.MaxHp - enemy.CurrentHp.Value(); }

    static std::int64_t SkillDamageLogged(SkillId skill)
    {
        std::vector<DpsSourceSnapshot> snapshots;
        CombatDpsTracker::SnapshotSkills(snapshots);
        for (const auto& snapshot : snapshots)
            if (snapshot.ConfigId == skill.ToConfigId())
                return snapshot.TotalDamage;
        // A skill without an entry counts as 0, so a test can check that a hit was not logged at
        // all.
        return 0;
    }

    ::Testing::MessageLog log;
    GameSessionModel session{Bunker()};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, log};
    FixedCritical critical;
    FakeRelics relics;
    FakeShield shield;
    FakeEvasion evasion;
    FakeModule module;
    std::shared_ptr<::Testing::FixedRng> variance = std::make_shared<::Testing::FixedRng>();
    // Built from the members above and therefore declared last: members are initialised in order
    // of declaration and destroyed in reverse, so the service goes before what it refers to.
    CombatService combat{commands, &relics, critical, variance, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};

TEST_F(CombatServiceTest, APayloadThatSeesStealthButNotAirRevealsAStealthedFlyerAndDealsNothing)
{
    auto flyer = Enemy({.Air = true, .Stealth = true});
    ASSERT_TRUE(flyer->IsStealthed.Value());
    DamagePayload payload = FireHit(100);
    // Sight of stealth without reach into the air: the hit is refused because the target flies,
    // but the reveal has already happened by then.
    payload.CanSeeStealth = true;
    EXPECT_EQ(combat.ApplyDirectDamage(flyer, payload), 0);
    EXPECT_FALSE(flyer->IsStealthed.Value());
    EXPECT_EQ(Taken(*flyer), 0);

    auto hidden = Enemy({.Stealth = true});
    EXPECT_EQ(combat.ApplyDirectDamage(hidden, FireHit(100)), 0) << "a payload that cannot see stealth misses";
    EXPECT_TRUE(hidden->IsStealthed.Value());
}

TEST_F(CombatServiceTest, AHardShellHalvesNonCriticalHitsAndDirectHitsButNotCriticalOnes)
{
    auto shell = Enemy({.HardShell = true});
    EXPECT_EQ(combat.ApplyDirectDamage(shell, FireHit(100)), 50);
    critical.Critical = true;
    // With no extra damage a critical equals a plain hit, so the 100 below shows that the halving
    // was skipped and nothing else.
    critical.Extra = 0;
    EXPECT_EQ(combat.ApplyDirectDamage(shell, FireHit(100)), 100);
    // The plain-number path is halved even while the critical provider says yes: 9 / 2 truncates
    // to 4.
    EXPECT_EQ(combat.ApplyDirectDamage(shell, 9), 4);
    EXPECT_EQ(combat.ApplyDirectDamage(shell, 1), 1) << "halving keeps at least 1";
    // The sum of the four hits: 50 + 100 + 4 + 1.
    EXPECT_EQ(Taken(*shell), 155);
}

TEST_F(CombatServiceTest, AHitOfTheTargetsOwnElementIsHalvedAndAnElementlessTargetIsNot)
{
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy({.Element = ElementType::Fire}), FireHit(100)), 50);
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy({.Element = ElementType::None}), FireHit(100)), 100);
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy({.Element = ElementType::Fire}), 100, ElementType::Fire), 50);
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy({.Element = ElementType::Fire}), 100), 100) << "no element, no halving";
}

TEST_F(CombatServiceTest, VarianceAndTheFloorOfOneApplyToEveryLandedHit)
{
    variance->IntValue = 95;
    // 10 x 95 % is 9.5, truncated to 9.
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy(), FireHit(10)), 9);
    variance->IntValue = 200;
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy(), FireHit(10)), 10) << "105 % at most, truncated";

    DamagePayload weak = FireHit(0.001f);
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy(), weak), 1);
    // Zero base damage is told apart from a tiny one: 0.001 is raised to 1, while 0 is not raised.
    weak.BaseDamage = 0;
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy(), weak), 0) << "a payload without damage stays at 0";
}

TEST_F(CombatServiceTest, AShieldThatTakesTheWholeHitLeavesTheHitPointsYetTheHitCountsInFull)
{
    combat.SetShieldQuery(&shield);
    shield.Remaining = 1000;
    auto enemy = Enemy();
    // The shield takes all 100, and both the return value and the skill log still report them.
    EXPECT_EQ(combat.ApplyDirectDamage(enemy, FireHit(100)), 100);
    EXPECT_EQ(Taken(*enemy), 0);
    EXPECT_EQ(shield.Remaining, 900);
    EXPECT_EQ(SkillDamageLogged(SkillId{ElementType::Fire, 3}), 100);

    DamagePayload breaker = FireHit(100);
    breaker.BreaksShield = true;
    EXPECT_EQ(combat.ApplyDirectDamage(enemy, breaker), 100);
    // One break for two hits: the first payload did not ask for it. The break clears the remaining
    // 900, so this hit reaches the hit points in full.
    EXPECT_EQ(shield.Breaks, 1);
    EXPECT_EQ(Taken(*enemy), 100);
}

TEST_F(CombatServiceTest, ABypassingHitWithoutForceLogOrUnitIsNotLoggedAndSkipsTheModulesBypassFactor)
{
    // The fixture's own service has no module provider, so this one is built with it over the same
    // commands and variance.
    CombatService withModule{commands, &relics, critical, variance, nullptr,
                             nullptr,  nullptr, nullptr,  &module,  nullptr};
    module.Bypass = 2.0f;
    const DamagePayload quiet = DamagePayload::BypassingPlayerBonuses(100, ElementType::Fire, false, 0, false, false);
    EXPECT_EQ(withModule.ApplyDirectDamage(Enemy(), quiet), 100);
    EXPECT_EQ(SkillDamageLogged(quiet.SkillId), 0);

    // Differs from the quiet payload in the third argument alone, and that one flag brings both
    // the log entry and the bypass factor of 2.
    const DamagePayload logged = DamagePayload::BypassingPlayerBonuses(100, ElementType::Fire, true, 0, false, false);
    EXPECT_EQ(withModule.ApplyDirectDamage(Enemy(), logged), 200);
    EXPECT_EQ(SkillDamageLogged(logged.SkillId), 200);
}

TEST_F(CombatServiceTest, ABossDamageRelicAddsToTheSumOnThePayloadPathButMultipliesTheDirectPath)
{
    relics.Values[RelicIds::BossDamage] = 20;
    DamagePayload payload = FireHit(100);
    payload.RelicMultiplier = 2.0f;
    // (2 + 0.2) x 100, against 2 x 100 x 1.2 were it a factor.
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy({.Boss = true}), payload), 220);
    // The direct path has no sum of bonuses to add to, so 20 % makes 100 x 1.2 = 120, and the same
    // relic leaves an ordinary enemy at 100.
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy({.Boss = true}), 100), 120);
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy(), 100), 100);
}

TEST_F(CombatServiceTest, RefusedHitsChangeNothing)
{
    combat.SetEvasionQuery(&evasion);
    auto enemy = Enemy();
    evasion.Evade = true;
    EXPECT_EQ(combat.ApplyDirectDamage(enemy, FireHit(100)), 0);
    EXPECT_EQ(combat.ApplyDirectDamage(enemy, 100), 0);
    evasion.Evade = false;
    EXPECT_EQ(combat.ApplyDirectDamage(nullptr, FireHit(100)), 0);
    // A plain number carries no permission to hit flyers, so an air target refuses it.
    EXPECT_EQ(combat.ApplyDirectDamage(Enemy({.Air = true}), 100), 0);
    EXPECT_EQ(combat.ApplyEnemyVsEnemyAttack(enemy, 0, 3), 0);
    // A direct hit of no damage, or less, is no hit: it neither heals nor reads as a blow.
    for (const auto damage : {0, -40})
        for (const auto element : {std::optional<ElementType>{}, std::optional{ElementType::Ice}})
        {
            EXPECT_EQ(combat.ApplyDirectDamage(enemy, damage, element), 0) << damage;
            EXPECT_EQ(enemy->CurrentHp.Value(), enemy->MaxHp);
        }
    auto control = std::make_shared<DebuffInstance>();
    control->Initialize(DebuffType::MindControl, 5.0f, 0.0f);
    // Set straight into the container, which puts the enemy under control without a debuff
    // service.
    enemy->Debuffs.Set(DebuffType::MindControl, control);
    EXPECT_EQ(combat.ApplyDirectDamage(enemy, FireHit(100)), 0) << "a mind-controlled enemy is an ally";
    EXPECT_EQ(combat.ApplyEnemyVsEnemyAttack(enemy, 50, 3), 50) << "but other enemies may still hit it";
}

TEST_F(CombatServiceTest, AKillingHitPublishesTheDeathBeforeItReturns)
{
    // Held by reference and taken before the hit, so the record can be read after the death has
    // been published.
    const auto& deaths = log.Record<EnemyDiedMessage>();
    auto enemy = Enemy({.Hp = 50});
    bool diedInside = false;
    Engine::LifetimeToken listener;
    log.Subscribe<EnemyDiedMessage>({listener, [&](const EnemyDiedMessage&) { diedInside = true; }});
    // The return value is the full 100, not the 50 hit points that were left.
    EXPECT_EQ(combat.ApplyDirectDamage(enemy, FireHit(100)), 100);
    EXPECT_TRUE(diedInside);
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_FALSE(enemy->IsAlive.Value());
    EXPECT_EQ(combat.ApplyDirectDamage(enemy, FireHit(100)), 0) << "the dead take no more hits";
}

TEST_F(CombatServiceTest, BunkerHitsPassEachReductionKeepingAtLeastOne)
{
    const auto& hits = log.Record<PlayerDamagedMessage>();
    CombatService withModule{commands, &relics, critical, variance, nullptr,
                             nullptr,  nullptr, nullptr,  &module,  nullptr};
    relics.Values[RelicIds::DamageReduction] = 50;
    module.Incoming = 0.5f;
    PlayerModel& bunker = session.Player();

    withModule.ApplyEnemyAttack(100, {}, BunkerAttackerInfo{});
    // 100 is halved by the relic and halved again by the module, so 25 come off the 1000.
    EXPECT_EQ(bunker.CurrentHp.Value(), 975);
    withModule.ApplyEnemyAttack(1, {}, BunkerAttackerInfo{});
    EXPECT_EQ(bunker.CurrentHp.Value(), 974);
    // The floor of one is for hits that carry damage; an attack of 0 takes nothing.
    withModule.ApplyEnemyAttack(0, {}, BunkerAttackerInfo{});
    EXPECT_EQ(bunker.CurrentHp.Value(), 974);
    EXPECT_GE(hits.size(), 2u);
}

} // namespace
} // namespace Quellmark
