// The settlement of a finished stage run and the screens it ends on, over the game's content with the
// stage services played by doubles.

#include "game/states/GameOverFlow.h"

#include "engine/animation/Animator.h"
#include "game/contracts/IStageBoxService.h"
#include "game/contracts/IStageRewardService.h"
#include "game/contracts/modes/IArkGachaService.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/contracts/modes/IArkStageClearRewardService.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/contracts/IHordeService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/support/HordeStubs.h"
#include "game/states/RunModes.h"
#include "game/ui/battle/BattleScreenTest.h"
#include "game/ui/battle/gameover/GameOverPresenter.h"

#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::RandomBoxOpenResult;
using Quellmark::RandomBoxRewardKind;
using Quellmark::RewardAmounts;
using Quellmark::StageRewardType;
using Quellmark::Contracts::GameOverData;
using Quellmark::States::GameOverFlow;
using Quellmark::Ui::GameOverPresenter;
using Quellmark::Ui::IngameAllClearPresenter;
using Tavrik::Services::MainInstaller;

// Plays the stage rewards: notes the stage and wave of each settlement and answers 250 gold
// whatever they are. Both grant methods return references, so the amounts live in members and not
// in temporaries that would be gone before the caller reads them.
class FixedRewards final : public Quellmark::Contracts::IStageRewardService
{
public:
    const RewardAmounts& ApplyGameOverRewards(std::int32_t stageId, std::int32_t wave) override
    {
        Applied.emplace_back(stageId, wave);
        return _granted;
    }
    const RewardAmounts& GrantBonusRewards(const RewardAmounts&, std::int32_t) override { return _none; }

    std::vector<std::pair<std::int32_t, std::int32_t>> Applied;

private:
    RewardAmounts _granted{{StageRewardType::Gold, 250}};
    RewardAmounts _none;
};

// Hands over the draws of the run's boxes once.
class OneRunOfBoxes final : public Quellmark::Contracts::IStageBoxService
{
public:
    std::int32_t DailyLimit() const override { return 5; }
    std::int32_t DailyAcquiredCount() override { return 0; }
    std::optional<std::int32_t> TryGetStageBoxId(std::int32_t) const override { return 7; }
    // Swaps the run's draws for a default result, so a second settlement can't be given the same
    // boxes again.
    Quellmark::Contracts::StageBoxRunResults TryConsumeRunResults() override { return std::exchange(Run, {}); }

    Quellmark::Contracts::StageBoxRunResults Run;
};

// An Ark run that ended on the stage the test names.
class EndedArkRun final : public Quellmark::Contracts::IArkSessionState
{
public:
    // Set by hand: a test raises it while the run mode is chosen in BeginRun and lowers it before
    // Enter, to copy a session that is over by settlement.
    bool Active = false;
    bool IsActive() const override { return Active; }
    std::int32_t CurrentStage() const override { return 0; }
    void Begin(std::int32_t) override {}
    void End() override {}
    // Gives the stage out once and leaves nullopt behind, so a test that settles several runs must
    // set EndedStage again before each Enter.
    std::optional<std::int32_t> TryConsumeEndedStage() override { return std::exchange(EndedStage, std::nullopt); }
    const Quellmark::Contracts::ArkRunDiagnostics& RunDiagnostics() const override { return _diagnostics; }
    void SetRunDiagnostics(Quellmark::Contracts::ArkRunDiagnostics diagnostics) override
    {
        _diagnostics = std::move(diagnostics);
    }
    bool TryConsumeReturnToArkLobby() override { return false; }

    std::optional<std::int32_t> EndedStage;

private:
    Quellmark::Contracts::ArkRunDiagnostics _diagnostics;
};

