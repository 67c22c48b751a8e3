/*
 * Prepares a battle run, leaves what differs between runs to the run's mode, and undoes it all
 * when the battle is left. Enter gets the mode from Modes and passes itself along as the session,
 * so a mode can call back into the overrides here, such as ResetGameSession or StartNormalMode,
 * while Enter is still running. The run counter and the overlay flags are shared with two tasks of
 * the flow that are not awaited, the tutorial intro and the overlay load, and both look at that
 * state again after their wait. Services outside the struct are looked up with Bound when needed,
 * and a missing one is skipped or counts as no bonus.
 */
#include "game/states/GameplaySessionFlow.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/ui/IUiService.h"
#include "game/battle/core/ICombatSessionCleanupRegistry.h"
#include "game/battle/debuffs/IHealBanService.h"
#include "game/battle/debuffs/ISkillCooldownFreezeService.h"
#include "game/battle/enemyskills/IEnemySkillService.h"
#include "game/battle/skills/IGachaService.h"
#include "game/battle/skills/ISkillService.h"
#include "game/battle/stats/IDpsTrackingService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/battle/upgrades/ISkillElementUpgradeRegistry.h"
#include "game/battle/upgrades/ISummonProbabilityUpgradeService.h"
#include "game/battle/upgrades/RelicBattleBonusServices.h"
#include "game/battle/waves/IWaveService.h"
#include "game/contracts/IProfileFrameEffectService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ISkinEffectService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/battle/IAncientWeaponCombatService.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/contracts/battle/IUnitTapInfoService.h"
#include "game/contracts/quests/IDailyQuestService.h"
#include "game/contracts/quests/INewbieTrainingService.h"
#include "game/contracts/tutorial/IActionBarVisibilityService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/meta/tutorial/TutorialSequenceProvider.h"
#include "game/platform/DevLog.h"
#include "game/platform/assets/SafeAddressableLoader.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/IAudioService.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/states/FlowSupport.h"
#include "game/ui/battle/hud/HudPresenter.h"

#include <fmt/format.h>

