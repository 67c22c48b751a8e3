/*
 * Follows a Horde run from its launch to its settlement, together with the growth block, upgrades
 * and critical rolls that belong to the mode. The session state is what these parts share: Begin
 * makes the run mode claim the run, the gate block research and the critical provider roll by
 * itself, while End undoes this and leaves an ended run that can be consumed once. The launcher
 * looks up the theme, stage and first wave before it spends a challenge, then begins the session
 * and raises an event in the game flow. The run mode and the launcher find some partners in the
 * global MainInstaller, so the tests that bind there also clean it up.
 */
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/GameOverData.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/HordeStubs.h"
#include "game/data/support/MessageLog.h"
#include "game/meta/support/MetaFakes.h"
#include "game/modes/ark/ArkBlockedSkillResearchService.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/horde/HordeCriticalProvider.h"
#include "game/modes/horde/HordeFakes.h"
#include "game/modes/horde/HordeGrowthBlockGate.h"
#include "game/modes/horde/HordeRunLauncher.h"
#include "game/modes/horde/HordeRunMode.h"
#include "game/modes/horde/HordeSessionState.h"
#include "game/modes/horde/HordeUpgradeService.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Quellmark::Modes {
namespace {

using Tavrik::Services::MainInstaller;

TEST(HordeSessionStateTest, AnEndedRunIsHandedOverOnceAndAnIdleEndLeavesNone)
{
    // End on a session that was never begun records nothing. Otherwise a stray End would hand the
    // settlement a run that nobody played.
    HordeSessionState session;
    session.End(false);
    EXPECT_FALSE(session.TryConsumeEndedRun());

    // The arguments are theme, difficulty and stage id in that order, and the ended run below must
    // give back the same 3, 2 and 305.
    session.Begin(3, 2, 305);
    // The counters are changed in place during the run, and End carries their totals into the
    // ended run.
    session.Counters().NormalKills += 2;
    session.Counters().BossKills += 1;
    session.End(true);
    // The live stage id falls back to 0 at the end while the ended run still holds 305, so code
    // that works after the end has to read the ended run and not the session.
    EXPECT_FALSE(session.IsActive());
    EXPECT_EQ(session.StageConfigId(), 0);
    const auto run = session.TryConsumeEndedRun();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->ThemeId, 3);
    EXPECT_EQ(run->Difficulty, 2);
    EXPECT_EQ(run->StageConfigId, 305);
    EXPECT_EQ(run->NormalKills, 2);
    EXPECT_EQ(run->BossKills, 1);
    EXPECT_TRUE(run->IsCleared);
    EXPECT_FALSE(session.TryConsumeEndedRun());
    // The request to go back to the Horde lobby is a one-time flag of its own. It is up here
    // without a call of MarkReturnToHordeLobby and although the ended run was already taken;
    // reading it takes it down.
    EXPECT_TRUE(session.TryConsumeReturnToHordeLobby());
    EXPECT_FALSE(session.TryConsumeReturnToHordeLobby());

    // A new run drops one that nobody took.
    session.Begin(1, 1, 101);
    // This run is left unconsumed on purpose, so that the next Begin has something to drop.
    session.End(false);
    session.Begin(1, 1, 101);
    EXPECT_FALSE(session.TryConsumeEndedRun());
    // The two normal kills counted in the first run must not leak into a later one.
    EXPECT_EQ(session.Counters().NormalKills, 0);
}

// Whether the mode took the run to settle it itself; a run it leaves to the stage settlement is answered
// at once.
bool SettlesItself(HordeRunMode& mode, bool isCleared)
{
    // A mode that took the run is either still waiting or done with a value; a task that completed
    // with an empty result means it left the run alone. The result is read after the completion
    // check, so a waiting task is not asked for one.
    auto settled = mode.SettleOwnRunAsync({}, isCleared);
    return !settled.IsCompleted() || settled.Result().has_value();
}