// One object answers for three Ark services, so a test binds the same instance under each
// interface and reads the draws from one place. The schedule part describes a season that is
// running and open, which keeps the calendar from deciding a test's outcome.
class ArkRewardsAndPicks final : public Quellmark::Contracts::IArkStageClearRewardService,
                                 public Quellmark::Contracts::IArkGachaService,
                                 public Quellmark::Contracts::IArkScheduleService
{
public:
    // Grants the same list for each stage, with ArkGold in it twice on purpose: a flow that sums
    // by kind reports 40 + 60 = 100 ArkGold and 5 Gem, two kinds out of three entries.
    Quellmark::ArkStageClearRewardResult GrantForStage(std::int32_t) override
    {
        return {.GrantedRewards = {
                    {StageRewardType::ArkGold, 40}, {StageRewardType::Gem, 5}, {StageRewardType::ArkGold, 60}}};
    }
    bool HasPending() const override { return false; }
    // Notes the gacha id before answering with a successful draw of one entry, so a test can tell
    // both whether a draw was made and which gacha it was made from.
    Quellmark::ArkGachaDrawResult DrawFree(std::int32_t gachaId) override
    {
        Draws.push_back(gachaId);
        return Quellmark::ArkGachaDrawResult(
            true, std::vector<Quellmark::Data::Ark::ArkPendingGachaEntry>{{.IsModule = false, .Id = 1}});
    }
    std::int32_t CountAvailableGachaItems() const override { return 0; }
    void RefreshRedDots() override {}
    bool HasSchedule() const override { return true; }
    bool IsActive() const override { return true; }
    std::optional<bool> DevActiveOverride() const override { return std::nullopt; }
    void SetDevActiveOverride(std::optional<bool>) override {}
    std::optional<Engine::DateTime> SeasonStartUtc() const override { return std::nullopt; }
    std::optional<Engine::DateTime> SeasonEndUtc() const override { return std::nullopt; }
    std::optional<Engine::DateTime> DevSeasonStartOverrideUtc() const override { return std::nullopt; }
    void SetDevSeasonStartOverrideUtc(std::optional<Engine::DateTime>) override {}
    Engine::TimeSpan GetTimeUntilStart() const override { return {}; }
    Engine::TimeSpan GetTimeRemaining() const override { return {}; }
    bool HasSeasonEnded(Engine::DateTime) const override { return false; }
    bool IsWithinWeeklyWindow() const override { return true; }
    void SetSchedule(const Quellmark::Server::ArkSeasonData*) override {}
    void ClearSchedule() override {}

    std::vector<std::int32_t> Draws;
};

// A Horde run that ended with the counters the test names.
class EndedHordeRun final : public Quellmark::Contracts::IHordeSessionState
{
public:
    bool Active = false;
    bool IsActive() const override { return Active; }
    std::int32_t ThemeId() const override { return 0; }
    std::int32_t Difficulty() const override { return 0; }
    std::int32_t StageConfigId() const override { return 0; }
    Quellmark::Contracts::HordeRunCounters& Counters() override { return _counters; }
    void Begin(std::int32_t, std::int32_t, std::int32_t) override {}
    void End(bool) override {}
    // Like the Ark session, hands the ended run over once; a second settlement needs Ended filled
    // again.
    std::optional<Quellmark::Contracts::HordeRunSnapshot> TryConsumeEndedRun() override
    {
        return std::exchange(Ended, std::nullopt);
    }
    void MarkReturnToHordeLobby() override {}
    bool TryConsumeReturnToHordeLobby() override { return false; }

    std::optional<Quellmark::Contracts::HordeRunSnapshot> Ended;

private:
    Quellmark::Contracts::HordeRunCounters _counters;
};

// Overrides just the two answers the settlement test looks at and leaves the rest to the stub.
class HordeRecords final : public Testing::HordeServiceStub
{
public:
    // The bound is strict: a score of 1000 is no record, 1001 is.
    bool IsNewRecord(std::int32_t, std::int32_t, std::int64_t score) const override { return score > 1000; }
    RewardAmounts GrantRunEndRewards(std::int32_t difficulty, std::int32_t clearedWaves) override
    {
        // The product ties the payment to the run's own numbers: difficulty 1 with 3 cleared waves
        // pays 3 gold, which can't be mistaken for the 250 of FixedRewards.
        return {{StageRewardType::Gold, difficulty * clearedWaves}};
    }
};

