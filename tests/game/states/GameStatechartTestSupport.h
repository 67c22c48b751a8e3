/*
 * Gives the statechart tests a fixture that builds a real chart, message broker, session model and
 * UI service, and surrounds them with doubles that log calls or answer from plain public fields. A
 * test triggers events on the chart or publishes battle messages, runs the loop for a few frames,
 * then compares the logs and counters. The waves double and the chart share one session model, so
 * wave index, phase and living enemies are read and written from both sides. Several doubles write
 * into a common log, which is how the order of calls across services is checked. Services looked
 * up through the main installer are bound by each test and cleared when the fixture is torn down.
 */
#pragma once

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
#include "game/contracts/modes/RunMode.h"
#include "game/contracts/modes/RunModeRegistry.h"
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
#include "game/states/GameStatechart.h"
#include "game/ui/lobby/frame/LobbyPresenter.h"
#include "support/LogGuard.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The game flow's statechart over doubles of the battle's waves, scenes, tutorial and modes, as its tests
// drive it.
namespace Testing::Statechart {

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
        // The handler captures this, so the subscription is tied to the lifetime token and ends
        // with the object.
        broker.Subscribe<Quellmark::EnemyDiedMessage>(
            {_lifetime, [this](const Quellmark::EnemyDiedMessage& message) { OnEnemyDied(message); }});
    }

    // Only counts and sets the phase: no enemy appears and no phase message goes out. The battle
    // stays in Spawning until the test calls PublishPhase.
    void StartWave() override
    {
        ++Starts;
        _session.Wave().Phase.SetValue(GamePhase::Spawning);
    }
    void StopWave() override
    {
        // The count feeds the "after the waves" suffix in RecordingRunServices; the log entry
        // gives the stop's place relative to deaths and the clean-up.
        ++Stops;
        Calls.emplace_back("waves stop");
    }
    void Update(float) override {}
    void AdvanceWave() override
    {
        // Goes up by one with no upper limit; IsStageCleared is what compares it with WaveCount.
        auto& index = _session.Wave().CurrentWaveIndex;
        index.SetValue(index.Value() + 1);
    }
    std::int32_t GetWaveCountForStage(std::int32_t) override { return WaveCount; }
    // Wave indices count from 1, so the last wave is the one whose index equals WaveCount. With 3
    // waves, index 2 gives false and index 3 gives true; with WaveCount set to 1 the first wave is
    // already the last.
    bool IsStageCleared() override { return _session.Wave().CurrentWaveIndex.Value() >= WaveCount; }
    void ScheduleAutoPauseAtRemaining(float, std::int32_t) override {}
    bool IsTutorialPaused() const override { return false; }
    void ResumeAfterPause() override {}
    void LockAdvanceUntilSignal(std::string) override {}
    void UnlockAdvance() override {}
    void SpawnTutorialEnemy(std::int32_t, std::int32_t) override {}
    void SpawnTrackedEnemy(std::int32_t, std::int32_t) override {}
    // Throws instead of returning made-up data, so a flow that starts to scale enemies shows up at
    // once.
    Quellmark::ScaledEnemyData BuildScaledEnemyData(std::int32_t) override { throw std::logic_error("not played"); }

    // Both counters run on over all battles of a test, so a second battle starts from the totals
    // of the first.
    int Starts = 0;
    int Stops = 0;
    // Read afresh on every call, so a test may change it between battles or in the middle of one.
    std::int32_t WaveCount = 3;
    std::vector<std::string> Calls;

private:
    void OnEnemyDied(const Quellmark::EnemyDiedMessage&)
    {
        // Logged before the count falls, so whatever reacts to the lower count writes its entries
        // after this one.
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
    // Borrows the log, normally that of ScriptedWaves, so that clean-up and wave stops stand in
    // one sequence. The vector must outlive this object.
    explicit RecordingCleanup(std::vector<std::string>& calls)
        : _calls(calls)
    {}
    // Registered items are dropped, so CleanupAll has nothing to clear and leaves only its mark in
    // the log.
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
    // Takes the name by value: the coroutine frame then owns the string, and it stays valid even
    // if the body runs after the caller's temporary is gone.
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
    // Of all the overrides here only this one, the special shop's red dots and the daily reset
    // write to the log; the rest return neutral answers, so a lobby visit leaves no other entries.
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
    // One override answers for every base that declares this function: the lobby shop and the
    // event's shop and quests. The log cannot tell them apart, so a test counts entries: one with
    // only the lobby shop bound, three once the event's two services are bound too.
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
    // Stay empty; they exist because GetIcons and GetFrames return references, which need
    // something that lives as long as the object.
    std::vector<Quellmark::ProfileIconConfig> _icons;
    std::vector<Quellmark::ProfileFrameConfig> _frames;
};