TEST(HordeRunModeTest, ItClaimsWhileTheSessionIsOnAndSettlesTheEndedRunOnce)
{
    // The settlement may wait, so a loop has to exist before the mode is asked; the virtual clock
    // keeps real time out of the test.
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    HordeRunMode mode;
    // With no session bound, the mode neither claims nor settles and must not fail either.
    EXPECT_FALSE(SettlesItself(mode, true));
    EXPECT_FALSE(mode.ClaimsRun());

    auto session = std::make_shared<HordeSessionState>();
    // The binding is made under the interface type, which is what the mode looks up, and after the
    // mode was built. The mode therefore has to fetch the session when it is asked and not in its
    // constructor.
    MainInstaller::Bind<Contracts::IHordeSessionState>(
        std::static_pointer_cast<Contracts::IHordeSessionState>(session));
    EXPECT_FALSE(mode.ClaimsRun());
    session->Begin(1, 1, 101);
    EXPECT_TRUE(mode.ClaimsRun());
    // The claim ends with the session, but the ended run stays behind. A caller that asks
    // ClaimsRun after the end gets false even though SettleOwnRunAsync still has a run to take.
    session->End(false);
    EXPECT_FALSE(mode.ClaimsRun());

    EXPECT_TRUE(SettlesItself(mode, true));
    EXPECT_FALSE(session->TryConsumeEndedRun()) << "taken as the mode is asked, before the settlement waits";
    EXPECT_FALSE(SettlesItself(mode, false)) << "the ended run is taken once";

    // The way back takes the lobby request, whether or not a screen service is there to open the lobby.
    session->MarkReturnToHordeLobby();
    EXPECT_TRUE(mode.ReturnToLobbyAsync().IsCompleted());
    EXPECT_FALSE(session->TryConsumeReturnToHordeLobby());
    // The registry is global, so a session left bound would be seen by the tests that run after
    // this one.
    MainInstaller::Clean();
}

TEST(HordeGrowthBlockGateTest, EitherRunBlocksGrowthAndTheStageIsTheArks)
{
    ArkSessionState ark;
    HordeSessionState horde;
    HordeGrowthBlockGate gate(&ark, &horde);
    EXPECT_FALSE(gate.IsActive());
    horde.Begin(1, 1, 101);
    EXPECT_TRUE(gate.IsActive());
    // The Horde run is on stage 101, yet the gate reports 0: the stage comes from the Ark session
    // alone, and a Horde run adds just the block.
    EXPECT_EQ(gate.CurrentStage(), 0);
    // Both sessions are on now; the Horde run does not hide the Ark stage.
    ark.Begin(6012);
    EXPECT_EQ(gate.CurrentStage(), 6012);
    EXPECT_THROW(HordeGrowthBlockGate(nullptr, &horde), Engine::ArgumentNullError);
}

// One learned tree: fire damage 50 % up, and every skill a projectile more at double damage.
class LearnedResearch final : public Contracts::ISkillResearchService
{
public:
    std::int32_t MaxPoints() const override { return 10; }
    std::int32_t UsedPoints() const override { return 4; }
    std::int32_t RemainingPoints() const override { return 6; }
    std::int32_t ResetCost() const override { return 100; }
    const std::vector<SkillResearchNodeConfig>& GetNodes() const override { return _nodes; }
    bool IsAcquired(std::int32_t) const override { return true; }
    bool HasAnyAcquired() const override { return true; }
    bool CanResearch(std::int32_t, SkillResearchBlockReason*) const override { return false; }
    bool TryResearch(std::int32_t) override { return false; }
    Contracts::SkillResearchBulkPlan GetBulkPlan(std::int32_t) override { return {}; }
    bool TryResearchBulk(std::int32_t) override { return false; }
    bool TryResetAll() override { return false; }
    void ConsumeForcedResetNotice() override {}
    // The same bonus comes back for any skill id, and both values differ from the neutral 0 and 1,
    // so a blocked bonus can be told from this one.
    Contracts::SkillResearchBonus GetBonus(std::int32_t) const override
    {
        Contracts::SkillResearchBonus bonus;
        bonus.ProjectileCountAdd = 1;
        bonus.DamageMultiplier = 2;
        return bonus;
    }
    // The value is a percentage and not a factor: 50 turns into the 1.5 that the resolver test
    // multiplies by.
    float GetElementDamagePercent(ElementType element) const override
    {
        return element == ElementType::Fire ? 50.0f : 0.0f;
    }
    std::string BuildDescription(const SkillResearchNodeConfig&) const override { return "node"; }

private:
    std::vector<SkillResearchNodeConfig> _nodes;
};

