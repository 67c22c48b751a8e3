// The game flow between the title, the lobby, the battle and game over, with the battle's waves and
// scenes played by doubles.
#include "game/states/GameStatechartTestSupport.h"

#include "engine/async/CompletionSource.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Testing::Statechart;
TEST_F(GameStatechartTest, TheTitleLeadsToTheLobbyAndTheLobbyIntoABattleThatStartsAtWaveOne)
{
    EXPECT_FALSE(chart->IsLobbyActive());
    chart->Trigger(GameEvents::TitleCompleted);
    loop.RunFrames(2);
    EXPECT_TRUE(chart->IsLobbyActive());
    EXPECT_EQ(sceneLoads->Calls, (std::vector<std::string>{"load lobby"}));

    // A defeat in the lobby changes nothing.
    chart->TriggerDefeat();
    EXPECT_TRUE(chart->IsLobbyActive());

    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    EXPECT_FALSE(chart->IsLobbyActive());
    EXPECT_EQ(sceneLoads->Calls, (std::vector<std::string>{"load lobby", "unload lobby", "load game"}));
    EXPECT_EQ(waves->Starts, 1);
    EXPECT_EQ(session->Wave().CurrentWaveIndex.Value(), 1);
    EXPECT_TRUE(session->Player().IsAlive.Value());
}

TEST_F(GameStatechartTest, AWaveFoundEmptyWhenItsFightBeginsEndsOnceAndTheNextStarts)
{
    EnterBattle();
    // Nobody is alive when the spawning ends: the end of the wave is delivered once, not recursively.
    PublishPhase(GamePhase::Fighting);
    EXPECT_EQ(waves->Starts, 2);
    EXPECT_EQ(session->Wave().CurrentWaveIndex.Value(), 2);

    // A death during the spawning of the next wave never ends it.
    broker->Publish(Quellmark::EnemyDiedMessage{});
    EXPECT_EQ(waves->Starts, 2);
}

TEST_F(GameStatechartTest, ClearingTheLastWaveEndsTheBattleAsClearedAndADefeatAsLost)
{
    EnterBattle();
    session->Wave().EnemiesAlive.SetValue(1);
    PublishPhase(GamePhase::Fighting);
    session->Wave().EnemiesAlive.SetValue(0);
    broker->Publish(Quellmark::EnemyDiedMessage{});
    EXPECT_EQ(waves->Starts, 2);

    // The last wave, found empty at the start of its fight, clears the stage.
    PublishPhase(GamePhase::Fighting);
    EXPECT_EQ(waves->Starts, 3);
    PublishPhase(GamePhase::Fighting);
    EXPECT_EQ(waves->Stops, 1) << "the battle was left";
    EXPECT_TRUE(session->Player().IsAlive.Value()) << "a clear is no defeat";

    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    EXPECT_EQ(waves->Starts, 4);
    EXPECT_EQ(session->Wave().CurrentWaveIndex.Value(), 1) << "the next battle starts from the first wave";
    chart->TriggerDefeat();
    EXPECT_EQ(waves->Stops, 2);
    EXPECT_FALSE(session->Player().IsAlive.Value());
}

TEST_F(GameStatechartTest, TheLastKillEndsTheRunBeforeItsDeathHasBeenHeardOut)
{
    auto cleanup = std::make_shared<RecordingCleanup>(waves->Calls);
    Tavrik::Services::MainInstaller::Bind<Quellmark::ICombatSessionCleanupRegistry>(
        std::static_pointer_cast<Quellmark::ICombatSessionCleanupRegistry>(cleanup));
    waves->WaveCount = 1;
    EnterBattle();
    session->Wave().EnemiesAlive.SetValue(1);
    PublishPhase(GamePhase::Fighting);

    // The killing hit publishes the death; everything after it happens before the publish returns.
    bool heardAfterTheRunEnded = false;
    Engine::LifetimeToken laterListener;
    broker->Subscribe<Quellmark::EnemyDiedMessage>(
        {laterListener, [&](const Quellmark::EnemyDiedMessage&) { heardAfterTheRunEnded = waves->Stops == 1; }});
    waves->Calls.clear();
    broker->Publish(Quellmark::EnemyDiedMessage{});
    EXPECT_EQ(waves->Calls, (std::vector<std::string>{"waves count the death", "waves stop", "clean-up"}));
    EXPECT_TRUE(heardAfterTheRunEnded) << "listeners after the chart hear the death of an ended run";
    EXPECT_TRUE(session->Player().IsAlive.Value()) << "the stage was cleared";
    loop.RunFrames(2);
    EXPECT_EQ(waves->Stops, 1);
}