// Builds a flow over the battle screen's session, broker, configs and screen service, with doubles
// for rewards and boxes. Tests change the doubles' public fields, call Enter, let frames pass and
// then read the result screen's data.
class GameOverFlowTest : public Testing::BattleScreenTest
{
protected:
    GameOverFlowTest()
    {
        Quellmark::CurrencyDescriptorConfig gold;
        gold.Id = static_cast<std::int32_t>(StageRewardType::Gold);
        gold.Type = StageRewardType::Gold;
        gold.IconAddressable = "reward_gold";
        configs->AddConfigs<Quellmark::CurrencyDescriptorConfig>([](const auto& row) { return row.Id; },
                                                                 std::vector{gold});
        // The box service has no place among the services filled in by ServicesOver; it is reached
        // through the installer, so it is bound here before any flow runs.
        MainInstaller::Bind<Quellmark::Contracts::IStageBoxService>(
            std::static_pointer_cast<Quellmark::Contracts::IStageBoxService>(boxes));
        broker->Subscribe<Quellmark::RunEndedMessage>(
            {_lifetime, [this](const Quellmark::RunEndedMessage& message) { runsEnded.push_back(message); }});
        // Stage 3 and wave index 6 are what a settlement finds unless a test says otherwise; the
        // expected pairs and waves below come from them.
        session->Wave().CurrentStageId.SetValue(3);
        session->Wave().CurrentWaveIndex.SetValue(6);
        auto services = ServicesOver(service);
        // Reads the field at the moment of the call, so a test may set runHighestWave after the
        // flow exists. Flows that a test builds straight from ServicesOver go without this
        // callback.
        services.RunHighestWave = [this] { return runHighestWave; };
        flow = std::make_shared<GameOverFlow>(std::move(services));
    }
    // The RunEndedMessage handler writes to runsEnded through `this`, so its subscription has to
    // end before the fixture's members are destroyed.
    ~GameOverFlowTest() override { _lifetime.End(); }

    // The screen service is a parameter so that a test can put in one that lacks a screen.
    // Everything else is shared with the fixture, so flows made here act on the same session and
    // the same reward double.
    GameOverFlow::Services ServicesOver(std::shared_ptr<Tavrik::UiService::IUiService> ui)
    {
        GameOverFlow::Services services;
        services.GameSession = session;
        services.MessageBroker = broker;
        services.Ui = std::move(ui);
        services.StageReward = rewards;
        services.Configs = configs;
        services.Modes = modes;
        return services;
    }

    // Lets the given seconds of real time pass, a frame at a time.
    void Pass(double seconds) { loop.RunFrames(static_cast<int>(seconds * 60.0)); }

    bool ResultIsUp() const { return service->IsVisible<GameOverPresenter>(); }
    // Looks the presenter up and reads it at once, so the screen has to be up: check ResultIsUp
    // with an ASSERT first.
    GameOverData Result() const { return service->GetUi<GameOverPresenter>()->Data(); }

    std::shared_ptr<FixedRewards> rewards = std::make_shared<FixedRewards>();
    std::shared_ptr<OneRunOfBoxes> boxes = std::make_shared<OneRunOfBoxes>();
    std::shared_ptr<Quellmark::Contracts::RunModeRegistry> modes = Quellmark::States::CreateRunModes({});
    std::vector<Quellmark::RunEndedMessage> runsEnded;
    std::int32_t runHighestWave = 0;
    std::shared_ptr<GameOverFlow> flow;

private:
    Engine::LifetimeToken _lifetime;
};

TEST_F(GameOverFlowTest, AFallenBunkerShowsTheResultTwoSecondsLaterWithWhatTheRunGranted)
{
    // The two gold draws are kept apart by the shard draw, so merging has to work by kind and not
    // by neighbours: 30 + 20 becomes one entry of 50 in the first place, and the shard stays
    // second.
    boxes->Run = {.HasResults = true,
                  .BoxId = 7,
                  .Results = {RandomBoxOpenResult{.RewardType = StageRewardType::Gold, .Amount = 30},
                              RandomBoxOpenResult{.Kind = RandomBoxRewardKind::SkinShard, .SkinId = 4, .Amount = 2},
                              RandomBoxOpenResult{.RewardType = StageRewardType::Gold, .Amount = 20}}};
    // The stage repeats: its index was rewound below the highest wave the run started.
    runHighestWave = 9;
    flow->Enter(false);
    // Checked before a single frame passes: Enter itself marks the bunker as fallen, and only the
    // result waits.
    EXPECT_FALSE(session->Player().IsAlive.Value());
    Pass(1.9);
    EXPECT_FALSE(ResultIsUp()) << "the pause before the result is 2 s";
    Pass(0.3);
    ASSERT_TRUE(ResultIsUp());

    const auto result = Result();
    EXPECT_FALSE(result.IsCleared);
    EXPECT_EQ(result.WaveReached, 9);
    // The rewards are asked for with wave 9 too, not with the rewound index 6, so a repeated stage
    // does not pay less than the run reached.
    EXPECT_EQ(rewards->Applied, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 9}}));
    ASSERT_TRUE(result.RewardTotals);
    // 250 and not 300: the 50 gold from the boxes is reported in BoxRewards and isn't added to the
    // stage's totals.
    EXPECT_EQ(result.RewardTotals->at(StageRewardType::Gold), 250);
    ASSERT_TRUE(result.BoxRewards);
    ASSERT_EQ(result.BoxRewards->size(), 2u) << "equal kinds merged";
    EXPECT_EQ((*result.BoxRewards)[0].Amount, 50);
    EXPECT_EQ((*result.BoxRewards)[0].SourceBoxId, 7);
    EXPECT_EQ((*result.BoxRewards)[1].SkinId, 4);
    ASSERT_EQ(runsEnded.size(), 1u);
    EXPECT_EQ(runsEnded[0].WaveReached, 9);
}