TEST(HordeGrowthBlockGateTest, AHordeRunsUnitsFightWithoutTheResearch)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    UnitConfig fire;
    fire.Id = 1;
    fire.Element = ElementType::Fire;
    fire.BaseDamage = 10;
    configs.AddConfigs<UnitConfig>([](const UnitConfig& row) { return row.Id; }, std::vector<UnitConfig>{fire});
    ArkSessionState ark;
    HordeSessionState horde;
    HordeGrowthBlockGate gate(&ark, &horde);
    LearnedResearch research;
    ArkBlockedSkillResearchService blocked(research, gate);
    // The resolver gets the blocking wrapper and not the research itself, so the gate decides on
    // each Resolve whether the fire bonus counts.
    UnitStatsResolver stats(configs, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &blocked, nullptr);
    // Taken before any run starts, as the baseline with research. On the research alone a base
    // damage of 10 with 50 % more gives 15; the checks compare the ratio 1.5 and so do not depend
    // on other factors of the resolver.
    const float researched = stats.Resolve(1).BaseDamage;
    EXPECT_EQ(blocked.GetBonus(7).ProjectileCountAdd, 1);

    // The resolver and the wrapper are kept and just the session changes, so a value cached from
    // before the run would fail the next check.
    horde.Begin(1, 1, 101);
    EXPECT_FLOAT_EQ(stats.Resolve(1).BaseDamage * 1.5f, researched);
    const auto bonus = blocked.GetBonus(7);
    EXPECT_EQ(bonus.ProjectileCountAdd, 0);
    // The neutral multiplier is 1, not 0: a factor of 0 would wipe out the damage instead of
    // leaving it as it is.
    EXPECT_EQ(bonus.DamageMultiplier, 1.0f);
    EXPECT_EQ(blocked.GetElementDamagePercent(ElementType::Fire), 0.0f);
    // The research screens still see the tree as it is.
    EXPECT_EQ(blocked.RemainingPoints(), 6);
    EXPECT_TRUE(blocked.IsAcquired(3));

    // The Horde run has to end first, or the block seen next could still be its own and not the
    // Ark's.
    horde.End(false);
    ark.Begin(6012);
    EXPECT_FLOAT_EQ(stats.Resolve(1).BaseDamage * 1.5f, researched) << "an Ark run blocks it too";
    ark.End();
    // The block leaves no trace: once both runs are over, the damage is back at the baseline.
    EXPECT_FLOAT_EQ(stats.Resolve(1).BaseDamage, researched);
}

// The base rate of 0.1 and the multiplier of 1.5 are the numbers that the critical provider test
// calculates with.
PlayerConfig Player()
{
    PlayerConfig player;
    player.BaseCriticalRate = 0.1f;
    player.BaseCriticalDamageMultiplier = 1.5f;
    return player;
}