// Notes the starts and stops of the battle services that frame a run, and whether the waves had stopped.
class RecordingRunServices final : public Quellmark::Contracts::IAncientWeaponCombatService,
                                   public Quellmark::Contracts::IUnitTapInfoService
{
public:
    // Keeps a reference, not a copy, since Note must see the stop count as it stands at each call.
    explicit RecordingRunServices(const ScriptedWaves& waves)
        : _waves(waves)
    {}

    // The text keeps the flag: a Horde run is expected to log "weapons start passive", a stage run
    // "weapons start".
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
        // A class of its own because its Start and Stop have the same signatures as the tap
        // info's. Inherited by the outer class, both interfaces would share one override and the
        // log could not say which was called. Being nested, it may call the outer class's private
        // Note.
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
    // With no wave stop so far "weapons stop" is logged as it is; after one it becomes "weapons
    // stop after the waves", so a wrong order breaks a plain comparison. The stop count never goes
    // back to 0, so from the second battle on every entry carries the suffix.
    void Note(std::string call) { Calls.push_back(call + (_waves.Stops > 0 ? " after the waves" : "")); }

    const ScriptedWaves& _waves;
};

// The player's tutorial flags, all done unless a test clears them.
class FlagProgress final : public Quellmark::Contracts::ITutorialProgressService
{
public:
    // The set compares std::string keys only, so the view has to be turned into a string for the
    // lookup.
    bool IsCompleted(std::string_view flagId) const override { return Flags.contains(std::string(flagId)); }
    void MarkCompleted(std::string flagId) override { Flags.insert(std::move(flagId)); }
    void ClearFlag(std::string_view flagId) override { Flags.erase(std::string(flagId)); }
    void ClearAllFlags() override { Flags.clear(); }
    std::int32_t CompletedFlagsCount() const override { return static_cast<std::int32_t>(Flags.size()); }

    // With these present a lobby visit starts no tutorial. Erasing "TutorialB_Gacha_Cleared" makes
    // the next lobby entry start "TutorialB_Gacha"; names must match the chart's exactly.
    std::set<std::string> Flags{"TutorialA_Cleared", "TutorialB_Gacha_Cleared", "TutorialB_Unit_Cleared"};
};

