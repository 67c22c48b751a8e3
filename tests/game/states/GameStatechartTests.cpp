// The game flow between the title, the lobby, the battle and game over, with the battle's waves and
// scenes played by doubles.

#include "game/states/GameStatechart.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/SceneManager.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/TickService.h"
#include "framework/ui/UiConfigs.h"
#include "framework/ui/UiService.h"
#include "game/battle/core/ICombatSessionCleanupRegistry.h"
#include "game/battle/waves/IWaveService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/ISkinEffectService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/battle/IAncientWeaponCombatService.h"
#include "game/contracts/battle/IUnitTapInfoService.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/IGameSceneService.h"
#include "game/contracts/modes/IArkBattleServices.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/contracts/modes/ILuckyMinionQuestService.h"
#include "game/contracts/modes/ILuckyMinionShopService.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/records/SkinRecords.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/skins/SkinCatalogService.h"
#include "game/meta/skins/SkinEffectService.h"
#include "game/meta/skins/SkinEquipService.h"
#include "game/modes/ark/ArkFakeModules.h"
#include "game/shop/support/NeutralShop.h"
#include "game/shop/support/NeutralSpecialShop.h"
#include "game/ui/lobby/frame/LobbyPresenter.h"

#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Quellmark::GamePhase;
using Quellmark::Contracts::GameEvents;
using Quellmark::States::GameStatechart;

// Plays the waves of a stage of `waveCount` waves as the test tells it.
class ScriptedWaves final : public Quellmark::IWaveService
{
public:
    // Like the wave service, it is made before the chart and so hears a death first.
    ScriptedWaves(Quellmark::GameSessionModel& session, Tavrik::Services::MessageBrokerService& broker)
        : _session(session)
    {
        broker.Subscribe<Quellmark::EnemyDiedMessage>(
            {_lifetime, [this](const Quellmark::EnemyDiedMessage& message) { OnEnemyDied(message); }});
    }

    void StartWave() override
    {
        ++Starts;
        _session.Wave().Phase.SetValue(GamePhase::Spawning);
    }
    void StopWave() override
    {
        ++Stops;
        Calls.emplace_back("waves stop");
    }
    void Update(float) override {}
    void AdvanceWave() override
    {
        auto& index = _session.Wave().CurrentWaveIndex;
        index.SetValue(index.Value() + 1);
    }
    std::int32_t GetWaveCountForStage(std::int32_t) override { return WaveCount; }
    bool IsStageCleared() override { return _session.Wave().CurrentWaveIndex.Value() >= WaveCount; }
    void ScheduleAutoPauseAtRemaining(float, std::int32_t) override {}
    bool IsTutorialPaused() const override { return false; }
    void ResumeAfterPause() override {}
    void LockAdvanceUntilSignal(std::string) override {}
    void UnlockAdvance() override {}
    void SpawnTutorialEnemy(std::int32_t, std::int32_t) override {}
    void SpawnTrackedEnemy(std::int32_t, std::int32_t) override {}
    Quellmark::ScaledEnemyData BuildScaledEnemyData(std::int32_t) override { throw std::logic_error("not played"); }

    int Starts = 0;
    int Stops = 0;
    std::int32_t WaveCount = 3;
    std::vector<std::string> Calls;

private:
    void OnEnemyDied(const Quellmark::EnemyDiedMessage&)
    {
        Calls.emplace_back("waves count the death");
        _session.Wave().DecrementEnemiesAlive();
    }

    Quellmark::GameSessionModel& _session;
    Engine::LifetimeToken _lifetime;
};

// Notes when the run's spawned things are cleared, in the waves' log.
class RecordingCleanup final : public Quellmark::ICombatSessionCleanupRegistry
{
public:
    explicit RecordingCleanup(std::vector<std::string>& calls)
        : _calls(calls)
    {}
    void Register(std::shared_ptr<Quellmark::ICombatSessionCleanup>) override {}
    void CleanupAll() override { _calls.emplace_back("clean-up"); }

private:
    std::vector<std::string>& _calls;
};

