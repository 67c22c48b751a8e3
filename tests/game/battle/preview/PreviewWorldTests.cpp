// The preview's rules that stand apart from a running world: the catalog, the scenario base, the
// substitutes and overrides, and the layouts that scenarios compute.

#include "framework/data/ConfigsProvider.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/preview/PreviewCombatContext.h"
#include "game/battle/preview/PreviewStatsResolvers.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/preview/scenarios/BerserkerPreviewScenario.h"
#include "game/battle/preview/scenarios/KeycatPreviewScenario.h"
#include "game/battle/preview/scenarios/RocketmanPreviewScenario.h"
#include "game/battle/preview/scenarios/UnitPreviewScenarioCatalog.h"
#include "game/battle/preview/scenarios/VoltmanPreviewScenario.h"
#include "game/battle/units/UnitFacade.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/platform/pools/PrefabPoolRegistry.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Quellmark {
namespace {

TEST(UnitPreviewScenarioCatalogTest, EveryUnitFromOneToElevenHasAFreshScenarioAndNoOtherIdHasOne)
{
    // The ids just outside both ends of the range and a negative one: Create must answer them with
    // an empty result, and IsSupported must agree with it.
    for (std::int32_t id : {0, 12, -1})
    {
        EXPECT_FALSE(UnitPreviewScenarioCatalog::Create(id)) << id;
        EXPECT_FALSE(UnitPreviewScenarioCatalog::IsSupported(id)) << id;
    }
    for (std::int32_t id = 1; id <= 11; ++id)
    {
        // Two calls with one id must give two objects, so that what one running scenario keeps
        // until its end can't reach another.
        const auto first = UnitPreviewScenarioCatalog::Create(id);
        const auto second = UnitPreviewScenarioCatalog::Create(id);
        ASSERT_TRUE(first && second) << id;
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(first->UnitConfigId(), id);
        EXPECT_TRUE(UnitPreviewScenarioCatalog::IsSupported(id));
    }
}

TEST(UnitPreviewScenarioBaseTest, TheRespawnTimerStandsWhileAnythingLivesAndFiresOnceItRunsOut)
{
    float timer = 0.3f;
    // While something lives, each tick puts the timer back to the full 1.0. That is why a step of
    // 0.4 doesn't fire although only 0.3 was left at the start, and why the delay counts from the
    // last tick with anything alive.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(UnitPreviewScenarioBase::TickRespawn(timer, 1.0f, true, 0.4f));
    EXPECT_FLOAT_EQ(timer, 1.0f);

    std::vector<bool> fired;
    // Steps of 0.25 from 1.0 leave 0.75, 0.5, 0.25 and 0, so the fourth call fires and refills the
    // timer; the last two take it from 1.0 to the 0.5 checked below. Quarters are exact in binary,
    // so no rounding shifts the firing step.
    for (int i = 0; i < 6; ++i)
        fired.push_back(UnitPreviewScenarioBase::TickRespawn(timer, 1.0f, false, 0.25f));
    EXPECT_EQ(fired, (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_FLOAT_EQ(timer, 0.5f);
}

// A scenario that keeps what a test gives it and says what it disposed.
class KeepingScenario final : public UnitPreviewScenarioBase
{
public:
    struct Disposable
    {
        std::vector<std::string>* Log;
        std::string Name;
        void Dispose() { Log->push_back(Name); }
    };

    std::vector<std::string> Log;

    std::int32_t UnitConfigId() const override { return 1; }
    void Begin(PreviewCombatContext&) override {}
    void KeepNamed(std::string name) { Keep(std::make_shared<Disposable>(Disposable{&Log, std::move(name)})); }
    void KeepNull() { Keep(std::shared_ptr<Disposable>()); }

protected:
    // Writes its own entry so that the log shows whether this hook runs before or after the kept
    // objects are disposed.
    void OnEnd(PreviewCombatContext&) override { Log.push_back("end"); }
};

TEST(UnitPreviewScenarioBaseTest, TheEndDisposesWhatWasKeptLastFirstAndOnlyOnce)
{
    KeepingScenario scenario;
    scenario.KeepNamed("first");
    scenario.KeepNull();
    scenario.KeepNamed("second");
    Tavrik::DataExtensions::ConfigsProvider configs;
    PrefabPoolRegistry<UnitFacade> units;
    PreviewCombatContext context{.ConfigsProvider = configs,
                                 .UnitPool = units,
                                 .UnitBounds = BoardBounds(BoardConfig{}),
                                 .StageBounds = BoardBounds(BoardConfig{})};
    scenario.End(context);
    // The second End runs OnEnd again, hence the closing "end", but finds nothing left to dispose.
    // The null that was kept is passed over and leaves no entry.
    scenario.End(context);
    EXPECT_EQ(scenario.Log, (std::vector<std::string>{"end", "second", "first", "end"}));
}

TEST(PreviewSubstitutesTest, TheMinimumDrawsPassEveryChanceFromAHundredthOfAPercent)
{
    PreviewAlwaysMinRngService rng;
    // The draw is the lower bound itself, for whole numbers as for floatP, where a negative bound
    // shows that it isn't clamped to zero.
    EXPECT_EQ(rng.Range(3, 9, false), 3);
    EXPECT_EQ(rng.Range(Tavrik::DataExtensions::floatP(-2.5f), Tavrik::DataExtensions::floatP(4.0f), true),
              Tavrik::DataExtensions::floatP(-2.5f));
    EXPECT_EQ(rng.Data().State(), nullptr);
    // Chances are in percent. Even the lowest draw must fail a chance of 0, and 0.001 is already
    // too small to count, while 0.01 still passes.
    for (const float chance : {100.0f, 1.0f, 0.01f})
        EXPECT_TRUE(Tavrik::Services::RngServiceExtensions::CheckChance(rng, chance)) << chance;
    for (const float chance : {0.001f, 0.0f})
        EXPECT_FALSE(Tavrik::Services::RngServiceExtensions::CheckChance(rng, chance)) << chance;

    PreviewNoDamageTextService texts;
    EXPECT_EQ(texts.OpenAccumulatedText({}, FloatingTextStyle::Damage), Contracts::DamageTextHandle::None());
    EXPECT_FALSE(texts.AccumulateDamage({}, 10, {}));
}

// Owns unit 3 at level 2 of 30.
class OwnedUnits final : public Testing::NeutralUnitCollection
{
public:
    std::int32_t GetUnitLevel(std::int32_t unitConfigId) const override { return unitConfigId == 3 ? 2 : 0; }
    std::int32_t GetMaxUnitLevel() const override { return 30; }
};

TEST(PreviewSubstitutesTest, EveryUnitReadsTheTopLevelWhateverThePlayerOwns)
{
    PreviewMaxLevelUnitCollectionService preview(std::make_shared<OwnedUnits>());
    EXPECT_EQ(preview.GetUnitLevel(3), 30);
    EXPECT_EQ(preview.GetUnitLevel(9), 30);
    EXPECT_EQ(preview.GetMaxUnitLevel(), 30);
}

// Resolves every unit to the same stats and counts the calls.
class FixedStats final : public IUnitStatsResolver
{
public:
    EffectiveUnitStats Stats;
    EffectiveUnitStats Resolve(std::int32_t) override { return Stats; }
    EffectiveUnitStats ResolveAtUnitLevel(std::int32_t, std::int32_t) override { return Stats; }
    std::int32_t GetUpgradeDamageDelta(std::int32_t) override { return 7; }
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t) override { return {}; }
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t, std::int32_t) override { return {}; }
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t, std::int32_t, std::int32_t) override { return {}; }
};