// Sets up three Critical levels that cost 0, 50 and 50 Mineral and one GasDrop level that costs 5
// Gas. Speed gets no rows, so that a kind without any can be tested.
class HordeUpgradeServiceTest : public ::testing::Test
{
protected:
    HordeUpgradeServiceTest()
    {
        std::vector<HordeUpgradeConfig> rows;
        // Effects of the single levels, which the service adds up: 2, then 2 + 2 = 4, then 4 + 4 =
        // 8 at level 3.
        const float effects[] = {2, 2, 4};
        for (std::int32_t level = 1; level <= 3; ++level)
            rows.push_back({.Id = level,
                            .Type = HordeUpgradeType::Critical,
                            .Level = level,
                            .CostCurrency = UpgradeCurrencyType::Mineral,
                            .Cost = level == 1 ? 0 : 50,
                            .EffectValue = effects[level - 1]});
        rows.push_back({.Id = 9,
                        .Type = HordeUpgradeType::GasDrop,
                        .Level = 1,
                        .CostCurrency = UpgradeCurrencyType::Gas,
                        .Cost = 5,
                        .EffectValue = 10});
        ::Testing::PutRows(configs, rows);
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::MessageLog log;
    // The order of the members matters: the command service and the upgrades hold on to the ones
    // declared above them, so those have to be built first.
    GameSessionModel session{Player()};
    Tavrik::Services::CommandService<GameSessionModel> commands{session, log};
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    // Members are built before the constructor body puts the rows in. The service therefore has to
    // read its rows when it is used; reading them in its constructor would find none.
    HordeUpgradeService upgrades{configs, commands, &log, &toasts, &localization, session};
};

TEST_F(HordeUpgradeServiceTest, LevelsAreBoughtInOrderWithTheirCurrencyUpToTheTop)
{
    // Recording starts before the first purchase, so the list holds one message per level bought
    // and none for the refused tries: three in the end.
    auto& bought = log.Record<HordeUpgradePurchasedMessage>();
    session.Player().Mineral.SetValue(40);
    ASSERT_TRUE(upgrades.TryUpgrade(HordeUpgradeType::Critical)) << "a free level spends nothing";
    EXPECT_EQ(session.Player().Mineral.Value(), 40);
    // Level 2 costs 50 and the player has 40, so the level stays at 1 and the Mineral is not
    // touched.
    EXPECT_FALSE(upgrades.TryUpgrade(HordeUpgradeType::Critical));
    // The fake localization has no texts and gives the key back inside a marker, which shows which
    // text was asked for.
    EXPECT_EQ(toasts.Shown.back(), "[MISSING:toast.mineral.insufficient]");
    EXPECT_EQ(upgrades.GetLevel(HordeUpgradeType::Critical), 1);

    // Exactly enough for levels 2 and 3: 100 - 50 - 50 = 0, so a balance equal to the cost is
    // accepted.
    session.Player().Mineral.SetValue(100);
    EXPECT_TRUE(upgrades.TryUpgrade(HordeUpgradeType::Critical));
    EXPECT_TRUE(upgrades.TryUpgrade(HordeUpgradeType::Critical));
    EXPECT_EQ(session.Player().Mineral.Value(), 0);
    EXPECT_EQ(upgrades.GetLevel(HordeUpgradeType::Critical), 3);
    EXPECT_EQ(upgrades.GetMaxLevel(HordeUpgradeType::Critical), 3);
    EXPECT_FLOAT_EQ(upgrades.GetCumulativeEffectPercent(HordeUpgradeType::Critical), 8.0f);
    // At the top there is no next level, which is told by an empty result and not by a cost of 0;
    // a cost of 0 means a free level.
    EXPECT_FALSE(upgrades.TryGetNextCost(HordeUpgradeType::Critical));
    EXPECT_FALSE(upgrades.TryUpgrade(HordeUpgradeType::Critical));
    EXPECT_EQ(toasts.Shown.back(), "[MISSING:toast.upgrade.max_level]");
    ASSERT_EQ(bought.size(), 3u);
    EXPECT_EQ(bought[2].NewLevel, 3);

    EXPECT_FALSE(upgrades.TryUpgrade(HordeUpgradeType::GasDrop));
    EXPECT_EQ(toasts.Shown.back(), "[MISSING:toast.gas.insufficient]");
    EXPECT_FALSE(upgrades.TryUpgrade(HordeUpgradeType::Speed)) << "a kind without rows is at its top";
    // Without rows the top level is 0, the same as the starting level, so the kind counts as
    // finished at once.
    EXPECT_EQ(upgrades.GetMaxLevel(HordeUpgradeType::Speed), 0);

    upgrades.ResetAll();
    EXPECT_EQ(upgrades.GetLevel(HordeUpgradeType::Critical), 0);
    EXPECT_FLOAT_EQ(upgrades.GetCumulativeEffectPercent(HordeUpgradeType::Critical), 0.0f);
    const auto next = upgrades.TryGetNextCost(HordeUpgradeType::Critical);
    ASSERT_TRUE(next);
    // After the reset the next purchase is level 1 again, with its cost of 0.
    EXPECT_EQ(next->Cost, 0);
}

// Rolls that the inner chain would answer; it notes that it was asked.
class InnerCritical final : public Contracts::ICriticalProvider
{
public:
    int Calls = 0;
    // The multiplier 9 cannot come from the player's 1.5, so the value alone shows which side
    // answered the roll.
    Contracts::CriticalRoll RollCritical(SkillId, std::int32_t) override
    {
        ++Calls;
        return {.IsCritical = true, .DamageMultiplier = 9.0f};
    }
};

class CritUpgrades final : public ::Testing::HordeUpgradesStub
{
public:
    float Percent = 0;
    float GetCumulativeEffectPercent(HordeUpgradeType type) const override
    {
        return type == HordeUpgradeType::Critical ? Percent : 0.0f;
    }
};

TEST(HordeCriticalProviderTest, AHordeRunRollsUnderItsCapAndOtherRunsAskTheInnerChain)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    ::Testing::PutSingle(configs, Player());
    HordeSessionState session;
    CritUpgrades upgrades;
    InnerCritical inner;
    // The cap is written to the configs before the provider is built, and the fixed seed makes its
    // draws the same in each test run.
    auto provider = [&](std::int32_t capPercent) {
        auto settings = HordeCombatSettingsConfig{};
        settings.CritRateCapPercent = capPercent;
        ::Testing::PutSingle(configs, settings);
        return HordeCriticalProvider(&inner, &session, &upgrades, &configs, std::mt19937(5), nullptr);
    };