// Records the scene loads instead of making scenes.
class RecordingScenes final : public Quellmark::Contracts::IGameSceneService
{
public:
    Engine::Task<> LoadLobbySceneAsync() override { return Note("load lobby"); }
    Engine::Task<> UnloadLobbySceneAsync() override { return Note("unload lobby"); }
    Engine::Task<> LoadGameSceneAsync() override { return Note("load game"); }
    Engine::Task<> UnloadGameSceneAsync() override { return Note("unload game"); }
    void Cleanup() override { Calls.emplace_back("cleanup"); }

    std::vector<std::string> Calls;

private:
    Engine::Task<> Note(std::string call)
    {
        Calls.push_back(std::move(call));
        co_return;
    }
};

// Notes the daily checks that a lobby visit runs, in the order they come.
class RecordingDailyChecks final : public Quellmark::Contracts::IProfileCosmeticService,
                                   public Testing::NeutralSpecialShop,
                                   public Testing::NeutralShop,
                                   public Quellmark::Contracts::ILuckyMinionShopService,
                                   public Quellmark::Contracts::ILuckyMinionQuestService
{
public:
    void SweepExpiredFrameEffects() override { Calls.emplace_back("frames"); }
    const std::vector<Quellmark::ProfileIconConfig>& GetIcons() const override { return _icons; }
    const std::vector<Quellmark::ProfileFrameConfig>& GetFrames() const override { return _frames; }
    bool IsOwned(bool, std::int32_t) const override { return false; }
    std::int32_t EquippedIconId() const override { return 0; }
    std::int32_t EquippedFrameId() const override { return 0; }
    std::optional<Quellmark::ProfileIconConfig> TryGetEquippedIcon() const override { return std::nullopt; }
    std::optional<Quellmark::ProfileFrameConfig> TryGetEquippedFrame() const override { return std::nullopt; }
    bool Equip(bool, std::int32_t) override { return false; }
    bool GrantOwnership(bool, std::int32_t) override { return false; }
    bool GrantFrameEffect(std::int32_t, Engine::DateTime) override { return false; }
    std::optional<Engine::DateTime> TryGetFrameEffectExpiry(std::int32_t) const override { return std::nullopt; }
    void MarkViewed(bool, std::int32_t) override {}
    void RefreshPeriodicFreeRedDots() override { Calls.emplace_back("special shop"); }
    void CheckDailyReset() override { Calls.emplace_back("daily reset"); }
    void Initialize() override {}
    void Dispose() override {}
    std::vector<Quellmark::Contracts::LuckyMinionPackageSnapshot> GetPackages() override { return {}; }
    bool TryClaimFree(std::int32_t) override { return false; }
    Engine::Task<bool> TryClaimAdAsync(std::int32_t) override { co_return false; }
    Engine::Task<bool> PurchaseIapAsync(std::int32_t) override { co_return false; }
    std::vector<Quellmark::Contracts::LuckyMinionQuestSnapshot> GetQuests() const override { return {}; }
    bool TryClaim(std::int32_t) override { return false; }
    std::optional<std::int32_t> TryClaimAll() override { return std::nullopt; }
    bool HasClaimable() const override { return false; }
    std::int32_t GetMaxPurchasableQuantity(Quellmark::StageRewardType, std::int32_t) override { return 1; }

    std::vector<std::string> Calls;

private:
    std::vector<Quellmark::ProfileIconConfig> _icons;
    std::vector<Quellmark::ProfileFrameConfig> _frames;
};