TEST_F(GameOverFlowTest, ASettlementThatFailsHalfWayStillOpensTheResultWithWhatItGranted)
{
    Testing::ExpectLogError failure{"[GameOver] Settlement failed: the records are out of reach"};
    Engine::LifetimeToken listener;
    // The throw comes out of the handler while the flow announces the run's end. The 250 gold
    // expected below shows that the rewards were applied, and kept for the result, before that
    // point.
    broker->Subscribe<Quellmark::RunEndedMessage>({listener, [](const Quellmark::RunEndedMessage&) {
                                                       throw std::runtime_error("the records are out of reach");
                                                   }});
    flow->Enter(false);
    // Six frames are far less than the 2 s pause of a defeat, so a failed settlement goes to the
    // result without waiting.
    Pass(0.1);
    ASSERT_TRUE(ResultIsUp()) << "the player is never left without a way out";
    const auto result = Result();
    EXPECT_EQ(result.WaveReached, 6);
    ASSERT_TRUE(result.RewardTotals);
    EXPECT_EQ(result.RewardTotals->at(StageRewardType::Gold), 250);
}

TEST_F(GameOverFlowTest, TheResultFollowsAFallenBunkerTwoSecondsLaterAtAnyBattleSpeed)
{
    // Pass counts real frames whatever the time scale. A pause measured in scaled time would end
    // after 0.5 s at speed 4 and after 4 s at speed 0.5, and would fail one of the two checks.
    for (const float speed : {0.5f, 2.0f, 4.0f})
    {
        SCOPED_TRACE(speed);
        auto fresh = std::make_shared<GameOverFlow>(ServicesOver(service));
        loop.SetTimeScale(speed);
        fresh->Enter(false);
        Pass(1.9);
        EXPECT_FALSE(ResultIsUp());
        Pass(0.3);
        EXPECT_TRUE(ResultIsUp());
        // The closed screen gets half a second to go; otherwise the next speed would find the old
        // result still up at its 1.9 s check.
        service->CloseUi<GameOverPresenter>(true);
        Pass(0.5);
    }
    loop.SetTimeScale(1.0f);
}

TEST_F(GameOverFlowTest, AClearedStagePlaysTheAllClearBeforeTheResult)
{
    flow->Enter(true);
    Pass(1.5);
    EXPECT_TRUE(service->IsVisible<IngameAllClearPresenter>());
    EXPECT_FALSE(ResultIsUp());
    Screenshot("game-flow-all-clear");
    // The all-clear holds for 5 s, then the victory pause of 1.5 s.
    Pass(4.0);
    EXPECT_FALSE(service->IsVisible<IngameAllClearPresenter>());
    EXPECT_FALSE(ResultIsUp());
    // By now 7 s have passed since Enter, beyond the 5 + 1.5 = 6.5 s at which the result is due;
    // the checks just above were made at 5.5 s, inside the victory pause.
    Pass(1.5);
    ASSERT_TRUE(ResultIsUp());
    Pass(2.0);
    Screenshot("game-flow-cleared-result");
    EXPECT_TRUE(Result().IsCleared);
    EXPECT_TRUE(session->Player().IsAlive.Value()) << "a clear is no defeat";
    EXPECT_FALSE(Result().BoxRewards) << "no box dropped in this run";
}