TEST_F(GameStatechartTest, TheFirstBattlesTutorialStartsTwoSecondsInOnlyWhileThatBattleLasts)
{
    // A new player goes from the title straight into the tutorial's battle.
    progress->Flags.clear();
    chart->Trigger(GameEvents::StartTutorial);
    loop.RunFrames(60);
    EXPECT_TRUE(director->Started.empty()) << "the intro lasts two seconds";
    loop.RunFrames(90);
    EXPECT_EQ(director->Started, (std::vector<std::string>{"TutorialA"}));

    // Lost within the intro, the battle leaves no tutorial to start after it.
    chart->TriggerDefeat();
    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    chart->TriggerDefeat();
    loop.RunFrames(180);
    EXPECT_EQ(director->Started.size(), 1u);
}

// The first battle ends as a clear only once the tutorial sequence over it has finished, never by its
// waves; a clear still pending when the battle has moved off the tutorial stage ends nothing.
TEST_F(GameStatechartTest, TheTutorialBattleEndsClearedOnlyAfterItsSequenceHasFinished)
{
    progress->Flags.clear();
    chart->Trigger(GameEvents::StartTutorial);
    loop.RunFrames(2);
    session->Wave().CurrentStageId.SetValue(99);
    director->Current = "TutorialA";
    waves->WaveCount = 1;
    PublishPhase(GamePhase::Fighting);
    broker->Publish(Quellmark::EnemyDiedMessage{});
    loop.RunFrames(30);
    EXPECT_EQ(waves->Starts, 1) << "the wave's end neither starts the next wave nor clears the stage";
    EXPECT_EQ(waves->Stops, 0);

    director->Current = "TutorialB_Gacha";
    loop.RunFrames(2);
    EXPECT_EQ(waves->Stops, 1) << "the battle was left";
    loop.RunFrames(2);
    EXPECT_TRUE(progress->IsCompleted("TutorialA_Cleared")) << "the game over took it as a clear";
    EXPECT_TRUE(session->Player().IsAlive.Value());

    // Moved off the tutorial stage while its clear waits: nothing ends, and the next wave end is a wave's.
    progress->Flags.clear();
    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    session->Wave().CurrentStageId.SetValue(99);
    director->Current = "TutorialA";
    waves->WaveCount = 3;
    PublishPhase(GamePhase::Fighting);
    session->Wave().CurrentStageId.SetValue(1);
    director->Current.reset();
    loop.RunFrames(2);
    EXPECT_EQ(waves->Stops, 1);
    EXPECT_EQ(waves->Starts, 2);
    session->Wave().EnemiesAlive.SetValue(1);
    broker->Publish(Quellmark::EnemyDiedMessage{});
    EXPECT_EQ(waves->Starts, 3) << "the wave's end is a wave's again";
    session->Wave().CurrentStageId.SetValue(99);
    PublishPhase(GamePhase::Fighting);
    loop.RunFrames(2);
    EXPECT_EQ(waves->Stops, 2) << "the clear let go no longer holds a new one back";
}

