/*
 * Checks the services that lay ark rules over ordinary battle values: module damage terms,
 * critical rolls, base damage, unit balance rows and resolved unit stats. A shared fixture
 * supplies configs, a game model, the session state, fake modules and a card effect context. The
 * usual pattern is to build a service on these, read its ordinary result, call session.Begin and
 * read again. Cards arrive through cards.RebuildFrom and module values through modules.Set, both
 * after the service exists, so a service that copied them in its constructor would fail here.
 */
#include "framework/data/ConfigsProvider.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/ark/ArkBattleFakes.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/battle/ArkCardEffectContext.h"
#include "game/modes/ark/battle/ArkDamageProviders.h"
#include "game/modes/ark/battle/ArkModuleDamageProvider.h"
#include "game/modes/ark/battle/ArkUnitBalanceService.h"
#include "game/modes/ark/battle/ArkUnitStatsResolver.h"
#include "game/modes/ark/stats/IArkStatService.h"

#include <gtest/gtest.h>

namespace Quellmark::Modes {
namespace {

using Kind = ArkModuleEffectType;

// The rows come in pairs with different numbers, so a result tells which table it was taken from:
// base damage 10 against 25 for unit 1, heal 3 against 6 and probability 10 against 20 for
// sub-skill 5003.
class ArkDecoratorTest : public ::testing::Test
{
protected:
    ArkDecoratorTest()
    {
        UnitConfig medic;
        medic.Id = 5;
        medic.Element = ElementType::Fire;
        // Unit 5 has fire as its element and support as its sub-element, so it can collect a fire
        // bonus and a support bonus at once. Unit 1 shares the element but has no sub-element set.
        medic.SubElement = ElementType::Support;
        medic.BaseDamage = 10;
        UnitConfig torch;
        torch.Id = 1;
        torch.Element = ElementType::Fire;
        torch.BaseDamage = 10;
        ::Testing::PutArkRows<UnitConfig>(configs, {medic, torch}, [](const UnitConfig& r) { return r.Id; });
        ArkUnitConfig arkTorch;
        arkTorch.Id = 1;
        arkTorch.BaseDamage = 25;
        ::Testing::PutArkRows<ArkUnitConfig>(configs, {arkTorch}, [](const ArkUnitConfig& r) { return r.Id; });
        ArkUnitSubSkillConfig arkHeal;
        arkHeal.Id = 5003;
        arkHeal.HealPercent = 6;
        arkHeal.Probability = 20;
        ::Testing::PutArkRows<ArkUnitSubSkillConfig>(configs, {arkHeal},
                                                     [](const ArkUnitSubSkillConfig& r) { return r.Id; });
        UnitSubSkillConfig heal;
        heal.Id = 5003;
        heal.HealPercent = 3;
        heal.Probability = 10;
        ::Testing::PutArkRows<UnitSubSkillConfig>(configs, {heal}, [](const UnitSubSkillConfig& r) { return r.Id; });
        PlayerConfig player;
        // Differs from the multiplier of 2 that the fake critical provider returns, so the test
        // can see which of the two a roll used.
        player.BaseCriticalDamageMultiplier = 0.8f;
        ::Testing::PutArkRows<PlayerConfig>(configs, {player}, [](const PlayerConfig&) { return 0; });
        game.Player().SetMaxHp(100);
        game.Player().CurrentHp.SetValue(100);
    }