TEST_F(GameOverFlowTest, AnAllClearThatCannotOpenIsLoggedAndTheResultStillFollows)
{
    // A screen table that knows the result and not the all-clear.
    auto limited = std::make_shared<Tavrik::UiService::UiService>(catalog);
    // The load finishes over frames of the loop, so its result is read only after two of them have
    // run.
    auto json = catalog->LoadAsync<Engine::JsonValue>("Configs/UiConfigs");
    loop.RunFrames(2);
    Tavrik::UiService::UiConfigs table;
    for (const auto& config : Tavrik::UiService::UiConfigs::FromJson(*json.Result()).Configs())
        if (config.UiType == Tavrik::Services::TypeKey::Of<GameOverPresenter>())
            table.SetConfigs({config});
    limited->Init(table);
    // This flow shows its screens through `limited`, so the checks below ask that service;
    // ResultIsUp would look at the fixture's own.
    auto cut = std::make_shared<GameOverFlow>(ServicesOver(limited));

    Testing::ExpectLogError failed{"[GameOver] IngameAllClear presentation failed"};
    cut->Enter(true);
    // With no all-clear to hold for 5 s, only the 1.5 s pause is left: nothing at 1.4 s, the
    // result by 1.7 s.
    Pass(1.4);
    EXPECT_FALSE(limited->IsVisible<GameOverPresenter>()) << "the victory pause still runs";
    Pass(0.3);
    EXPECT_TRUE(limited->IsVisible<GameOverPresenter>());
    limited->Dispose();
}

// Mended: an all-clear whose play threw stayed open over the result.
TEST_F(GameOverFlowTest, AnAllClearWhosePlayThrowsIsLoggedClosedAndTheResultStillFollows)
{
    // An animator without the state it starts from makes the play throw.
    auto loaded = service->LoadUiAsync<IngameAllClearPresenter>();
    loop.RunFrames(2);
    ASSERT_TRUE(loaded.IsCompleted());
    // The screen is loaded ahead of the flow so that the animator can be put on the instance the
    // flow will then open.
    loaded.Result()->Owner().AddComponent<Engine::Animator>();

    Testing::ExpectLogError failed{"[GameOver] IngameAllClear presentation failed"};
    flow->Enter(true);
    Pass(0.5);
    EXPECT_EQ(failed.Count(), 1);
    EXPECT_FALSE(service->IsVisible<IngameAllClearPresenter>());
    // 0.5 + 1.2 = 1.7 s in all, just past the victory pause: the failed play costs none of its
    // usual 5 s.
    Pass(1.2);
    EXPECT_TRUE(ResultIsUp());
    EXPECT_FALSE(service->IsVisible<IngameAllClearPresenter>()) << "nothing stands over the result";
}

