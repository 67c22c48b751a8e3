/*
 * Checks how a unit's config row becomes its effective battle stats when skill levels, unit level,
 * level effects, battle upgrades and traits act on it. Each test edits the fixture's row and
 * fakes, then calls the fixture's Resolve, which builds a new resolver from their current state
 * and asks it for unit 1. The expected figures are chosen so that the order of the steps and their
 * lower limits show in the result. The last test bypasses that helper to resolve an id that has no
 * row.
 */
#include "UnitBoardFixture.h"

#include "game/battle/support/FixedUpgradeLevel.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// Ignores the unit id, so one value sets the level of whichever unit is asked for.
class Levels final : public Testing::NeutralUnitCollection
{
public:
    std::int32_t Level = 0;

    std::int32_t GetUnitLevel(std::int32_t) const override { return Level; }
};

class SkillLevels final : public Testing::NeutralSkillCollection
{
public:
    std::int32_t Total = 0;

    bool IsUnlocked(SkillId) const override { return true; }
    std::int32_t GetTotalSkillLevel() const override { return Total; }
};

// Builds a stat effect for unit 1, the id that the fixture's row uses and Resolve asks for. The id
// combines level and modifier, so two effects with the same pair would share an id: level 3 gives
// 300 plus the modifier's value.
UnitLevelEffectConfig Effect(std::int32_t level, UnitStatModifier modifier, StatApplyKind kind, float amount)
{
    UnitLevelEffectConfig row;
    row.Id = level * 100 + static_cast<std::int32_t>(modifier);
    row.UnitId = 1;
    row.Level = level;
    row.EffectType = UnitLevelEffectType::StatModifier;
    row.StatModifier = modifier;
    row.ApplyKind = kind;
    row.Amount = amount;
    return row;
}

class UnitStatsResolverTest : public Testing::UnitBoardTest
{
protected:
    UnitStatsResolverTest()
    {
        Row.Id = 1;
        Row.SkillType = UnitSkillType::BurnDamageAndReapply;
        Row.BaseDamage = 10;
        Row.ManaAmount = 60;
        Row.DeployType = DeployType::Assault;
    }

    // Everything built here except the fixture's members dies on return, so the returned stats
    // must stand on their own. Changes a test makes to the row or the fakes count from the next
    // call.
    EffectiveUnitStats Resolve(std::vector<UnitLevelEffectConfig> effects = {}, std::int32_t level = 0)
    {
        Tavrik::DataExtensions::ConfigsProvider configs;
        configs.AddConfigs<UnitConfig>([](const UnitConfig& row) { return row.Id; }, std::vector<UnitConfig>{Row});
        // Only level 5 has a row, worth 50 % more damage; the other levels that the tests use get
        // no multiplier.
        configs.AddConfigs<UnitLevelConfig>([](const UnitLevelConfig& row) { return row.Id; },
                                            std::vector<UnitLevelConfig>{{.Id = 5, .DamageMultPercent = 50}});
        UnitLevelEffectLookup lookup(effects);
        Collection.Level = level;
        UnitStatsResolver resolver(configs, &Collection, &lookup, &Upgrades, &Skills, RunSession.get(), nullptr,
                                   nullptr, &Traits);
        resolver.SetBattleRun(Battle);
        return resolver.Resolve(1);
    }

    UnitConfig Row;
    Levels Collection;
    SkillLevels Skills;
    Testing::FixedUpgradeLevel Upgrades;
    std::unique_ptr<GameSessionModel> RunSession = std::make_unique<GameSessionModel>(PlayerConfig{});
    // Not owned. It stays null unless a test points it at the fixture's unit service, and is
    // handed to the resolver on each call.
    const UnitService* Battle = nullptr;
};

TEST_F(UnitStatsResolverTest, DamageGrowsWithTheSkillLevelSumAndTheUnitLevel)
{
    Skills.Total = 30;
    EXPECT_FLOAT_EQ(Resolve().BaseDamage, 300);
    // 10 x 30 gives 300, and the level-5 row's 50 % makes it 450.
    EXPECT_FLOAT_EQ(Resolve({}, 5).BaseDamage, 450);
    Skills.Total = 0;
    EXPECT_FLOAT_EQ(Resolve().BaseDamage, 10) << "the sum counts as at least 1";
}