    // Must stay above cards, whose initializer uses it: members are constructed in declaration
    // order. The rows themselves are put in later, in the constructor body.
    Tavrik::DataExtensions::ConfigsProvider configs;
    GameSessionModel game{PlayerConfig{}};
    ArkSessionState session;
    ::Testing::ArkFakeModules modules;
    ArkCardEffectContext cards{std::make_shared<ArkCardEffectRegistry>(configs)};
};

TEST_F(ArkDecoratorTest, TheModulesDamageTermsAreNeutralOutsideARunAndSumTheirKindsInOne)
{
    ::Testing::ArkFixtureDeck deck;
    // Three units are fewer than the 5 given as the second value of TimedRandomUnitsDamageBonus
    // below, so the draw takes the whole deck and the result does not depend on chance.
    deck.BattleUnits = {1, 5, 9};
    ArkModuleDamageProvider provider(configs, session, game, &modules, &deck);
    modules.Set(Kind::BunkerDamageReduction, {30});
    modules.Set(Kind::SuicideEnemyDamageReduction, {50});
    modules.Set(Kind::TimeBasedDamageBonus, {10, 2});
    modules.Set(Kind::SupportUnitPerformanceBonus, {20});
    modules.Set(Kind::FireElementDamageBonus, {10});
    modules.Set(Kind::TimedRandomUnitsDamageBonus, {0, 5, 4});
    // The modules already have values, but no session has begun. Neutral is 1 for the terms that
    // are multiplied and 0 for GetModuleMultiplier, whose result is a summed bonus.
    EXPECT_FLOAT_EQ(provider.GetBunkerIncomingDamageMultiplier(true), 1);
    EXPECT_FLOAT_EQ(provider.GetModuleMultiplier(1), 0);
    EXPECT_FLOAT_EQ(provider.GetFinalDamageMultiplier(ElementType::Fire, 5, false), 1);

    session.Begin(6001);
    // Has to come after session.Begin and before the unit bonuses are read, because the units for
    // the timed bonus are drawn at this call.
    provider.NotifyBattleStarted();
    EXPECT_EQ(provider.DrawnUnits().size(), 3u);
    // The two reductions multiply instead of adding up: (1 - 0.30) x (1 - 0.50) = 0.35, where a
    // sum would leave 0.2. With false the second one is left out and 0.7 remains.
    EXPECT_FLOAT_EQ(provider.GetBunkerIncomingDamageMultiplier(true), 0.35f);
    EXPECT_FLOAT_EQ(provider.GetBunkerIncomingDamageMultiplier(false), 0.7f);
    game.Wave().WaveElapsedSeconds = 35;
    // At 35 seconds three full steps of 10 have passed, giving 3 x 2% = 0.06. The drawn unit adds
    // 4% = 0.04. The half-finished fourth step counts for nothing, since a proportional bonus
    // would be 0.07.
    EXPECT_NEAR(provider.GetModuleMultiplier(1), 0.06f + 0.04f, 1e-6f);
    // Id 0 is not in the deck and gets neither the time bonus nor the drawn one.
    EXPECT_FLOAT_EQ(provider.GetModuleMultiplier(0), 0);
    // The support bonus goes to a unit whose sub-element is support; a support element has no element kind.
    EXPECT_FLOAT_EQ(provider.GetFinalDamageMultiplier(ElementType::Fire, 5, false), 1.1f * 1.2f);
    EXPECT_FLOAT_EQ(provider.GetFinalDamageMultiplier(ElementType::Support, 1, false), 1);

    modules.Set(Kind::BunkerDamageReduction, {120});
    EXPECT_FLOAT_EQ(provider.GetBunkerIncomingDamageMultiplier(false), 0);
    // Two reductions past 100 still let no damage through.
    modules.Set(Kind::SuicideEnemyDamageReduction, {150});
    // The factors have to be clamped before they are multiplied. Unclamped, 120 and 150 give -0.2
    // and -0.5, whose product is +0.1, so clamping just the product would let damage through
    // again.
    EXPECT_FLOAT_EQ(provider.GetBunkerIncomingDamageMultiplier(true), 0);
}

TEST_F(ArkDecoratorTest, OnlyCritCardsCritInARunAndTheOtherProvidersGiveTheArkValues)
{
    class AlwaysCritical final : public Contracts::ICriticalProvider
    {
    public:
        Contracts::CriticalRoll RollCritical(SkillId, std::int32_t) override { return {true, 2}; }
    };
    ArkCriticalProvider critical(std::make_shared<AlwaysCritical>(), session, cards, configs);
    // Outside a run the wrapped provider's roll is passed on, and that one is critical by
    // construction.
    EXPECT_TRUE(critical.RollCritical({}, 1).IsCritical);
    session.Begin(6001);
    // The wrapped provider would crit on all of these rolls. Repeating the call also makes a small
    // leftover chance likely to show up.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(critical.RollCritical({}, 1).IsCritical);
    // A chance of 100 makes the next roll certain, so one call is enough.
    cards.RebuildFrom({{1, ArkCardEffectType::UnitAddCriticalChance, 100}});
    const auto roll = critical.RollCritical({}, 1);
    EXPECT_TRUE(roll.IsCritical);
    // The multiplier comes from the PlayerConfig row, not from the 2 of the wrapped provider.
    EXPECT_FLOAT_EQ(roll.DamageMultiplier, 0.8f);

    class Stats final : public IArkStatService
    {
    public:
        std::int32_t UpgradeLevel() const override { return 1; }
        std::int32_t TechPower() const override { return 77; }
        std::int32_t ModuleTechPowerBonus() const override { return 0; }
        std::int32_t BunkerMaxHp() const override { return 100; }
    } stats;
    // Returns 500, far from the tech power of 77, so the two sources cannot be confused.
    class Attack final : public Contracts::IBaseDamageProvider
    {
    public:
        float GetBaseDamage() override { return 500; }
    };
    // The provider is handed the address of stats, which is declared earlier in this scope and
    // therefore outlives it.
    ArkBaseDamageProvider base(std::make_shared<Attack>(), session, &stats);
    EXPECT_FLOAT_EQ(base.GetBaseDamage(), 77);
    // Ending the session must bring the wrapped value back on the same object, so the choice is
    // made at each call and not fixed in the constructor.
    session.End();
    EXPECT_FLOAT_EQ(base.GetBaseDamage(), 500);
}

TEST_F(ArkDecoratorTest, TheArkRowsAndTheCardsLieOverTheUnitsOnlyInARun)
{
    ArkUnitBalanceService balance(configs, session, cards);
    // These copies carry the ordinary numbers, so a changed value after Begin can come just from
    // the service.
    UnitConfig torch;
    torch.Id = 1;
    torch.BaseDamage = 10;
    UnitSubSkillConfig heal;
    heal.Id = 5003;
    heal.HealPercent = 3;
    heal.Probability = 10;
    EXPECT_FLOAT_EQ(balance.Apply(torch).BaseDamage, 10);
    EXPECT_FLOAT_EQ(balance.Apply(heal).HealPercent, 3);
    session.Begin(6001);
    cards.RebuildFrom({{5, ArkCardEffectType::MedicAddBunkerHealPercent, 2}});
    EXPECT_FLOAT_EQ(balance.Apply(torch).BaseDamage, 25);
    // The ark row replaces the 3 with 6 and the card then adds 2, giving 8. Adding the card to the
    // ordinary row would give 5.
    EXPECT_FLOAT_EQ(balance.Apply(heal).HealPercent, 8);
    EXPECT_FLOAT_EQ(balance.Apply(heal).Probability, 20);
}

TEST_F(ArkDecoratorTest, TheMedicHasItsBunkerHealInEveryArkRunAndCardsScaleTheUnits)
{
    // Gives 10 damage and leaves the sub-skills at their default, so whatever the set holds later
    // was added by the ark resolver.
    class OwnStats final : public IUnitStatsResolver
    {
    public:
        EffectiveUnitStats Resolve(std::int32_t) override
        {
            EffectiveUnitStats stats;
            stats.BaseDamage = 10;
            return stats;
        }
        EffectiveUnitStats ResolveAtUnitLevel(std::int32_t id, std::int32_t) override { return Resolve(id); }
        std::int32_t GetUpgradeDamageDelta(std::int32_t) override { return 0; }
        UnitDamageBreakdown GetDamageBreakdown(std::int32_t) override { return {}; }
        UnitDamageBreakdown GetDamageBreakdown(std::int32_t, std::int32_t) override { return {}; }
        UnitDamageBreakdown GetDamageBreakdown(std::int32_t, std::int32_t, std::int32_t) override { return {}; }
    };
    ArkUnitStatsResolver resolver(std::make_shared<OwnStats>(), session, cards);
    EXPECT_FALSE(resolver.Resolve(5).UnlockedSubSkills->contains(5003));
    session.Begin(6001);
    cards.RebuildFrom({{1, ArkCardEffectType::CommonIncreaseDamage, 50}});
    // The one card present targets unit 1, so unit 5 has 5003 without the help of a card.
    EXPECT_TRUE(resolver.Resolve(5).UnlockedSubSkills->contains(5003));
    // 10 raised by 50% is 15. The base is the 10 of the wrapped resolver, not the 25 of the ark
    // row, which this resolver does not bring in.
    EXPECT_FLOAT_EQ(resolver.Resolve(1).BaseDamage, 15);
    EXPECT_FALSE(resolver.Resolve(1).UnlockedSubSkills->contains(5003));
}

TEST_F(ArkDecoratorTest, TheMedicsSubSkillsComeInTheOrderTheyWereAddedOwnThenFixedThenGranted)
{
    class OwnStats final : public IUnitStatsResolver
    {
    public:
        EffectiveUnitStats Resolve(std::int32_t) override
        {
            EffectiveUnitStats stats;
            // The set is held as shared and const, so the resolver has to build a new one to add
            // ids and cannot extend this one in place.
            stats.UnlockedSubSkills = std::make_shared<const EffectiveUnitStats::SubSkillSet>(
                EffectiveUnitStats::SubSkillSet{UnitSubSkillIds::MedicLv12UpgradeBonus});
            return stats;
        }
        EffectiveUnitStats ResolveAtUnitLevel(std::int32_t id, std::int32_t) override { return Resolve(id); }
        std::int32_t GetUpgradeDamageDelta(std::int32_t) override { return 0; }
        UnitDamageBreakdown GetDamageBreakdown(std::int32_t) override { return {}; }
        UnitDamageBreakdown GetDamageBreakdown(std::int32_t, std::int32_t) override { return {}; }
        UnitDamageBreakdown GetDamageBreakdown(std::int32_t, std::int32_t, std::int32_t) override { return {}; }
    };
    std::vector<UnitSubSkillConfig> rows(3);
    rows[0].Id = ArkUnitStatsResolver::MedicArkSubSkillId;
    rows[1].Id = UnitSubSkillIds::MedicLv6UnitManaRestore;
    rows[2].Id = UnitSubSkillIds::MedicLv9Blind;
    ::Testing::PutArkRows<UnitSubSkillConfig>(configs, rows, [](const UnitSubSkillConfig& r) { return r.Id; });
    ArkUnitStatsResolver resolver(std::make_shared<OwnStats>(), session, cards);
    session.Begin(6001);
    // 5009 is granted ahead of 5006 so that an order by id would differ from the order of the
    // cards. Its second grant must not add another entry.
    cards.RebuildFrom({{5, ArkCardEffectType::UnitGrantSubSkill, 5009},
                       {5, ArkCardEffectType::UnitGrantSubSkill, 5006},
                       {5, ArkCardEffectType::UnitGrantSubSkill, 5009}});

    // Keeps the shared set alive while its iterators are used below.
    const auto subSkills = resolver.Resolve(5).UnlockedSubSkills;
    EXPECT_EQ(
        std::vector<std::int32_t>(subSkills->begin(), subSkills->end()),
        (std::vector<std::int32_t>{UnitSubSkillIds::MedicLv12UpgradeBonus, ArkUnitStatsResolver::MedicArkSubSkillId,
                                   UnitSubSkillIds::MedicLv9Blind, UnitSubSkillIds::MedicLv6UnitManaRestore}));
}

} // namespace
} // namespace Quellmark::Modes