TEST_F(GameOverFlowTest, AClearedArkStageOffersThePickUpToStageTwentyAndTheNextStageAfter)
{
    auto ark = std::make_shared<EndedArkRun>();
    auto services = std::make_shared<ArkRewardsAndPicks>();
    MainInstaller::Bind<Quellmark::Contracts::IArkSessionState>(
        std::static_pointer_cast<Quellmark::Contracts::IArkSessionState>(ark));
    MainInstaller::Bind<Quellmark::Contracts::IArkStageClearRewardService>(
        std::static_pointer_cast<Quellmark::Contracts::IArkStageClearRewardService>(services));
    MainInstaller::Bind<Quellmark::Contracts::IArkGachaService>(
        std::static_pointer_cast<Quellmark::Contracts::IArkGachaService>(services));
    MainInstaller::Bind<Quellmark::Contracts::IArkScheduleService>(
        std::static_pointer_cast<Quellmark::Contracts::IArkScheduleService>(services));
    std::vector<Quellmark::ArkStageConfig> stages;
    // Ids run from 6001 to 6022, so stage 20 is id 6020, and the 22 rows are what the result gives
    // as MaxWave.
    for (int number = 1; number <= 22; ++number)
    {
        Quellmark::ArkStageConfig stage;
        stage.Id = 6000 + number;
        stages.push_back(stage);
    }
    configs->AddConfigs<Quellmark::ArkStageConfig>([](const auto& row) { return row.Id; }, stages);
    // The run began as an Ark run; its session has ended by the time the result is settled.
    ark->Active = true;
    // Called once, while the session is still active; the mode chosen here serves all four
    // settlements in the loop below.
    modes->BeginRun();
    ark->Active = false;

    struct Case
    {
        std::int32_t StageNumber;
        bool IsCleared;
        bool CanDraw;
        bool CanContinue;
    };
    // Stage 20 is the last with a pick and offers no next stage; 21 has no pick but leads on to
    // 22; 22 is the last row, so it offers neither; a lost stage 5 offers neither, although a
    // cleared one would be low enough for a pick.
    for (const auto& [number, cleared, canDraw, canContinue] :
         {Case{20, true, true, false}, Case{21, true, false, true}, Case{22, true, false, false},
          Case{5, false, false, false}})
    {
        SCOPED_TRACE(number);
        services->Draws.clear();
        ark->EndedStage = 6000 + number;
        flow->Enter(cleared);
        // A cleared Ark stage shows its result within 0.2 s, with neither the all-clear nor the
        // victory pause, and a lost one skips the 2 s pause as well.
        Pass(0.2);
        ASSERT_TRUE(ResultIsUp());
        const auto result = Result();
        EXPECT_TRUE(result.IsArkRun);
        EXPECT_EQ(result.WaveReached, number);
        EXPECT_EQ(result.MaxWave, 22);
        EXPECT_EQ(result.CanDrawRewardGacha, canDraw);
        EXPECT_EQ(result.CanContinueToNextStage, canContinue);
        EXPECT_EQ(services->Draws, canDraw ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{});
        ASSERT_TRUE(result.RewardTotals);
        // A lost stage still carries a totals map, only an empty one; the Horde run below without
        // its service has no map at all.
        EXPECT_EQ(result.RewardTotals->size(), cleared ? 2u : 0u);
        if (cleared)
            EXPECT_EQ(result.RewardTotals->at(StageRewardType::ArkGold), 100) << "equal kinds summed";
        service->CloseUi<GameOverPresenter>();
        loop.RunFrames(2);
    }
}

TEST_F(GameOverFlowTest, AHordeRunScoresItsCountersAndIsPaidOnlyByTheHordeService)
{
    auto horde = std::make_shared<EndedHordeRun>();
    MainInstaller::Bind<Quellmark::Contracts::IHordeSessionState>(
        std::static_pointer_cast<Quellmark::Contracts::IHordeSessionState>(horde));
    const Quellmark::Contracts::HordeRunSnapshot run{
        .ThemeId = 2, .Difficulty = 1, .StageConfigId = 0, .ClearedWaves = 3, .IsCleared = false};
    horde->Active = true;
    modes->BeginRun();
    horde->Active = false;

    horde->Ended = run;
    flow->Enter(true);
    Pass(0.2);
    ASSERT_TRUE(ResultIsUp());
    // Under the built-in settings: 100000 for the difficulty and 500 a cleared wave.
    EXPECT_EQ(Result().HordeScore, 101500);
    EXPECT_FALSE(Result().IsCleared) << "the run's own outcome, not the battle's";
    EXPECT_FALSE(Result().IsNewRecord);
    // FixedRewards would have paid 250 gold here, so missing totals show that a Horde run doesn't
    // fall back on the stage rewards.
    EXPECT_FALSE(Result().RewardTotals);
    service->CloseUi<GameOverPresenter>();
    loop.RunFrames(2);

    // Bound only now, so the first round ran before this test supplied a Horde service and the
    // second shows what it adds: the record, as 101500 is above 1000, and the payment.
    MainInstaller::Bind<Quellmark::IHordeService>(
        std::static_pointer_cast<Quellmark::IHordeService>(std::make_shared<HordeRecords>()));
    // The first settlement consumed the snapshot, so the same run is put back; BeginRun isn't
    // repeated, as the mode still stands.
    horde->Ended = run;
    flow->Enter(false);
    Pass(0.2);
    ASSERT_TRUE(ResultIsUp());
    EXPECT_TRUE(Result().IsNewRecord);
    ASSERT_TRUE(Result().RewardTotals);
    EXPECT_EQ(Result().RewardTotals->at(StageRewardType::Gold), 3);
}

} // namespace