TEST(PreviewStatsTest, AnOverrideBendsOnlyItsUnitAndOnlyTheFieldsItNames)
{
    auto inner = std::make_shared<FixedStats>();
    inner->Stats.BaseDamage = 40;
    inner->Stats.MoveSpeed = 1.5f;
    inner->Stats.SkillRange = 2;
    inner->Stats.SpinningShurikenCount = 0;
    PreviewUnitStatsResolver stats(inner);
    // The function gets the unit's own stats from the inner resolver and returns a changed copy. A
    // zero for MoveSpeed counts as a named value and replaces 1.5, so With must tell a field set
    // to zero from one left out.
    stats.SetOverride(2, [](const EffectiveUnitStats& own) {
        return PreviewStatsOverride::With(own, {.MoveSpeed = 0.0f, .RocketSplitCountBonus = 3});
    });
    const auto bent = stats.Resolve(2);
    EXPECT_FLOAT_EQ(bent.MoveSpeed, 0.0f);
    EXPECT_EQ(bent.RocketSplitCountBonus, 3);
    EXPECT_FLOAT_EQ(bent.BaseDamage, 40.0f);
    EXPECT_FLOAT_EQ(bent.SkillRange, 2.0f);
    EXPECT_EQ(bent.SpinningShurikenCount, 1) << "the record's own floors hold";
    EXPECT_FLOAT_EQ(stats.Resolve(3).MoveSpeed, 1.5f);
    EXPECT_FLOAT_EQ(stats.ResolveAtUnitLevel(2, 4).MoveSpeed, 1.5f) << "only the battle's own resolution is bent";
    EXPECT_EQ(stats.GetUpgradeDamageDelta(2), 7);
}