// A battle ends the sequence that began within it, whose steps would otherwise wait for it for ever, and
// leaves one that was under way as it began: the Ark's goes on with the reward draw after its first stage.
TEST_F(GameStatechartTest, ABattleEndsOnlyTheTutorialSequenceThatBeganWithinIt)
{
    chart->Trigger(GameEvents::TitleCompleted);
    loop.RunFrames(2);
    director->Current = "TutorialC_Ark";
    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    chart->TriggerDefeat();
    loop.RunFrames(2);
    chart->Trigger(GameEvents::ReturnToLobby);
    loop.RunFrames(2);
    EXPECT_TRUE(director->Ended.empty());
    EXPECT_EQ(director->Current, "TutorialC_Ark");

    // The next battle began with none under way: one that a step started meanwhile is its to end.
    director->Current.reset();
    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    director->Current = "TutorialA";
    chart->TriggerDefeat();
    loop.RunFrames(2);
    chart->Trigger(GameEvents::ReturnToLobby);
    loop.RunFrames(2);
    EXPECT_EQ(director->Ended, (std::vector<std::string>{"TutorialA"}));

    // One begun under another that was under way as the battle began is the battle's too.
    director->Current = "TutorialC_Ark";
    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    director->Current = "TutorialB_Unit";
    chart->TriggerDefeat();
    loop.RunFrames(2);
    chart->Trigger(GameEvents::ReturnToLobby);
    loop.RunFrames(2);
    EXPECT_EQ(director->Ended, (std::vector<std::string>{"TutorialA", "TutorialB_Unit"}));
}

// The Ark's services stop with the skills, before the ancient weapons, after a run of any mode.
TEST_F(GameStatechartTest, ARunFramesTheAncientWeaponsAndTheTapInfoAndStopsTheWavesLast)
{
    auto run = std::make_shared<RecordingRunServices>(*waves);
    using namespace Quellmark::Contracts;
    using Tavrik::Services::MainInstaller;
    MainInstaller::Bind<IAncientWeaponCombatService>(std::static_pointer_cast<IAncientWeaponCombatService>(run));
    MainInstaller::Bind<IUnitTapInfoService>(std::static_pointer_cast<IUnitTapInfoService>(run));
    MainInstaller::Bind<IArkAimInputService>(
        std::static_pointer_cast<IArkAimInputService>(std::make_shared<RecordingRunServices::ArkAim>(*run)));
    EnterBattle();
    EXPECT_EQ(run->Calls, (std::vector<std::string>{"weapons start", "taps start"}));
    run->Calls.clear();
    chart->TriggerDefeat();
    EXPECT_EQ(run->Calls, (std::vector<std::string>{"ark aim stop", "weapons stop", "taps stop"}));
    EXPECT_EQ(waves->Stops, 1);
}

// An Ark stop that fails as the battle is left is logged under its name and spares the stops after it.
TEST_F(GameStatechartTest, AnArkStopThatFailsIsLoggedUnderItsNameAndSparesTheOthers)
{
    using namespace Quellmark::Contracts;
    using Tavrik::Services::MainInstaller;
    class JammedAim final : public IArkAimInputService
    {
    public:
        void Start() override {}
        void Stop() override { throw std::runtime_error("jammed"); }
        void Update(float) override {}
    };
    auto run = std::make_shared<RecordingRunServices>(*waves);
    MainInstaller::Bind<IAncientWeaponCombatService>(std::static_pointer_cast<IAncientWeaponCombatService>(run));
    MainInstaller::Bind<IUnitTapInfoService>(std::static_pointer_cast<IUnitTapInfoService>(run));
    MainInstaller::Bind<IArkAimInputService>(
        std::static_pointer_cast<IArkAimInputService>(std::make_shared<JammedAim>()));
    EnterBattle();
    run->Calls.clear();

    Testing::ExpectLogError failed{"[SessionExit] ArkAimInput 실패: jammed"};
    chart->TriggerDefeat();
    EXPECT_EQ(failed.Count(), 1);
    EXPECT_EQ(run->Calls, (std::vector<std::string>{"weapons stop", "taps stop"}));
    EXPECT_EQ(waves->Stops, 1);
}