    auto outside = provider(100);
    EXPECT_FLOAT_EQ(outside.RollCritical(SkillId{}, 1).DamageMultiplier, 9.0f);
    EXPECT_EQ(inner.Calls, 1);

    session.Begin(1, 1, 101);
    // The upgrade percentage is added to the base rate: 0.1 + 95 / 100 = 1.05.
    upgrades.Percent = 95;
    // A configured cap above 100 % still counts as 1, so the rate becomes min(1.05, 1) = 1 and the
    // roll is certain.
    auto capped = provider(150);
    const auto roll = capped.RollCritical(SkillId{}, 1);
    EXPECT_TRUE(roll.IsCritical) << "a rate of 1.05 under a cap of 1 needs no draw";
    EXPECT_FLOAT_EQ(roll.DamageMultiplier, 1.5f);
    // A cap of 0 beats the same rate of 1.05. Twenty rolls are made because a single miss could
    // also be luck.
    auto none = provider(0);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(none.RollCritical(SkillId{}, 1).IsCritical);
    // Still the one call from before the run: a Horde roll that misses does not fall back to the
    // inner chain.
    EXPECT_EQ(inner.Calls, 1);
    EXPECT_THROW(HordeCriticalProvider(nullptr, &session, &upgrades, &configs, std::nullopt, nullptr),
                 Engine::ArgumentNullError);
}

// A game flow that notes the events raised.
class RecordingChart final : public Contracts::IGameStatechart
{
public:
    std::vector<std::uint32_t> Events;
    void Run() override {}
    void Pause() override {}
    void Reset() override {}
    // Keeps the id and not the event, so the list does not depend on how long the event lives.
    void Trigger(const Tavrik::StatechartMachine::IStatechartEvent& event) override { Events.push_back(event.Id()); }
    void TriggerDefeat() override {}
    void TriggerStageClear() override {}
};