TEST(PreviewLayoutTest, TheKeycatsNinePointsRunBottomAndSidesInTheirOrderAndWrap)
{
    KeycatPreviewSpawnLayout layout(Engine::Rect{0, 0, 10, 6}, 0.5f);
    // The 0.5 margin leaves an inner area of 9 by 5, and the points are fractions of it: 2.3 is
    // 0.5 + 0.2 x 9, 3.65 is 0.5 + 0.35 x 9, and the side heights 1.25 and 2.5 are 0.5 + 0.15 x 5
    // and 0.5 + 0.4 x 5.
    const std::vector<Engine::Vector2> expected{{5, 0.5f},    {0.5f, 1.25f}, {9.5f, 1.25f}, {2.3f, 0.5f}, {0.5f, 2.5f},
                                                {9.5f, 2.5f}, {7.7f, 0.5f},  {3.65f, 0.5f}, {6.35f, 0.5f}};
    ASSERT_EQ(layout.Points().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const auto point = layout.Next();
        EXPECT_NEAR(point.X, expected[i].X, 1e-4f) << i;
        EXPECT_NEAR(point.Y, expected[i].Y, 1e-4f) << i;
    }
    EXPECT_NEAR(layout.Next().X, 5.0f, 1e-4f) << "the tenth spawn reuses the first point";
}

TEST(PreviewLayoutTest, TheRocketLineAlternatesAndTheVoltClusterLastsAboutOneTick)
{
    // After the centred first value the sign flips at every step while the size cycles through
    // 0.2917, 0.2333 and 0.35, which are 5/6, 4/6 and 6/6 of 0.35. Both cycles meet after six
    // steps, so index 7 repeats index 1.
    const std::vector<float> expected{0, -0.2917f, 0.2333f, -0.35f, 0.2917f, -0.2333f, 0.35f, -0.2917f, 0.2333f};
    for (std::int32_t i = 0; i < 9; ++i)
        EXPECT_NEAR(RocketmanPreviewScenario::LineJitter(i), expected[static_cast<std::size_t>(i)], 1e-4f) << i;
    EXPECT_EQ(RocketmanPreviewScenario::LineEnemyHp, 3600);

    // 4.5 x 0.1 = 0.45 would round to 0, so the result is held at 1 at least and the cluster never
    // starts without health.
    EXPECT_EQ(VoltmanPreviewScenario::ClusterHp(0.1f), 1);
    EXPECT_EQ(VoltmanPreviewScenario::ClusterHp(100.0f), 450);
    // 4.5 x 5 = 22.5: halves go to the even neighbour.
    EXPECT_EQ(VoltmanPreviewScenario::ClusterHp(5.0f), 22);

    // The preview's level is fixed when it is built: 0 reads as 1, and TryUpgrade refuses.
    EXPECT_EQ(BerserkerPreviewUpgradeLevel(5).EffectiveLevel(), 5);
    EXPECT_EQ(BerserkerPreviewUpgradeLevel(0).CurrentLevel(), 1);
    EXPECT_FALSE(BerserkerPreviewUpgradeLevel(5).TryUpgrade());
}

} // namespace
} // namespace Quellmark