// Notes the sequences it is asked to play and ended, and plays none; a test sets the one under way.
class RecordingDirector final : public Quellmark::Contracts::ITutorialDirectorService
{
public:
    std::optional<std::string> CurrentSequenceId() const override { return Current; }
    // Follows Current: step 0 while a sequence is set, -1 when there is none.
    std::int32_t CurrentStepIndex() const override { return Current ? 0 : -1; }
    Engine::Task<> RunFromConfigAsync(std::string sequenceId, std::int32_t, bool) override
    {
        // Current is left alone, so a sequence the chart starts does not count as under way. A
        // test that needs one running sets Current itself.
        Started.push_back(std::move(sequenceId));
        co_return;
    }
    void EndCurrentSequence() override
    {
        // Clears Current as it records the name, so a second call adds nothing; with no sequence
        // under way the call leaves no trace.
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
    // The journal is borrowed and may be shared with the Horde double, which puts the calls on
    // both sessions in one order. It must live as long as calls can still arrive.
    explicit SwitchedArk(std::vector<std::string>& journal)
        : _journal(journal)
    {}

    bool IsActive() const override { return Active; }
    std::int32_t CurrentStage() const override { return 0; }
    void Begin(std::int32_t) override {}
    // Leaves Active as it was: the session stays on until the test switches it off, even after the
    // chart has ended it.
    void End() override { _journal.emplace_back("ark end"); }
    std::optional<std::int32_t> TryConsumeEndedStage() override { return std::nullopt; }
    const Quellmark::Contracts::ArkRunDiagnostics& RunDiagnostics() const override { return _diagnostics; }
    void SetRunDiagnostics(Quellmark::Contracts::ArkRunDiagnostics) override {}
    bool TryConsumeReturnToArkLobby() override
    {
        // The question is logged although the answer is no, so a test can prove that it was, or
        // was not, put to the Ark.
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
    // The fixture's only stage row has Id 1, so 0 finds none and a Horde run starts with the
    // built-in 50 minerals.
    std::int32_t StageConfigId() const override { return 0; }
    Quellmark::Contracts::HordeRunCounters& Counters() override { return _counters; }
    void Begin(std::int32_t, std::int32_t, std::int32_t) override {}
    // Records the result the chart passed in; like the Ark's, it does not switch Active off.
    void End(bool isCleared) override { _journal.emplace_back(isCleared ? "horde end cleared" : "horde end lost"); }
    std::optional<Quellmark::Contracts::HordeRunSnapshot> TryConsumeEndedRun() override { return std::nullopt; }
    void MarkReturnToHordeLobby() override {}
    bool TryConsumeReturnToHordeLobby() override
    {
        _journal.emplace_back("horde lobby asked");
        // Answers yes at most once for each time a test sets the flag: the first call returns true
        // and clears it, the next returns false.
        return std::exchange(LobbyAsked, false);
    }

    bool Active = false;
    // Whether the run that ended asked to go back to the Horde lobby.
    bool LobbyAsked = false;

private:
    std::vector<std::string>& _journal;
    Quellmark::Contracts::HordeRunCounters _counters;
};

// Brings up a chart that waits at the title, with one stage and all tutorial flags done. Tests
// bind optional services before the event that should use them, and run frames after a trigger so
// that asynchronous work can finish.
class GameStatechartTest : public testing::Test
{
protected:
    GameStatechartTest()
    {
        // The 1000 reaches a battle through the configs, since the session itself is built from a
        // default PlayerConfig. It is the base of the health checks: a 20 % bonus gives 1200.
        configs->AddSingletonConfig(Quellmark::PlayerConfig{.MaxHp = 1000});
        Quellmark::StageConfig stage;
        stage.Id = 1;
        // The lambda supplies each row's key. Stage 1 is the only row, so the tutorial's stage 99
        // has none.
        configs->AddConfigs<Quellmark::StageConfig>([](const Quellmark::StageConfig& row) { return row.Id; },
                                                    std::vector{stage});
        ui->Init(Tavrik::UiService::UiConfigs{});
        // The lobby's screen is known but has no template here: entering the lobby logs that and goes on.
        ui->AddUiConfig({.Address = "lobby/Lobby",
                         .Layer = 0,
                         .UiType = Tavrik::Services::TypeKey::Of<Quellmark::Ui::LobbyPresenter>()});
        // Has to come before MakeServices, which copies this pointer and would otherwise hand the
        // chart a null one. It also places the waves' death subscription ahead of the chart's.
        waves = std::make_shared<ScriptedWaves>(*session, *broker);
        chart = GameStatechart::Create(MakeServices());
        chart->Run();
        // Lets the work begun by Run settle, so each test starts from a chart at rest.
        loop.RunFrames(2);
    }
    ~GameStatechartTest() override
    {
        // The chart lets go first, while the bindings still exist. The installer is shared by the
        // whole process, so without Clean a service bound in one test would still be found by the
        // next.
        chart->Reset();
        Tavrik::Services::MainInstaller::Clean();
    }

    // What the chart works with; without modes it makes the game's own.
    GameStatechart::Services MakeServices(std::shared_ptr<Quellmark::Contracts::IRunModes> modes = nullptr)
    {
        // Each call makes a new tick service on the same loop; everything else is shared. A test
        // can therefore reset the chart and create another with its own modes while the doubles
        // keep their logs.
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
        services.Modes = std::move(modes);
        return services;
    }

    // Into a battle from the title, through the lobby.
    void EnterBattle()
    {
        // Leaves wave 1 in Spawning with one start counted. Called when the lobby is already open,
        // the first trigger does not begin a second lobby visit, and the battle starts from there.
        chart->Trigger(GameEvents::TitleCompleted);
        loop.RunFrames(2);
        chart->Trigger(GameEvents::GameStartRequested);
        loop.RunFrames(2);
    }

    void PublishPhase(GamePhase phase)
    {
        // The session is changed before the message goes out, so a listener that reads it sees the
        // new phase. With no enemy alive, publishing Fighting can finish the wave and start the
        // next before this returns: starts go from 1 to 2 and the phase is Spawning again. The
        // message names stage 1 even when a test has moved the session to another stage.
        session->Wave().Phase.SetValue(phase);
        broker->Publish(Quellmark::WavePhaseChangedMessage{
            .NewPhase = phase, .StageId = 1, .WaveIndex = session->Wave().CurrentWaveIndex.Value()});
    }

    // The lobby and battle screens are not part of this test: their openings fail and are logged.
    Testing::ExpectLogError lobbyWithoutTemplate{"[State] LoadLobby async failed"};
    // Both expectations are declared ahead of the other members, so they are in place before
    // anything can log and go away last.
    Testing::ExpectLogError hudWithoutConfig{"was not added to the service"};
    // Time moves only with the frames a test runs, so delays cost no real waiting: the two-second
    // tutorial intro is still on after 60 frames and over after 150. Declared before the members
    // that are built on it.
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> configs =
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    std::shared_ptr<Tavrik::Services::MessageBrokerService> broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    // The catalog is empty, so no screen has a template to open.
    std::shared_ptr<Tavrik::UiService::UiService> ui =
        std::make_shared<Tavrik::UiService::UiService>(Engine::AssetCatalog::FromEntries({}));
    std::shared_ptr<Quellmark::GameSessionModel> session =
        std::make_shared<Quellmark::GameSessionModel>(Quellmark::PlayerConfig{});
    std::shared_ptr<RecordingScenes> sceneLoads = std::make_shared<RecordingScenes>();
    // Null until the constructor body fills it, because its own constructor subscribes to the
    // broker and the moment of that is chosen there.
    std::shared_ptr<ScriptedWaves> waves;
    std::shared_ptr<FlagProgress> progress = std::make_shared<FlagProgress>();
    std::shared_ptr<RecordingDirector> director = std::make_shared<RecordingDirector>();
    // Declared last and so destroyed first, before the fixture lets go of the services it was
    // given. A test that replaces it resets the old one beforehand, or both would listen to the
    // same broker.
    std::shared_ptr<GameStatechart> chart;
};

} // namespace Testing::Statechart
