// The units' sub-skill rows: a battle upgrade's scaling, the mining rolls and the registry of handlers.
#include "game/battle/units/UnitCastTestSupport.h"

#include "framework/services/RngServiceExtensions.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using namespace UnitCastTesting;

TEST(SubSkillStats, TheInBattleUpgradeScalesTheOneSlotItNames)
{
    UnitSubSkillConfig row;
    row.FloatParam1 = 2;
    row.IntParam1 = 1;
    row.IngameUpgradeBase = 1;
    row.IngameUpgradeCoeff = 0.05f;
    struct Case
    {
        IngameUpgradeOp Op;
        SubSkillIngameScaleParam Param;
        float Coeff;
        std::int32_t Level;
        float FloatParam1;
        std::int32_t IntParam1;
    };
    for (const auto& c : {
             // 1 + 0.05 x 4 multiplies by 1.2.
             Case{IngameUpgradeOp::Mul, SubSkillIngameScaleParam::FloatParam1, 0.05f, 4, 2.4f, 1},
             // An added term ignores the base.
             Case{IngameUpgradeOp::Add, SubSkillIngameScaleParam::FloatParam1, 2, 3, 8, 1},
             // Whole slots round half to even and never go below 0.
             Case{IngameUpgradeOp::Add, SubSkillIngameScaleParam::IntParam1, 0.5f, 3, 2, 2},
             Case{IngameUpgradeOp::Add, SubSkillIngameScaleParam::IntParam1, 0.5f, 5, 2, 4},
             Case{IngameUpgradeOp::Add, SubSkillIngameScaleParam::IntParam1, -1, 3, 2, 0},
             Case{IngameUpgradeOp::None, SubSkillIngameScaleParam::FloatParam1, 2, 3, 2, 1},
         })
    {
        auto scaled = row;
        scaled.IngameUpgradeOp = c.Op;
        scaled.IngameUpgradeParam = c.Param;
        scaled.IngameUpgradeCoeff = c.Coeff;
        scaled = UnitSubSkillStatsResolver::ApplyIngameUpgrade(scaled, c.Level);
        EXPECT_FLOAT_EQ(scaled.FloatParam1, c.FloatParam1) << static_cast<int>(c.Op) << " at " << c.Level;
        EXPECT_EQ(scaled.IntParam1, c.IntParam1) << static_cast<int>(c.Op) << " at " << c.Level;
    }
}

// The mining rolls: a draw in 0 .. 9999 below the chance's hundredths, a unit level below 1 counting as 1,
// and minerals of the row's amount a battle upgrade level when the free draw or level cannot be had.
TEST(ScvSubSkillRolls, ChancesGasAndMineralsFollowTheRow)
{
    ::Testing::FixedRng rng;
    struct Roll
    {
        float Chance;
        std::int32_t Draw;
        bool Succeeds;
    };
    for (const auto& r : {Roll{0.015f, 0, true}, Roll{0.015f, 1, false}, Roll{100, 9999, true}, Roll{5, 499, true},
                          Roll{5, 500, false}})
    {
        rng.IntValue = r.Draw;
        EXPECT_EQ(ScvGasMiningHandler::RollSucceeds(rng, r.Chance), r.Succeeds) << r.Chance << " at " << r.Draw;
    }

    UnitSubSkillConfig gas;
    gas.FloatParam1 = 5;
    gas.IntParam1 = 5;
    rng.IntValue = 499;
    // Level 0 rolls as level 1: 5 %.
    EXPECT_EQ(ScvGasMiningHandler::TryRollGasMining(gas, &rng, 0), 5);
    rng.IntValue = 500;
    EXPECT_EQ(ScvGasMiningHandler::TryRollGasMining(gas, &rng, 1), std::nullopt);
    rng.IntValue = 0;
    gas.IntParam1 = 0;
    EXPECT_EQ(ScvGasMiningHandler::TryRollGasMining(gas, &rng, 1), std::nullopt);
    // No chance at all draws nothing.
    gas.FloatParam1 = 0;
    const auto draws = rng.Draws;
    EXPECT_EQ(ScvGasMiningHandler::TryRollGasMining(gas, &rng, 1), std::nullopt);
    EXPECT_EQ(rng.Draws, draws);

    Testing::EnemyBattle battle;
    RecordedFreeDraws freeDraws;
    FreeSummonLevels levels;
    struct Fallback
    {
        float PerLevel;
        std::int32_t Level;
        std::int32_t Minerals;
    };
    UnitSubSkillConfig develop;
    develop.Probability = 100;
    // The row's 0.1 a level makes a half at level 5, which rounds to the even 0.
    for (const auto& f :
         {Fallback{2.5f, 1, 2}, Fallback{3.5f, 1, 4}, Fallback{10, 3, 30}, Fallback{0, 3, 0}, Fallback{0.1f, 5, 0}})
    {
        develop.FloatParam2 = f.PerLevel;
        auto& minerals = battle.Session.Player().Mineral;
        auto before = minerals.Value();
        freeDraws.Full = true;
        EXPECT_TRUE(
            ScvSkillDevelopHandler::TryProc(develop, &rng, 1, f.Level, &freeDraws, &battle.Commands, Vector2{}));
        EXPECT_EQ(minerals.Value() - before, f.Minerals) << f.PerLevel << " x " << f.Level;
        before = minerals.Value();
        levels.AtMax = true;
        EXPECT_TRUE(ScvSummonProbBoostHandler::TryProc(develop, &rng, 1, f.Level, &levels, &battle.Commands));
        EXPECT_EQ(minerals.Value() - before, f.Minerals) << f.PerLevel << " x " << f.Level;
    }
    // A draw or a level that can be had pays nothing more.
    const auto before = battle.Session.Player().Mineral.Value();
    freeDraws.Full = false;
    levels.AtMax = false;
    EXPECT_TRUE(ScvSkillDevelopHandler::TryProc(develop, &rng, 1, 3, &freeDraws, &battle.Commands, Vector2{}));
    EXPECT_TRUE(ScvSummonProbBoostHandler::TryProc(develop, &rng, 1, 3, &levels, &battle.Commands));
    EXPECT_EQ(battle.Session.Player().Mineral.Value(), before);
    EXPECT_EQ(levels.Granted, 1);
    // Without the draw or the upgrade there is nothing to roll for.
    EXPECT_FALSE(ScvSkillDevelopHandler::TryProc(develop, &rng, 1, 3, nullptr, &battle.Commands, Vector2{}));
    EXPECT_FALSE(ScvSummonProbBoostHandler::TryProc(develop, &rng, 1, 3, nullptr, &battle.Commands));
}