namespace Quellmark::States {

GameplaySessionFlow::GameplaySessionFlow(Services services)
    : _services(std::move(services))
{
    // Enter dereferences Modes without a test, so a flow without it must not come into being. The
    // tests of Modes on the exit path still matter, because Dispose empties the whole struct.
    if (!_services.Modes)
        throw Engine::ArgumentNullError("modes");
}

// The flat bonus joins the base before the percentage applies, so the percentage raises both. With
// a base of 100, a flat bonus of 20 and 10 percent, (20 + 100) * 1.1 gives 132. The fraction is
// dropped only at the end, by rounding.
std::int32_t GameplaySessionFlow::ComputeBunkerMaxHp(std::int32_t baseHp, float skinFlat, float percentBonus)
{
    const float maxHp = (skinFlat + static_cast<float>(baseHp)) * (1.0f + percentBonus / 100.0f);
    return Engine::RoundToInt(maxHp);
}

// The order matters: the mode resets the session first, then upgrades and run services return to
// their start, then combat starts under the mode's rules, and the mode's own Start comes last,
// when the services it may call are already running.
void GameplaySessionFlow::Enter()
{
    // A new number for this run. If Enter makes it 1, Exit makes it 2 and the next Enter 3, so a
    // wait that kept 1 matches neither the lobby nor the next battle.
    ++_run;
    // Read before the mode gets control, so that a sequence started by this run is not mistaken
    // for one that was already there. Without a director there is nothing to remember.
    _sequenceAtEnter = _services.TutorialDirector ? _services.TutorialDirector->CurrentSequenceId() : std::nullopt;
    auto& mode = _services.Modes->BeginRun();

    if (auto time = Bound<IGameTimeService>())
        time->SetGameplayActive(true);
    if (_services.Audio)
    {
        _services.Audio->PlayBgm(std::string(AudioIds::Bgm_InGame), 0.5f);
        _services.Audio->PlaySfx(std::string(AudioIds::Sfx_Game_Start));
    }

    mode.ResetSession(*this);
    ResetInGameUpgrades();
    // Every run, so that nothing a mode's run bought outlives it.
    _services.Modes->ResetCarriedOver(*this);
    if (auto dps = Bound<IDpsTrackingService>())
        dps->Start();
    SpawnDpsOverlay();
    ResetRunServices();
    StartCombat(mode.Rules());
    mode.Start(*this);
}

// Takes back what was bought during a battle, before StartCombat sets the services going, so that
// a run begins from the baseline whichever mode it has.
void GameplaySessionFlow::ResetInGameUpgrades()
{
    if (auto units = Bound<IInGameUnitUpgradeService>())
        units->ResetToBaseline();
    if (auto draws = Bound<ISummonProbabilityUpgradeService>())
        draws->ResetToBaseline();
    if (auto elements = Bound<ISkillElementUpgradeRegistry>())
        elements->ResetAllToBaseline();
}

void GameplaySessionFlow::ResetRunServices()
{
    if (auto sale = Bound<IHalfCostSaleService>())
        sale->ResetSession();
    if (auto lowHpGas = Bound<ILowHpGasBonusService>())
        lowHpGas->ResetSession();
    // A lock of the last run never carries into this one.
    if (auto healBan = Bound<IHealBanService>())
        healBan->Reset();
    if (auto freeze = Bound<ISkillCooldownFreezeService>())
        freeze->Reset();
}

// Starts only what the mode's rules allow, then the services that run in every mode. For ancient
// weapons, None skips the call, PassiveOnly passes true, and any other value passes false.
void GameplaySessionFlow::StartCombat(const Contracts::RunRules& rules)
{
    if (rules.SkillAutoFire && _services.Skill)
        _services.Skill->StartAutoFire();
    if (rules.AncientWeapons != Contracts::AncientWeaponUse::None)
        if (auto ancientWeapons = Bound<Contracts::IAncientWeaponCombatService>())
            ancientWeapons->StartCombat(rules.AncientWeapons == Contracts::AncientWeaponUse::PassiveOnly);
    if (_services.Unit)
        _services.Unit->StartService();
    if (auto taps = Bound<Contracts::IUnitTapInfoService>())
        taps->Start();
    if (auto gas = Bound<IRunStartGasBonusService>())
        gas->StartSession();
    if (_services.DailyQuest)
        _services.DailyQuest->StartInGameSession();
    if (auto training = Bound<Contracts::INewbieTrainingService>())
        training->StartInGameSession();
}

// The part of a run that belongs to a normal stage or the first tutorial. A tutorial run begins
// with its action slots hidden and leaves the rest to the intro task, which is not awaited, so
// this returns while the intro is still waiting.
void GameplaySessionFlow::StartNormalMode(bool isTutorialRun)
{
    if (_services.Bounty)
        _services.Bounty->StartSession(isTutorialRun);
    OpenHud();
    if (isTutorialRun)
    {
        if (_services.ActionBarVisibility)
            _services.ActionBarVisibility->HideAllSlots();
        StartTutorialAAfterIntroAsync(_run);
    }
    else if (_services.ActionBarVisibility)
        _services.ActionBarVisibility->ShowAllSlots();
}

void GameplaySessionFlow::OpenHud()
{
    _services.Ui->OpenUiAsync<Ui::HudPresenter>();
}

// Builds the full session of a stage: health with its bonuses, currencies, skill inventory and
// wave state. Configs and GameSession must be set, as both are dereferenced directly.
void GameplaySessionFlow::ResetGameSession(bool useTutorialStage)
{
    auto& configs = *_services.Configs;
    auto& player = _services.GameSession->Player();
    const auto playerConfig = configs.GetConfig<PlayerConfig>();

    // A bonus whose service is not bound yet counts as none.
    auto profile = Bound<IUserProfileModel>();
    const auto profileHp = profile ? profile->MaxHp() : 0;
    // A profile value below 1, or no profile at all, falls back to the config, so the base does
    // not become 0 for want of a profile.
    const auto baseHp = profileHp >= 1 ? profileHp : playerConfig.MaxHp;
    auto skins = Bound<Contracts::ISkinEffectService>();
    auto frames = Bound<Contracts::IProfileFrameEffectService>();
    auto traits = Bound<Contracts::ITraitEffectService>();
    const auto percent =
        (frames ? frames->GetBunkerHpPercent() : 0.0f) + (traits ? traits->GetBunkerMaxHpPercent() : 0.0f);
    player.SetMaxHp(ComputeBunkerMaxHp(baseHp, skins ? skins->GetBunkerHpFlat() : 0.0f, percent));

    // No trait service and a trait without a value both end as nullopt, which becomes 0 below. The
    // percentage is thus written on every reset and one from an earlier run does not linger.
    const auto overheal =
        traits ? traits->TryGetUnitTraitValue(MedicUnitConfigId, TraitEffectType::MedicOverheal) : std::nullopt;
    player.SetOverhealPercent(overheal.value_or(0));
    // Reads back the maximum set above, so it has to come after SetMaxHp; the other way round the
    // bunker would start with the last run's health.
    player.CurrentHp.SetValue(player.MaxHp());
    player.ResetLowestHp();
    player.IsAlive.SetValue(true);
    player.ShieldCount.SetValue(0);

    // Relic 8 adds to the starting minerals.
    auto relics = Bound<Contracts::IRelicService>();
    const auto relicBonus = relics ? relics->GetEffectValue(8) : 0.0f;
    auto stages = Bound<Contracts::IStageService>();
    auto stageId = useTutorialStage ? TutorialStageId : (stages ? stages->SelectedStageId() : FallbackStageId);
    auto stage = configs.TryGetConfig<StageConfig>(stageId);
    // A stage without a config is replaced by stage 1, and stageId changes with it, so the wave
    // model below is told the stage whose config is really in use. If stage 1 is missing too, the
    // run goes on without a mineral override.
    if (!stage)
    {
        stageId = FallbackStageId;
        stage = configs.TryGetConfig<StageConfig>(stageId);
    }
    const auto overrideMineral = stage ? stage->StartMineralOverride : 0;
    // An override of at least 1 replaces the whole sum, relic included. With a start of 100 and a
    // relic bonus of 25.9, no override gives 125, since the cast cuts the fraction, while an
    // override of 300 gives exactly 300.
    player.Mineral.SetValue(overrideMineral >= 1 ? overrideMineral
                                                 : playerConfig.StartMineral + static_cast<std::int32_t>(relicBonus));
    player.Gas.SetValue(0);

    _services.GameSession->SkillInventory().Reset();
    if (auto gacha = Bound<IGachaService>())
        gacha->SyncCapacityBonus();

    auto& wave = _services.GameSession->Wave();
    wave.CurrentWaveIndex.SetValue(1);
    wave.CurrentStageId.SetValue(stageId);
    wave.Phase.SetValue(GamePhase::None);
    wave.ResetForNewStage();
}

// The plain value of the player config, without the profile, skin, frame or trait bonuses that
// ResetGameSession adds.
std::int32_t GameplaySessionFlow::BaseBunkerMaxHp()
{
    return _services.Configs->GetConfig<PlayerConfig>().MaxHp;
}

// The bare counterpart of ResetGameSession: the caller decides the health, no bonus is looked up,
// and the current stage id is left as it was. Both currencies become 0, so a mode that wants
// minerals has to call SetStartingCurrencies afterwards.
void GameplaySessionFlow::ResetSideGameSession(std::int32_t bunkerMaxHp)
{
    auto& player = _services.GameSession->Player();
    player.SetMaxHp(bunkerMaxHp);
    player.SetOverhealPercent(0);
    player.CurrentHp.SetValue(bunkerMaxHp);
    player.ResetLowestHp();
    player.IsAlive.SetValue(true);
    player.ShieldCount.SetValue(0);
    player.Mineral.SetValue(0);
    player.Gas.SetValue(0);
    _services.GameSession->SkillInventory().Reset();
    auto& wave = _services.GameSession->Wave();
    wave.CurrentWaveIndex.SetValue(1);
    wave.Phase.SetValue(GamePhase::None);
    wave.ResetForNewStage();
}

void GameplaySessionFlow::SetStartingCurrencies(std::int32_t minerals)
{
    auto& player = _services.GameSession->Player();
    player.Mineral.SetValue(minerals);
    player.Gas.SetValue(0);
}

// Summons in the order given, once per entry, so an id listed twice is summoned twice.
void GameplaySessionFlow::ForceSummonUnits(const std::vector<std::int32_t>& unitIds)
{
    if (!_services.Unit)
        return;
    for (const auto unitId : unitIds)
        _services.Unit->ForceSummon(unitId);
}

void GameplaySessionFlow::ForceSummonUnlockedUnits()
{
    // Every unlocked unit but the one that only copies another's skill.
    auto collection = Bound<IUnitCollectionService>();
    if (!collection || !_services.Unit)
        return;
    // The roster is taken first: a summon publishes, and its listeners may reach the collection.
    std::vector<std::int32_t> roster;
    for (const auto& unit : collection->GetAllUnitConfigs())
        if (unit.SkillType != UnitSkillType::SixthTierSkillCopy && collection->IsUnitUnlocked(unit.Id))
            roster.push_back(unit.Id);
    for (const auto unitId : roster)
        _services.Unit->ForceSummon(unitId);
}

void GameplaySessionFlow::SpawnDpsOverlay()
{
    // Withdraws a release asked for by the last run. If that run's load is still under way, no
    // second load starts, and the overlay it brings is kept for this run.
    _dpsOverlayReleaseRequested = false;
    if (_dpsOverlay || _dpsOverlayLoading || !_services.Catalog ||
        !SafeAddressableLoader::IsKeyRegistered<Engine::Template>(*_services.Catalog, DpsOverlayAddress))
        return;
    InstantiateDpsOverlayAsync();
}

Engine::Task<> GameplaySessionFlow::InstantiateDpsOverlayAsync()
{
    _dpsOverlayLoading = true;
    // A copy of its own, because Dispose may empty the services during the load, and the instance
    // must still be given back to the catalog it came from.
    auto catalog = _services.Catalog;
    auto instance = co_await catalog->InstantiateAsync(std::string(DpsOverlayAddress));
    // Cleared before the result is looked at, so that a load that brought nothing does not block
    // the next run's attempt.
    _dpsOverlayLoading = false;
    if (!instance)
        co_return;
    // A run that ended while the overlay loaded never shows it.
    if (_dpsOverlayReleaseRequested)
        catalog->ReleaseInstance(instance);
    else
        _dpsOverlay = instance;
}

void GameplaySessionFlow::Dispose()
{
    // A restart in the middle of a battle never exits it; the overlay is no screen of the UI service,
    // so nothing else would take it down.
    ReleaseDpsOverlay();
    // Comes after the release, which needs the catalog. An intro still waiting then finds
    // IsTutorialAPending empty and ends without touching a service.
    _services = {};
}

void GameplaySessionFlow::ReleaseDpsOverlay()
{
    // Set even when no overlay is up, since this is how a load still under way learns that its
    // result is unwanted.
    _dpsOverlayReleaseRequested = true;
    // The exchange empties the handle along with the release, so a Dispose after an Exit does not
    // release the same instance again.
    if (_dpsOverlay && _services.Catalog)
        _services.Catalog->ReleaseInstance(std::exchange(_dpsOverlay, {}));
}

// Takes the run number by value and compares it after the delay of 2000 / 1000.0 = 2 seconds. The
// pending test is repeated too, as the answer may have changed in the meantime.
Engine::Task<> GameplaySessionFlow::StartTutorialAAfterIntroAsync(std::uint32_t run)
{
    co_await Engine::RealDelay(TutorialAIntroDelayMs / 1000.0);
    // A battle left during the intro has no tutorial to start, in the lobby or in the next battle.
    if (run != _run || !_services.IsTutorialAPending || !_services.IsTutorialAPending())
        co_return;
    if (_services.ActionBarVisibility)
        _services.ActionBarVisibility->ResetForTutorial();
    // Has to come before the sequence starts, or its first steps could take signals left from an
    // earlier battle.
    ForgetEarlierTutorialASignals();
    if (_services.TutorialDirector)
        _services.TutorialDirector->RunFromConfigAsync(std::string(TutorialASequenceId), 0, false);
}

void GameplaySessionFlow::ForgetEarlierTutorialASignals()
{
    // Every draw of an earlier battle left its signal waiting; taken now, it would skip this run's draw
    // step, and a battle left half-way would skip more of the next.
    auto signals = Bound<Contracts::ITutorialSignalService>();
    auto sequences = Bound<ITutorialSequenceProvider>();
    if (!signals || !sequences)
        return;
    for (const auto& step : sequences->GetSteps(TutorialASequenceId))
        if (!step.SignalId.empty())
            signals->TryConsumePending(step.SignalId);
}

// The steps run in this order whatever happens in the ones before. The counter moves first, so an
// intro wait that ends later no longer matches.
void GameplaySessionFlow::Exit()
{
    ++_run;
    RunIsolated("EndRunSessions", [this] { EndRunSessions(); });
    // A tutorial step that waits for this battle would otherwise wait for ever, its overlays up.
    RunIsolated("EndTutorialSequence", [this] {
        if (!_services.TutorialDirector)
            return;
        // Compared by id with the one noted in Enter. If "X" was running then and still is, it is
        // left alone; if nothing was running then, whatever runs now is ended.
        const auto current = _services.TutorialDirector->CurrentSequenceId();
        if (current && current != _sequenceAtEnter)
            _services.TutorialDirector->EndCurrentSequence();
    });
    RunIsolated("StopTrackingAndPresentation", [this] { StopTrackingAndPresentation(); });
    RunIsolated("StopCombatServices", [this] { StopCombatServices(); });
    RunIsolated("CleanupSpawnedEntities", [this] { CleanupSpawnedEntities(); });
}

void GameplaySessionFlow::RunExitStep(std::string_view name, const std::function<void()>& step)
{
    RunIsolated(name, step);
}

// Stops every exception here and logs it under the step's name. The isolation is per step: a throw
// skips the rest of that step, and the caller goes on with the next. Modes reach the same guard
// through RunExitStep.
void GameplaySessionFlow::RunIsolated(std::string_view name, const std::function<void()>& step)
{
    try
    {
        step();
    }
    catch (const std::exception& error)
    {
        DevLog::LogError(fmt::format("[SessionExit] {} 실패: {}", name, error.what()));
    }
    catch (...)
    {
        DevLog::LogError(fmt::format("[SessionExit] {} 실패: unknown failure", name));
    }
}

void GameplaySessionFlow::EndRunSessions()
{
    // Every mode's session, not only the run's: one left on would claim the next run.
    if (_services.Modes)
        _services.Modes->EndSessions(*this);
}

// Lets a mode ask for the outcome; without a wave service the answer is no.
bool GameplaySessionFlow::IsStageCleared()
{
    return _services.Wave && _services.Wave->IsStageCleared();
}

void GameplaySessionFlow::StopTrackingAndPresentation()
{
    if (auto time = Bound<IGameTimeService>())
        time->SetGameplayActive(false);
    if (auto dps = Bound<IDpsTrackingService>())
        dps->Stop();
    ReleaseDpsOverlay();
    if (_services.DailyQuest)
        _services.DailyQuest->StopInGameSession();
    if (auto training = Bound<Contracts::INewbieTrainingService>())
        training->StopInGameSession();
}

// Skills, units and bounties are each stopped before they are cleaned up, so that none is still
// active while its state is cleared. The wave is stopped last.
void GameplaySessionFlow::StopCombatServices()
{
    if (_services.Skill)
    {
        _services.Skill->StopAutoFire();
        _services.Skill->Cleanup();
    }
    // Every mode's own, not only the run's; outside its run none is running.
    if (_services.Modes)
        _services.Modes->StopCombat(*this);
    if (auto ancientWeapons = Bound<Contracts::IAncientWeaponCombatService>())
        ancientWeapons->StopCombat();
    if (auto taps = Bound<Contracts::IUnitTapInfoService>())
        taps->Stop();
    if (_services.Unit)
    {
        _services.Unit->StopService();
        _services.Unit->Cleanup();
    }
    if (auto gas = Bound<IRunStartGasBonusService>())
        gas->StopSession();
    if (_services.Bounty)
    {
        _services.Bounty->StopSession();
        _services.Bounty->Cleanup();
    }
    if (_services.Wave)
        _services.Wave->StopWave();
}

// Comes after StopCombatServices, when the services that act in the battle have been told to stop,
// so that what is cleared here is not added to by a running one.
void GameplaySessionFlow::CleanupSpawnedEntities()
{
    if (auto registry = Bound<ICombatSessionCleanupRegistry>())
        registry->CleanupAll();
    if (auto enemySkills = Bound<IEnemySkillService>())
        enemySkills->ClearAll();
}

} // namespace Quellmark::States