class ScriptedHorde final : public ::Testing::HordeServiceStub
{
public:
    std::int32_t ThemeId = 2;
    std::int32_t Challenges = 3;
    HordeThemeConfig GetTodayTheme() const override
    {
        return {.ThemeId = ThemeId, .RotationOrder = 0, .NameKey = "", .IconAddress = ""};
    }
    // Answers 2 for any theme, so the stage is found by the theme alone: theme 2 leads to stage
    // 202, other themes to none.
    std::int32_t GetCurrentDifficulty(std::int32_t) const override { return 2; }
    // Spends one challenge and reports success while some are left. The first check keeps the
    // count from falling below 0 when it is asked again at 0.
    bool TryConfirmEntry() override { return Challenges > 0 && Challenges-- > 0; }
};

class HordeRunLauncherTest : public ::testing::Test
{
protected:
    HordeRunLauncherTest()
    {
        HordeStageConfig stage;
        stage.Id = 202;
        stage.ThemeId = 2;
        stage.Difficulty = 2;
        ::Testing::PutRows<HordeStageConfig>(configs, {stage}, [](const auto& row) { return row.Id; });
        // The launcher is not given the game flow in its constructor; it has to find it here when
        // it starts a run.
        MainInstaller::Bind<Contracts::IGameStatechart>(std::static_pointer_cast<Contracts::IGameStatechart>(chart));
    }
    ~HordeRunLauncherTest() override { MainInstaller::Clean(); }

    // Puts in a single wave for stage 202. The row takes the place of the one from an earlier
    // call, which the last case of the missing-data test relies on.
    void SetFirstWave(std::int32_t index)
    {
        HordeWaveConfig wave;
        wave.Id = 1;
        wave.StageId = 202;
        wave.WaveIndex = index;
        ::Testing::PutRows<HordeWaveConfig>(configs, {wave});
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    ScriptedHorde horde;
    HordeSessionState session;
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    std::shared_ptr<RecordingChart> chart = std::make_shared<RecordingChart>();
    HordeRunLauncher launcher{&horde, &session, &configs, &toasts, &localization};
};

TEST_F(HordeRunLauncherTest, ARunStartsOnTodaysStageForOneChallengeAndThenRaisesTheStart)
{
    SetFirstWave(1);
    ASSERT_TRUE(launcher.TryStartRun());
    EXPECT_TRUE(session.IsActive());
    EXPECT_EQ(session.StageConfigId(), 202);
    EXPECT_EQ(horde.Challenges, 2);
    EXPECT_EQ(chart->Events.size(), 1u);

    // The first run has to be over, or the session would still be active and the check after the
    // refused start would mean nothing.
    session.End(false);
    // The stage and wave are still there, so the start gets as far as TryConfirmEntry and fails on
    // it; the session must not have begun by then.
    horde.Challenges = 0;
    EXPECT_FALSE(launcher.TryStartRun());
    EXPECT_FALSE(session.IsActive());
    EXPECT_TRUE(toasts.Shown.empty()) << "the service shows its own toast";
    EXPECT_EQ(chart->Events.size(), 1u);
}

TEST_F(HordeRunLauncherTest, AMissingThemeStageOrFirstWaveSpendsNoChallenge)
{
    struct Case
    {
        std::int32_t Theme;
        std::int32_t FirstWave;
    };
    // Themes 0 and 5 have no stage. Theme 2 has stage 202, but its one wave has index 2, so the
    // run would have no first wave.
    for (const auto& c : {Case{0, 1}, Case{5, 1}, Case{2, 2}})
    {
        horde.ThemeId = c.Theme;
        SetFirstWave(c.FirstWave);
        // The toasts pile up over the cases, so the list is emptied to compare the one toast of
        // this case.
        toasts.Shown.clear();
        EXPECT_FALSE(launcher.TryStartRun());
        // The count stays at 3 because the lookup comes before TryConfirmEntry; the other order
        // would cost the player a challenge for a run that cannot start.
        EXPECT_EQ(horde.Challenges, 3);
        EXPECT_FALSE(session.IsActive());
        EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"[MISSING:horde.toast.stage_missing]"})) << c.Theme;
    }
    EXPECT_TRUE(chart->Events.empty());
}

} // namespace
} // namespace Quellmark::Modes