// The summon-odds row (3 % and 0.3 a level) rolls as every chance of the game rolls: at levels 1, 2 and 9
// its 3.3, 3.6 and 5.7 % pass on 330, 360 and 570 of the 10000 draws, as `CheckChance` takes them.
TEST(ScvSubSkillRolls, TheMiningRollsCutTheirThresholdAsEveryChanceRollDoes)
{
    ::Testing::FixedRng rng;
    UnitSubSkillConfig odds;
    odds.Probability = 3;
    odds.FloatParam1 = 0.3f;
    struct Case
    {
        std::int32_t Level;
        std::int32_t Passing;
    };
    for (const auto& c : {Case{1, 330}, Case{2, 360}, Case{9, 570}})
    {
        const float chance = ScvGasMiningHandler::ResolveChance(odds, c.Level);
        for (const auto draw : {c.Passing - 1, c.Passing})
        {
            rng.IntValue = draw;
            const bool rolled = ScvGasMiningHandler::RollSucceeds(rng, chance);
            EXPECT_EQ(rolled, draw < c.Passing) << "level " << c.Level << " at " << draw;
            EXPECT_EQ(rolled, Tavrik::Services::RngServiceExtensions::CheckChance(rng, chance)) << c.Level;
        }
    }
}

TEST(SubSkillRegistry, OneHandlerAnIdAndOneProcMessageATrigger)
{
    struct Handler final : ISubSkillHandler
    {
        std::int32_t Id;
        bool Triggers;
        std::int32_t Casts = 0;
        Handler(std::int32_t id, bool triggers)
            : Id(id)
            , Triggers(triggers)
        {}
        std::int32_t SubSkillId() const override { return Id; }
        bool IsTickHandler() const override { return false; }
        bool OnMainSkillCast(IUnitSubSkillContext&, const UnitSubSkillConfig&) override { return ++Casts, Triggers; }
        void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}
    };
    Tavrik::DataExtensions::ConfigsProvider configs;
    std::vector<UnitSubSkillConfig> rows(2);
    rows[0].Id = 2003;
    rows[1].Id = 2004;
    configs.AddConfigs<UnitSubSkillConfig>([](const UnitSubSkillConfig& row) { return row.Id; }, rows);
    Tavrik::Services::MessageBrokerService broker;
    std::vector<UnitSubSkillProcMessage> procs;
    Engine::LifetimeToken listening;
    broker.Subscribe<UnitSubSkillProcMessage>(
        {listening, [&](const UnitSubSkillProcMessage& message) { procs.push_back(message); }});
    SubSkillRegistry registry(configs, nullptr, &broker);
    auto replaced = std::make_shared<Handler>(2004, true);
    auto later = std::make_shared<Handler>(2004, true);
    auto quiet = std::make_shared<Handler>(2003, false);
    registry.Register(replaced);
    registry.Register(later);
    registry.Register(quiet);
    // 9999 has a handler of no id's row, so it is skipped.
    registry.Register(std::make_shared<Handler>(9999, true));

    ActiveUnit unit;
    unit.ConfigId = Assassin;
    registry.DispatchOnCast(unit);
    EXPECT_TRUE(procs.empty());
    unit.Stats.UnlockedSubSkills =
        std::make_shared<const EffectiveUnitStats::SubSkillSet>(EffectiveUnitStats::SubSkillSet{2003, 2004, 9999});
    registry.DispatchOnCast(unit);
    EXPECT_EQ(replaced->Casts, 0);
    EXPECT_EQ(later->Casts, 1);
    EXPECT_EQ(quiet->Casts, 1);
    ASSERT_EQ(procs.size(), 1u);
    EXPECT_EQ(procs[0].UnitConfigId, Assassin);
    EXPECT_EQ(procs[0].SubSkillId, 2004);
    listening.End();

    // A replaced handler with per-run state is still forgotten at the run's end, and once only.
    struct Stateful final : ISubSkillHandler, ISubSkillSessionState
    {
        std::int32_t Resets = 0;
        std::int32_t SubSkillId() const override { return 1003; }
        bool IsTickHandler() const override { return true; }
        bool OnMainSkillCast(IUnitSubSkillContext&, const UnitSubSkillConfig&) override { return false; }
        void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}
        void ResetSession() override { ++Resets; }
    };
    auto first = std::make_shared<Stateful>();
    auto second = std::make_shared<Stateful>();
    registry.Register(first);
    registry.Register(second);
    registry.Register(second);
    registry.CleanupSession();
    EXPECT_EQ(first->Resets, 1);
    EXPECT_EQ(second->Resets, 1);
}

} // namespace
} // namespace Quellmark