// Notes the starts and stops of the battle services that frame a run, and whether the waves had stopped.
class RecordingRunServices final : public Quellmark::Contracts::IAncientWeaponCombatService,
                                   public Quellmark::Contracts::IUnitTapInfoService
{
public:
    explicit RecordingRunServices(const ScriptedWaves& waves)
        : _waves(waves)
    {}

    void StartCombat(bool passiveOnly) override { Note(passiveOnly ? "weapons start passive" : "weapons start"); }
    void StopCombat() override { Note("weapons stop"); }
    void ResetAllCooldowns() override {}
    void ReduceAllCooldowns(float) override {}
    std::int32_t SlotCount() const override { return Slots; }
    std::optional<Quellmark::Contracts::AncientWeaponHudState> TryGetSlotHudState(std::int32_t) const override
    {
        return std::nullopt;
    }
    void Start() override { Note("taps start"); }
    void Stop() override { Note("taps stop"); }
    void Update(float) override {}

    // The Ark's aim input, which every run's end stops.
    class ArkAim final : public Quellmark::Contracts::IArkAimInputService
    {
    public:
        explicit ArkAim(RecordingRunServices& run)
            : _run(run)
        {}
        void Start() override { _run.Note("ark aim start"); }
        void Stop() override { _run.Note("ark aim stop"); }
        void Update(float) override {}

    private:
        RecordingRunServices& _run;
    };

    std::vector<std::string> Calls;

private:
    void Note(std::string call) { Calls.push_back(call + (_waves.Stops > 0 ? " after the waves" : "")); }

    const ScriptedWaves& _waves;
};

// The player's tutorial flags, all done unless a test clears them.
class FlagProgress final : public Quellmark::Contracts::ITutorialProgressService
{
public:
    bool IsCompleted(std::string_view flagId) const override { return Flags.contains(std::string(flagId)); }
    void MarkCompleted(std::string flagId) override { Flags.insert(std::move(flagId)); }
    void ClearFlag(std::string_view flagId) override { Flags.erase(std::string(flagId)); }
    void ClearAllFlags() override { Flags.clear(); }
    std::int32_t CompletedFlagsCount() const override { return static_cast<std::int32_t>(Flags.size()); }

    std::set<std::string> Flags{"TutorialA_Cleared", "TutorialB_Gacha_Cleared", "TutorialB_Unit_Cleared"};
};

// Notes the sequences it is asked to play and ended, and plays none; a test sets the one under way.
class RecordingDirector final : public Quellmark::Contracts::ITutorialDirectorService
{
public:
    std::optional<std::string> CurrentSequenceId() const override { return Current; }
    std::int32_t CurrentStepIndex() const override { return Current ? 0 : -1; }
    Engine::Task<> RunFromConfigAsync(std::string sequenceId, std::int32_t, bool) override
    {
        Started.push_back(std::move(sequenceId));
        co_return;
    }
    void EndCurrentSequence() override
    {
        if (Current)
            Ended.push_back(*std::exchange(Current, std::nullopt));
    }

    std::optional<std::string> Current;
    std::vector<std::string> Started;
    std::vector<std::string> Ended;
};

// An Ark session that the test switches on and off; it notes how it is ended and asked into a journal.
class SwitchedArk final : public Quellmark::Contracts::IArkSessionState
{
public:
    explicit SwitchedArk(std::vector<std::string>& journal)
        : _journal(journal)
    {}

    bool IsActive() const override { return Active; }
    std::int32_t CurrentStage() const override { return 0; }
    void Begin(std::int32_t) override {}
    void End() override { _journal.emplace_back("ark end"); }
    std::optional<std::int32_t> TryConsumeEndedStage() override { return std::nullopt; }
    const Quellmark::Contracts::ArkRunDiagnostics& RunDiagnostics() const override { return _diagnostics; }
    void SetRunDiagnostics(Quellmark::Contracts::ArkRunDiagnostics) override {}
    bool TryConsumeReturnToArkLobby() override
    {
        _journal.emplace_back("ark lobby asked");
        return false;
    }

    bool Active = false;

private:
    std::vector<std::string>& _journal;
    Quellmark::Contracts::ArkRunDiagnostics _diagnostics;
};

// A Horde session that the test switches on and off, noting into the journal likewise.
class SwitchedHordeRun final : public Quellmark::Contracts::IHordeSessionState
{
public:
    explicit SwitchedHordeRun(std::vector<std::string>& journal)
        : _journal(journal)
    {}