// The mode chosen as a run starts plays the whole run: an Ark session that comes on meanwhile changes
// neither how the run fights nor how it ends, nor the lobby the way back asks for.
TEST_F(GameStatechartTest, ARunKeepsTheModeItStartedWithToItsEndWhateverTheSessionsDo)
{
    using namespace Quellmark::Contracts;
    using Tavrik::Services::MainInstaller;
    auto run = std::make_shared<RecordingRunServices>(*waves);
    MainInstaller::Bind<IAncientWeaponCombatService>(std::static_pointer_cast<IAncientWeaponCombatService>(run));
    std::vector<std::string> journal;
    auto ark = std::make_shared<SwitchedArk>(journal);
    auto horde = std::make_shared<SwitchedHordeRun>(journal);
    MainInstaller::Bind<IArkSessionState>(std::static_pointer_cast<IArkSessionState>(ark));
    MainInstaller::Bind<IHordeSessionState>(std::static_pointer_cast<IHordeSessionState>(horde));

    chart->Trigger(GameEvents::TitleCompleted);
    loop.RunFrames(2);
    horde->Active = true;
    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    EXPECT_EQ(run->Calls, (std::vector<std::string>{"weapons start passive"}));
    // Without a stage row the Horde run starts with the built-in 50 minerals.
    EXPECT_EQ(session->Player().Mineral.Value(), 50);

    ark->Active = true;
    chart->TriggerDefeat();
    loop.RunFrames(2);
    chart->Trigger(GameEvents::ReturnToLobby);
    loop.RunFrames(2);
    // Leaving the battle ends the Ark's session whatever it did; the Horde run's result is its own.
    EXPECT_EQ(journal, (std::vector<std::string>{"ark end", "horde end lost", "horde lobby asked"}));

    // Back in the lobby the run is over: the next one is the Ark's.
    horde->Active = false;
    journal.clear();
    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    chart->TriggerDefeat();
    EXPECT_EQ(journal, (std::vector<std::string>{"ark end"}));
}

// A Horde session left on under an Ark run is ended with it, so the next run is a stage run; the Horde
// upgrades start over on every run, a stage run's too.
TEST_F(GameStatechartTest, LeavingABattleEndsEveryModesSessionAndEveryRunResetsTheHordeUpgrades)
{
    using namespace Quellmark::Contracts;
    using Tavrik::Services::MainInstaller;
    class CountedUpgrades final : public IHordeUpgradeService
    {
    public:
        std::int32_t GetLevel(Quellmark::HordeUpgradeType) const override { return 0; }
        std::int32_t GetMaxLevel(Quellmark::HordeUpgradeType) const override { return 0; }
        float GetCumulativeEffectPercent(Quellmark::HordeUpgradeType) const override { return 0; }
        std::optional<HordeUpgradeCost> TryGetNextCost(Quellmark::HordeUpgradeType) const override
        {
            return std::nullopt;
        }
        bool TryUpgrade(Quellmark::HordeUpgradeType) override { return false; }
        void ResetAll() override { ++Resets; }
        int Resets = 0;
    };
    std::vector<std::string> journal;
    auto ark = std::make_shared<SwitchedArk>(journal);
    auto horde = std::make_shared<SwitchedHordeRun>(journal);
    auto upgrades = std::make_shared<CountedUpgrades>();
    MainInstaller::Bind<IArkSessionState>(std::static_pointer_cast<IArkSessionState>(ark));
    MainInstaller::Bind<IHordeSessionState>(std::static_pointer_cast<IHordeSessionState>(horde));
    MainInstaller::Bind<IHordeUpgradeService>(std::static_pointer_cast<IHordeUpgradeService>(upgrades));
    ark->Active = true;
    horde->Active = true;
    EnterBattle();
    EXPECT_EQ(upgrades->Resets, 1);
    chart->TriggerDefeat();
    loop.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"ark end", "horde end lost"}));

    ark->Active = false;
    horde->Active = false;
    chart->Trigger(GameEvents::ReturnToLobby);
    loop.RunFrames(2);
    journal.clear();
    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    EXPECT_EQ(upgrades->Resets, 2) << "a stage run resets them too";
    chart->TriggerDefeat();
    EXPECT_EQ(journal, (std::vector<std::string>{"ark end"})) << "a Horde session that is off is not ended";
}