TEST_F(UnitStatsResolverTest, TheFormulaReplacesTheStatAndTheInBattleOpActsLast)
{
    Skills.Total = 2;
    Row.UpgradeFormulaType = UpgradeFormulaType::LinearAdd;
    Row.UpgradeCoeff1 = 100;
    Row.UpgradeCoeff2 = 20;
    Upgrades.Level = 3;
    // The formula gives 100 + 20 x 3 = 160 in place of the row's 10, and the level sum of 2
    // doubles it.
    EXPECT_FLOAT_EQ(Resolve().BaseDamage, 320);

    // The formula has to be off here, or its result would stand in for the base of 10 in both
    // in-battle cases.
    Row.UpgradeFormulaType = UpgradeFormulaType::None;
    Row.IngameUpgradeOp = IngameUpgradeOp::Add;
    Row.IngameUpgradeCoeff = 5;
    Upgrades.Level = 4;
    // 10 x 2 + 5 x 4 = 40; adding before the level sum multiplies would give (10 + 20) x 2 = 60.
    EXPECT_FLOAT_EQ(Resolve().BaseDamage, 40) << "20 added after every multiplier";
    Row.IngameUpgradeOp = IngameUpgradeOp::Mul;
    Row.IngameUpgradeBase = 1;
    Row.IngameUpgradeCoeff = 0.1f;
    // The factor is 1 + 0.1 x 4 = 1.4, applied to 10 x 2.
    EXPECT_FLOAT_EQ(Resolve().BaseDamage, 28);
}

TEST_F(UnitStatsResolverTest, LevelEffectsApplyFromTheirLevelWithTheirFloors)
{
    Skills.Total = 1;
    std::vector<UnitLevelEffectConfig> effects{
        Effect(3, UnitStatModifier::CooldownReduction, StatApplyKind::Add, -100),
        Effect(3, UnitStatModifier::BoundDamageTakenIncrease, StatApplyKind::MulPercent, 50),
        Effect(3, UnitStatModifier::SpinningShurikenCountIncrease, StatApplyKind::MulPercent, 50),
        Effect(6, UnitStatModifier::DamageIncrease, StatApplyKind::Set, 99),
    };
    auto unlock = Effect(3, UnitStatModifier::None, StatApplyKind::None, 0);
    unlock.EffectType = UnitLevelEffectType::SubSkillUnlock;
    unlock.SubSkillId = 1004;
    effects.push_back(unlock);
    const auto atThree = Resolve(effects, 3);
    EXPECT_FLOAT_EQ(atThree.ManaAmount, 1) << "a cooldown cut never leaves less than 1 mana";
    EXPECT_FLOAT_EQ(atThree.BoundDamageTakenMultiplier, 1.5f);
    EXPECT_EQ(atThree.SpinningShurikenCount, 2) << "1.5 rounds to the even 2";
    // The Set effect waits for level 6, so at level 3 the damage is still the row's 10.
    EXPECT_FLOAT_EQ(atThree.BaseDamage, 10);
    EXPECT_TRUE(atThree.HasSubSkill(1004));
    EXPECT_FALSE(Resolve(effects, 2).HasSubSkill(1004));
    EXPECT_FLOAT_EQ(Resolve(effects, 6).BaseDamage, 99);
}

TEST_F(UnitStatsResolverTest, TraitsScaleSpeedAndManaAndCutTheSnowbeesCost)
{
    Row.MoveSpeed = 2;
    Row.ManaRecoveryRate = 10;
    Row.ManaAmount = 4;
    Traits.MoveSpeedPercent = 50;
    Traits.ManaRecoveryPercent = -20;
    Traits.UnitTraits[{1, TraitEffectType::SnowbeeManaCostReduce}] = 5;
    const auto stats = Resolve();
    EXPECT_FLOAT_EQ(stats.MoveSpeed, 3);
    EXPECT_FLOAT_EQ(stats.ManaRecoveryRate, 8);
    // 4 - 5 would fall below zero, so the cost stops at 1.
    EXPECT_FLOAT_EQ(stats.ManaAmount, 1);
}

TEST_F(UnitStatsResolverTest, TheTutorialLevelSumHoldsOnlyWhileItsRunIsPlayed)
{
    Skills.Total = 30;
    RunSession->Wave().CurrentStageId.SetValue(99);
    // The battle is built but not started, so the resolver has a run to ask that is not being
    // played.
    Build({});
    Battle = Units.get();
    EXPECT_FLOAT_EQ(Resolve().BaseDamage, 300) << "the stage id left behind by the tutorial does not count";
    Units->StartService();
    // While the run is played, stage 99 makes the level sum count as 20 instead of the
    // collection's 30: 10 x 20.
    EXPECT_FLOAT_EQ(Resolve().BaseDamage, 200);
    Units->StopService();
    EXPECT_FLOAT_EQ(Resolve().BaseDamage, 300);
}

TEST_F(UnitStatsResolverTest, AnIdWithoutARowResolvesToNothing)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    configs.AddConfigs<UnitConfig>([](const UnitConfig& row) { return row.Id; }, std::vector<UnitConfig>{Row});
    UnitStatsResolver resolver(configs, &Collection, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    const auto stats = resolver.Resolve(42);
    EXPECT_FLOAT_EQ(stats.BaseDamage, 0);
    EXPECT_FLOAT_EQ(stats.ManaAmount, 0);
    EXPECT_EQ(stats.DeployType, DeployType::None);
    // The set is reached through a pointer, so even an empty result must carry a set and not null.
    EXPECT_TRUE(stats.UnlockedSubSkills->empty());
}

} // namespace
} // namespace Quellmark