    bool IsActive() const override { return Active; }
    std::int32_t ThemeId() const override { return 1; }
    std::int32_t Difficulty() const override { return 1; }
    std::int32_t StageConfigId() const override { return 0; }
    Quellmark::Contracts::HordeRunCounters& Counters() override { return _counters; }
    void Begin(std::int32_t, std::int32_t, std::int32_t) override {}
    void End(bool isCleared) override { _journal.emplace_back(isCleared ? "horde end cleared" : "horde end lost"); }
    std::optional<Quellmark::Contracts::HordeRunSnapshot> TryConsumeEndedRun() override { return std::nullopt; }
    void MarkReturnToHordeLobby() override {}
    bool TryConsumeReturnToHordeLobby() override
    {
        _journal.emplace_back("horde lobby asked");
        return false;
    }

    bool Active = false;

private:
    std::vector<std::string>& _journal;
    Quellmark::Contracts::HordeRunCounters _counters;
};

class GameStatechartTest : public testing::Test
{
protected:
    GameStatechartTest()
    {
        configs->AddSingletonConfig(Quellmark::PlayerConfig{.MaxHp = 1000});
        Quellmark::StageConfig stage;
        stage.Id = 1;
        configs->AddConfigs<Quellmark::StageConfig>([](const Quellmark::StageConfig& row) { return row.Id; },
                                                    std::vector{stage});
        ui->Init(Tavrik::UiService::UiConfigs{});
        // The lobby's screen is known but has no template here: entering the lobby logs that and goes on.
        ui->AddUiConfig({.Address = "lobby/Lobby",
                         .Layer = 0,
                         .UiType = Tavrik::Services::TypeKey::Of<Quellmark::Ui::LobbyPresenter>()});
        waves = std::make_shared<ScriptedWaves>(*session, *broker);
        GameStatechart::Services services;
        services.Configs = configs;
        services.MessageBroker = broker;
        services.Wave = waves;
        services.Ui = ui;
        services.GameScene = sceneLoads;
        services.GameSession = session;
        services.Tick = std::make_shared<Tavrik::Services::TickService>(loop);
        services.TutorialProgress = progress;
        services.TutorialDirector = director;
        chart = GameStatechart::Create(std::move(services));
        chart->Run();
        loop.RunFrames(2);
    }
    ~GameStatechartTest() override
    {
        chart->Reset();
        Tavrik::Services::MainInstaller::Clean();
    }

    // Into a battle from the title, through the lobby.
    void EnterBattle()
    {
        chart->Trigger(GameEvents::TitleCompleted);
        loop.RunFrames(2);
        chart->Trigger(GameEvents::GameStartRequested);
        loop.RunFrames(2);
    }

    void PublishPhase(GamePhase phase)
    {
        session->Wave().Phase.SetValue(phase);
        broker->Publish(Quellmark::WavePhaseChangedMessage{
            .NewPhase = phase, .StageId = 1, .WaveIndex = session->Wave().CurrentWaveIndex.Value()});
    }

    // The lobby and battle screens are not part of this test: their openings fail and are logged.
    Testing::ExpectLogError lobbyWithoutTemplate{"[State] LoadLobby async failed"};
    Testing::ExpectLogError hudWithoutConfig{"was not added to the service"};
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> configs =
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::shared_ptr<Tavrik::UiService::UiService> ui =
        std::make_shared<Tavrik::UiService::UiService>(Engine::AssetCatalog::FromEntries({}));
    std::shared_ptr<Quellmark::GameSessionModel> session =
        std::make_shared<Quellmark::GameSessionModel>(Quellmark::PlayerConfig{});
    std::shared_ptr<RecordingScenes> sceneLoads = std::make_shared<RecordingScenes>();
    std::shared_ptr<ScriptedWaves> waves;
    std::shared_ptr<FlagProgress> progress = std::make_shared<FlagProgress>();
    std::shared_ptr<RecordingDirector> director = std::make_shared<RecordingDirector>();
    std::shared_ptr<GameStatechart> chart;
};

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