// An Ark run's bunker takes the modules' start-of-battle bonus even without the Ark's stat service; the
// attack-to-health bonus, which reads the Ark's tech power, needs it, and a bonus of 0 or less is none.
TEST_F(GameStatechartTest, AnArkRunsBunkerTakesTheStartOfBattleBonusWithoutTheStatService)
{
    using namespace Quellmark::Contracts;
    using Tavrik::Services::MainInstaller;
    std::vector<std::string> journal;
    auto ark = std::make_shared<SwitchedArk>(journal);
    auto modules = std::make_shared<Testing::ArkFakeModules>();
    modules->Set(Quellmark::ArkModuleEffectType::StartBattleMaxHealthBonus, {20});
    modules->Set(Quellmark::ArkModuleEffectType::AttackToHealthBonus, {50});
    MainInstaller::Bind<IArkSessionState>(std::static_pointer_cast<IArkSessionState>(ark));
    MainInstaller::Bind<IArkModuleService>(std::static_pointer_cast<IArkModuleService>(modules));
    ark->Active = true;

    EnterBattle();
    EXPECT_EQ(session->Player().MaxHp(), 1200) << "1000 of the player's row, 20 % more";
    EXPECT_EQ(session->Player().CurrentHp.Value(), 1200);

    chart->TriggerDefeat();
    loop.RunFrames(2);
    chart->Trigger(GameEvents::ReturnToLobby);
    loop.RunFrames(2);
    modules->Set(Quellmark::ArkModuleEffectType::StartBattleMaxHealthBonus, {-10});
    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    EXPECT_EQ(session->Player().MaxHp(), 1000) << "a bonus below 0 is none";
}

// A Horde lobby that cannot open again is logged; the way back still reaches the lobby, whose entry then
// shows its whole presentation (here the gacha tutorial, still open).
TEST_F(GameStatechartTest, AHordeLobbyThatFailsToReopenIsLoggedAndTheLobbyEntryKeepsItsPresentation)
{
    using namespace Quellmark::Contracts;
    std::vector<std::string> journal;
    auto horde = std::make_shared<SwitchedHordeRun>(journal);
    Tavrik::Services::MainInstaller::Bind<IHordeSessionState>(std::static_pointer_cast<IHordeSessionState>(horde));
    Tavrik::Services::MainInstaller::Bind<Tavrik::UiService::IUiService>(
        std::static_pointer_cast<Tavrik::UiService::IUiService>(ui));
    horde->Active = true;
    EnterBattle();
    chart->TriggerDefeat();
    loop.RunFrames(2);
    horde->Active = false;
    horde->LobbyAsked = true;
    progress->Flags.erase("TutorialB_Gacha_Cleared");

    Testing::ExpectLogError reopenFailed{"[State] Horde lobby reopen failed: "};
    chart->Trigger(GameEvents::ReturnToLobby);
    loop.RunFrames(4);
    EXPECT_EQ(reopenFailed.Count(), 1);
    EXPECT_TRUE(chart->IsLobbyActive());
    EXPECT_EQ(director->Started, (std::vector<std::string>{"TutorialB_Gacha"}));
}

// A way back that opens the run's own lobby over the main lobby skips the lobby entry's presentation
// (review prompt, lobby tutorial, notices, forced popups) once; the next entry shows it again.
TEST_F(GameStatechartTest, AReturnIntoAModesLobbySkipsTheLobbyPresentationOnce)
{
    using namespace Quellmark::Contracts;
    class LobbyAskingMode final : public RunMode
    {
    public:
        LobbyAskingMode()
            : RunMode(RunModeKind::Normal, RunRules{}, WaveRunnerKind::Normal)
        {}
        bool ClaimsRun() const override { return true; }
        Engine::Task<bool> ReturnToLobbyAsync() override { co_return std::exchange(Asked, false); }
        bool Asked = false;
    };
    auto mode = std::make_shared<LobbyAskingMode>();
    auto modes = std::make_shared<RunModeRegistry>();
    modes->Register(mode);
    chart->Reset();
    chart = GameStatechart::Create(MakeServices(modes));
    chart->Run();
    loop.RunFrames(2);
    progress->Flags.erase("TutorialB_Gacha_Cleared");
    const auto battleAndBack = [&] {
        chart->Trigger(GameEvents::GameStartRequested);
        loop.RunFrames(2);
        chart->TriggerDefeat();
        loop.RunFrames(2);
        chart->Trigger(GameEvents::ReturnToLobby);
        loop.RunFrames(4);
        ASSERT_TRUE(chart->IsLobbyActive());
    };

    chart->Trigger(GameEvents::TitleCompleted);
    loop.RunFrames(4);
    EXPECT_EQ(director->Started.size(), 1u);
    mode->Asked = true;
    battleAndBack();
    EXPECT_EQ(director->Started.size(), 1u) << "the entry over the mode's lobby skips the lobby tutorial";
    battleAndBack();
    EXPECT_EQ(director->Started.size(), 2u) << "the next entry shows the presentation again";
}

// Every lobby entry asks each mode, whichever played last, to finish what its services left pending; one
// mode's work that has not ended holds back no other's.
TEST_F(GameStatechartTest, EveryLobbyEntryFinishesEachModesPendingWork)
{
    using namespace Quellmark::Contracts;
    class PendingMode final : public RunMode
    {
    public:
        explicit PendingMode(bool claims)
            : RunMode(RunModeKind::Normal, RunRules{}, WaveRunnerKind::Normal)
            , _claims(claims)
        {}
        bool ClaimsRun() const override { return _claims; }
        Engine::Task<> FinishPendingAsync() override
        {
            ++Asked;
            co_await Unanswered.Task();
            ++Finished;
        }
        int Asked = 0;
        int Finished = 0;
        Engine::CompletionSource<> Unanswered;

    private:
        bool _claims;
    };
    auto waiting = std::make_shared<PendingMode>(false);
    auto playing = std::make_shared<PendingMode>(true);
    playing->Unanswered.TrySetResult();
    auto modes = std::make_shared<RunModeRegistry>();
    modes->Register(waiting);
    modes->Register(playing);
    chart->Reset();
    chart = GameStatechart::Create(MakeServices(modes));
    chart->Run();
    loop.RunFrames(2);

    chart->Trigger(GameEvents::TitleCompleted);
    loop.RunFrames(4);
    ASSERT_TRUE(chart->IsLobbyActive());
    EXPECT_EQ(waiting->Asked, 1);
    EXPECT_EQ(playing->Finished, 1) << "not held back by the mode still waiting";

    chart->Trigger(GameEvents::GameStartRequested);
    loop.RunFrames(2);
    chart->TriggerDefeat();
    loop.RunFrames(2);
    EXPECT_EQ(playing->Asked, 1) << "a battle is no lobby entry";
    chart->Trigger(GameEvents::ReturnToLobby);
    loop.RunFrames(4);
    ASSERT_TRUE(chart->IsLobbyActive());
    EXPECT_EQ(waiting->Asked, 2) << "asked though it did not play the run";
    EXPECT_EQ(playing->Asked, 2);
    waiting->Unanswered.TrySetResult();
    EXPECT_EQ(waiting->Finished, 2);
}

TEST_F(GameStatechartTest, AfterResetTheBattleIsNoLongerHeard)
{
    EnterBattle();
    chart->Reset();
    broker->Publish(Quellmark::PlayerDiedMessage{});
    EXPECT_EQ(waves->Stops, 0);
    chart->Run();
}

TEST_F(GameStatechartTest, EveryLobbyVisitRunsTheBoundDailyChecks)
{
    auto checks = std::make_shared<RecordingDailyChecks>();
    using namespace Quellmark::Contracts;
    using Tavrik::Services::MainInstaller;
    MainInstaller::Bind<IProfileCosmeticService>(std::static_pointer_cast<IProfileCosmeticService>(checks));
    MainInstaller::Bind<ISpecialShopService>(std::static_pointer_cast<ISpecialShopService>(checks));
    MainInstaller::Bind<IShopService>(std::static_pointer_cast<IShopService>(checks));
    chart->Trigger(GameEvents::TitleCompleted);
    loop.RunFrames(2);
    EXPECT_EQ(checks->Calls, (std::vector<std::string>{"frames", "special shop", "daily reset"}));

    // The event's shop and quests once they are bound, after the lobby shop.
    MainInstaller::Bind<ILuckyMinionShopService>(std::static_pointer_cast<ILuckyMinionShopService>(checks));
    MainInstaller::Bind<ILuckyMinionQuestService>(std::static_pointer_cast<ILuckyMinionQuestService>(checks));
    checks->Calls.clear();
    EnterBattle();
    chart->TriggerDefeat();
    loop.RunFrames(2);
    chart->Trigger(GameEvents::ReturnToLobby);
    loop.RunFrames(4);
    EXPECT_EQ(checks->Calls,
              (std::vector<std::string>{"frames", "special shop", "daily reset", "daily reset", "daily reset"}));
}

} // namespace