// The bunker of a battle starts with the flat hit points of the best owned rank of each skin line,
// equipped or not.
TEST_F(GameStatechartTest, OwnedSkinsRaiseTheBunkersHitPointsWhenABattleStarts)
{
    using Quellmark::Data::Skins::SkinSlotType;
    auto skin = [](std::int32_t id, SkinSlotType slot, std::int32_t rank, float hp) {
        Quellmark::SkinConfig row;
        row.Id = id;
        row.Slot = slot;
        row.GroupKey = "ember";
        row.Rank = rank;
        row.EffectValue1 = hp;
        return row;
    };
    Tavrik::DataExtensions::ConfigsProvider skinTables;
    skinTables.AddConfigs<Quellmark::SkinConfig>([](const Quellmark::SkinConfig& row) { return row.Id; },
                                                 std::vector{skin(101, SkinSlotType::Body, 1, 100),
                                                             skin(103, SkinSlotType::Body, 3, 350),
                                                             skin(201, SkinSlotType::Weapon, 1, 25)});
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Quellmark::SkinCatalogService catalog(&skinTables);
    Quellmark::SkinEquipService equip(catalog, store, *broker, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    auto effects = std::make_shared<Quellmark::SkinEffectService>(catalog, equip, *broker);
    Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::ISkinEffectService>(
        std::static_pointer_cast<Quellmark::Contracts::ISkinEffectService>(effects));
    for (auto id : {101, 103, 201})
        ASSERT_TRUE(equip.Grant(id));
    equip.Unequip(SkinSlotType::Body);

    EnterBattle();

    EXPECT_EQ(session->Player().MaxHp(), 1000 + 350 + 25);
    EXPECT_EQ(session->Player().CurrentHp.Value(), 1375);
    // The skin services end with this test; nothing may reach them afterwards.
    Tavrik::Services::MainInstaller::Clean();
}

// A trait's bunker percent, drawn into a slot whether the trait screen is open yet or not, scales the
// base and the skins' flat hit points together when a battle starts.
TEST_F(GameStatechartTest, ATraitsBunkerPercentScalesTheBaseAndTheSkinsHitPoints)
{
    class FlatSkins final : public Quellmark::Contracts::ISkinEffectService
    {
    public:
        Quellmark::Contracts::SkinEffectTotals GetTotals(Quellmark::Data::Skins::SkinSlotType) override { return {}; }
        const std::vector<Quellmark::Contracts::SkinEffectContribution>&
        GetContributions(Quellmark::Data::Skins::SkinSlotType) override
        {
            return _none;
        }
        float GetBunkerHpFlat() override { return 100.0f; }
        float GetSkinDamageMultiplier() override { return 0.0f; }

    private:
        std::vector<Quellmark::Contracts::SkinEffectContribution> _none;
    };
    class ReinforcedWalls final : public Quellmark::Contracts::ITraitEffectService
    {
    public:
        float GetUnitDamagePercent() override { return 0; }
        float GetUnitMoveSpeedPercent() override { return 0; }
        float GetManaRecoveryPercent() override { return 0; }
        float GetCriticalRatePercent() override { return 0; }
        float GetCriticalDamagePercent() override { return 0; }
        float GetElementDamagePercent(Quellmark::ElementType) override { return 0; }
        float GetBunkerMaxHpPercent() override { return 8; }
        float GetDamageTakenReductionPercent() override { return 0; }
        std::int32_t GetWaveMineralBonus() override { return 0; }
        std::int32_t GetWaveBunkerHeal() override { return 0; }
        float GetBossDamagePercent() override { return 0; }
        float GetDebuffedEnemyFinalDamagePercent() override { return 0; }
        std::optional<std::int32_t> TryGetUnitTraitValue(std::int32_t, Quellmark::TraitEffectType) override
        {
            return std::nullopt;
        }
        void Invalidate() override {}
    };
    Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::ISkinEffectService>(
        std::static_pointer_cast<Quellmark::Contracts::ISkinEffectService>(std::make_shared<FlatSkins>()));
    Tavrik::Services::MainInstaller::Bind<Quellmark::Contracts::ITraitEffectService>(
        std::static_pointer_cast<Quellmark::Contracts::ITraitEffectService>(std::make_shared<ReinforcedWalls>()));

    EnterBattle();

    EXPECT_EQ(session->Player().MaxHp(), 1188);
    EXPECT_EQ(session->Player().CurrentHp.Value(), 1188);
    Tavrik::Services::MainInstaller::Clean();
}

} // namespace
