/*
 * Keeps the battle screen in step with the session while it is open. OnOpened resolves the
 * services, hooks up session values and broker messages, and pushes a first full state through
 * UpdateHud; after that the callbacks rewrite their own parts of the view, and the tick redraws
 * the timer. Skill counts are held back by the copies whose acquire trail is still flying, tallied
 * per element in _pendingTrailByElement. Closing undoes this through bindings, while OnClosed
 * detaches the boss by hand because its observer is not a binding.
 */
#include "game/ui/battle/hud/HudPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/battle/board/IGameplayCameraOcclusionSink.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/types/ElementTypeExtensions.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/ui/battle/actionbar/ActionBarPresenter.h"
#include "game/ui/battle/actionbar/ActionBarView.h"
#include "game/ui/battle/craft/CraftPanelPresenter.h"
#include "game/ui/battle/craft/CraftPanelView.h"
#include "game/ui/battle/hud/HudView.h"
#include "game/ui/battle/popups/BattlePopupControllers.h"
#include "game/ui/battle/popups/SkillGradeToast.h"
#include "game/ui/battle/skills/SkillAcquireVfxPresenter.h"
#include "game/ui/battle/skills/SkillGridPresenter.h"
#include "game/ui/battle/skills/SkillGridView.h"
#include "game/ui/battle/weapons/AncientWeaponHudPresenter.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/battle/CombatLogController.h"
#include "game/ui/kit/battle/CombatLogView.h"
#include "game/ui/kit/battle/MembershipOffer.h"
#include "game/ui/kit/battle/PauseSettingsPresenter.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

// Nothing reads this object: its construction during static initialization does the registering,
// so it has to stay although it looks unused.
const Tavrik::UiService::PresenterRegistrar<HudPresenter> registrar;

// Fire 0, ice 1, thunder 2; -1 for any other element.
std::int32_t PendingIndexOf(SkillId skill)
{
    // Callers must test for a negative result before they cast it to an array index, since -1
    // would turn into a huge unsigned number.
    return ToSkillIndex(skill.Element);
}

} // namespace

void HudPresenter::DescribeReferences(Engine::ReferenceList<HudPresenter>& list)
{
    // The six references are optional, which is why the calls through them below test the handle
    // first.
    list.Optional("spellGridPresenter", &HudPresenter::_spellGridPresenter);
    list.Optional("actionBarPresenter", &HudPresenter::_actionBarPresenter);
    list.Optional("spellAcquireVfxPresenter", &HudPresenter::_spellAcquireVfxPresenter);
    list.Optional("ancientWeaponHudPresenter", &HudPresenter::_ancientWeaponHudPresenter);
    list.Optional("combatLogView", &HudPresenter::_combatLogView);
    list.Optional("unitSpawnRadioObject", &HudPresenter::_unitSpawnRadioObject);
}

// Defined here and not in the header because the unique_ptr members point to types that are
// complete only in this file.
HudPresenter::HudPresenter() = default;

// Copies only the handles named in DescribeReferences. Services, controllers, the boss and the
// pending counts belong to an open screen, so a clone starts without them. A new handle member has
// to be added both here and to that list.
HudPresenter::HudPresenter(const HudPresenter& other)
    : ViewPresenter(other)
    , _spellGridPresenter(other._spellGridPresenter)
    , _actionBarPresenter(other._actionBarPresenter)
    , _spellAcquireVfxPresenter(other._spellAcquireVfxPresenter)
    , _ancientWeaponHudPresenter(other._ancientWeaponHudPresenter)
    , _combatLogView(other._combatLogView)
    , _unitSpawnRadioObject(other._unitSpawnRadioObject)
{}

HudPresenter::~HudPresenter()
{
    // A screen torn down without its close must not leave the camera asking a dead view.
    ReleaseOcclusion();
}

void HudPresenter::RemapReferences(const Engine::CloneMap& map)
{
    // The base class remaps its own references first; this override replaces its version, so the
    // call must stay. The next line then does the same for the handles listed above.
    ViewPresenter::RemapReferences(map);
    Engine::RemapListedReferences(*this, map);
}

float HudPresenter::BottomPanelSafeAreaOffsetY() const
{
    return View().GetBottomPanelSafeAreaOffsetY();
}

void HudPresenter::OnOpened()
{
    _session = MainInstaller::Resolve<IGameSessionModel>();
    _tickService = MainInstaller::Resolve<Tavrik::Services::ITickService>();
    _gameTime = MainInstaller::Resolve<IGameTimeService>();
    _broker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _configs = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    // These two may be missing. Without a spawner the boss bar stays hidden, and without tutorial
    // progress the time control buttons do.
    _enemySpawner = MainInstaller::ResolveOrNull<IEnemySpawnerService>();
    _tutorialProgress = MainInstaller::ResolveOrNull<Contracts::ITutorialProgressService>();
    _uiService = MainInstaller::Resolve<Tavrik::UiService::IUiService>();

    Observe(_session->Player().Mineral, {this, &HudPresenter::OnMineralChanged});
    Observe(_session->Player().Gas, {this, &HudPresenter::OnGasChanged});
    Observe(_session->Wave().CurrentWaveIndex, {this, &HudPresenter::OnWaveChanged});
    Observe(_session->Wave().Phase, {this, &HudPresenter::OnPhaseChanged});
    ListenToInventory();
    // A count left over from an earlier run would hide newly held skills, as no trail would land
    // to bring it down.
    _pendingTrailByElement.fill(0);

    Subscribe<SkillAcquiredMessage>(_broker, {this, &HudPresenter::OnSkillAcquiredForDelay});
    Subscribe<SkillTrailArrivedMessage>(_broker, {this, &HudPresenter::OnSkillTrailArrived});
    Subscribe<BossSpawnedMessage>(_broker, {this, &HudPresenter::OnBossSpawned});
    Subscribe<EnemyDiedMessage>(_broker, {this, &HudPresenter::OnEnemyDied});
    Subscribe<OverdriveFeverChangedMessage>(_broker, {this, &HudPresenter::OnOverdriveFeverChanged});
    Subscribe<UnitSpawnRadioMessage>(_broker, {this, &HudPresenter::OnUnitSpawnRadio});

    // Starts hidden and is triggered again by each spawn radio message.
    if (_unitSpawnRadioObject)
        _unitSpawnRadioObject->SetActive(false);
    Observe(_gameTime->SpeedStepIndex(), {this, &HudPresenter::OnSpeedStepChanged});
    View().SetPauseListener({this, &HudPresenter::OnPauseClicked});
    View().SetSpeedListener({this, &HudPresenter::OnSpeedClicked});
    // The view holds callbacks to this presenter, so they are taken off when the screen closes.
    UnbindViewOnClose(&HudView::RemoveTimeControlListeners);
    // Decided once per run: finishing the tutorial during this run shows them from the next.
    View().SetTimeControlButtonsVisible(_tutorialProgress && _tutorialProgress->IsCompleted(TimeControlTutorialFlag));
    OnUpdate(_tickService, {this, &HudPresenter::OnTick});
    // Draws the values as they stand now; the observers above take care of later changes.
    UpdateHud();
    InitializeSubPresenters();
    // Listening begins after the bar is initialized, so expand changes raised during its start-up
    // are not heard here.
    if (_actionBarPresenter)
        Listen(_actionBarPresenter, &ActionBarPresenter::OnExpandChanged,
               {this, &HudPresenter::OnActionBarExpandChanged});
    // The sink is given a raw pointer to the view, so both ways out, the close and the destructor,
    // go through ReleaseOcclusion.
    _occlusionSink = MainInstaller::ResolveOrNull<IGameplayCameraOcclusionSink>();
    if (_occlusionSink)
        _occlusionSink->SetBottomOcclusion(&View());
    // Bindings end newest first: the bar's clean-up closes its panels while the HUD still hears it.
    AddBinding([this] {
        // The camera lets go first, so it no longer asks the view while the panels are closing.
        ReleaseOcclusion();
        CleanupSubPresenters();
    });
}

void HudPresenter::ReleaseOcclusion()
{
    if (_occlusionSink)
        _occlusionSink->SetBottomOcclusion(nullptr);
    // Dropping the sink makes a second call do nothing, which matters because the destructor calls
    // this again after a normal close.
    _occlusionSink.reset();
}

// The grid and the bar start first, because the acquire trail is then given their views as
// targets.
void HudPresenter::InitializeSubPresenters()
{
    if (_spellGridPresenter)
        _spellGridPresenter->Initialize();
    if (_actionBarPresenter)
        _actionBarPresenter->Initialize();
    if (_spellAcquireVfxPresenter)
    {
        auto craftPanel =
            _actionBarPresenter ? _actionBarPresenter->CraftPanel() : Engine::Handle<CraftPanelPresenter>();
        // A missing part is passed as an empty handle. Without an action bar, for example, both
        // the bar and the craft panel targets are empty, while the grid target can still be set.
        _spellAcquireVfxPresenter->SetTargets(
            _actionBarPresenter ? Engine::Handle<ActionBarView>(&_actionBarPresenter->View())
                                : Engine::Handle<ActionBarView>(),
            _spellGridPresenter ? Engine::Handle<SkillGridView>(&_spellGridPresenter->View())
                                : Engine::Handle<SkillGridView>(),
            craftPanel ? Engine::Handle<CraftPanelView>(&craftPanel->View()) : Engine::Handle<CraftPanelView>());
        _spellAcquireVfxPresenter->Initialize();
    }
    if (_ancientWeaponHudPresenter)
        _ancientWeaponHudPresenter->Initialize();
    // The controllers get plain references to services that this presenter holds through shared
    // pointers. They are declared after those pointers in the class, so they are also destroyed
    // before them.
    _bossSpawnPopupController = std::make_unique<BossSpawnPopupController>(*_configs, *_broker, *_uiService);
    _skillGradeToastController = std::make_unique<SkillGradeToastController>(*_configs, *_broker, *_uiService);
    _waveStartPopupController = std::make_unique<WaveStartPopupController>(*_configs, *_session, *_uiService);
    if (_combatLogView)
    {
        // The relic service may be absent, in which case the combat log gets a null pointer;
        // localization is required.
        auto relics = MainInstaller::ResolveOrNull<Contracts::IRelicService>();
        auto localization = MainInstaller::Resolve<ILocalizationService>();
        _combatLogController =
            std::make_unique<CombatLogController>(*_broker, relics.get(), *localization, *_configs, _combatLogView);
    }
}

void HudPresenter::ListenToInventory()
{
    auto& inventory = _session->SkillInventory();
    // Kept as named values because Remove has to be given the same callbacks as Add.
    const Engine::Callback<void(SkillId, SkillSlotState)> slotChanged{this, &HudPresenter::OnSkillSlotChanged};
    const Engine::Callback<void()> reset{this, &HudPresenter::OnSkillInventoryReset};
    inventory.OnSlotChanged().Add(slotChanged);
    inventory.OnInventoryReset().Add(reset);
    // The lambda holds its own share of the session, so it unhooks from the inventory it was added
    // to even if _session has changed since.
    AddBinding([session = _session, slotChanged, reset] {
        session->SkillInventory().OnSlotChanged().Remove(slotChanged);
        session->SkillInventory().OnInventoryReset().Remove(reset);
    });
}

void HudPresenter::OnClosed()
{
    _pendingTrailByElement.fill(0);
    // The boss observer was put directly on the model, outside the bindings, so nothing else would
    // remove it.
    DetachBoss();
    _enemySpawner.reset();
}

void HudPresenter::CleanupSubPresenters()
{
    // The controllers go first, then the acquire trail, and only then the grid and the bar whose
    // views the trail was aimed at. Resetting an empty pointer does nothing, so a combat log that
    // was never made needs no test.
    _combatLogController.reset();
    _bossSpawnPopupController.reset();
    _skillGradeToastController.reset();
    _waveStartPopupController.reset();
    if (_spellAcquireVfxPresenter)
        _spellAcquireVfxPresenter->Cleanup();
    if (_spellGridPresenter)
        _spellGridPresenter->Cleanup();
    if (_actionBarPresenter)
        _actionBarPresenter->Cleanup();
    if (_ancientWeaponHudPresenter)
        _ancientWeaponHudPresenter->Cleanup();
}

void HudPresenter::UpdateHud()
{
    View().SetMineral(_session->Player().Mineral.Value());
    View().SetGas(_session->Player().Gas.Value());
    View().SetWave(_session->Wave().CurrentWaveIndex.Value());
    UpdateWaveTimer();
    View().SetSpeedStep(_gameTime->SpeedStepIndex().Value());
    // The boss bar and the fever glow start off because no current state is read for them here;
    // messages switch them on later.
    View().SetBossHealthVisible(false);
    View().SetOverdriveFeverActive(false);
    RefreshSkillCount();
}

void HudPresenter::RefreshSkillCount()
{
    const auto& inventory = _session->SkillInventory();
    // The total is lowered by the trails of the three elements together. With 5 skills held and 2
    // fire copies in flight, the total shows 3; if 3 of the 5 are fire, the fire count shows 1
    // until those trails land.
    std::int32_t pending = 0;
    for (const std::int32_t count : _pendingTrailByElement)
        pending += count;
    // A copy in flight that is merged before it lands is no longer held, so the difference can dip below 0.
    View().SetSkillCount(std::max(0, inventory.GetTotalCount() - pending), inventory.GetMaxCapacity());
    for (const ElementType element : {ElementType::Fire, ElementType::Ice, ElementType::Thunder})
        View().SetElementSkillCount(element, DisplayElementCount(element));
}

std::int32_t HudPresenter::DisplayElementCount(ElementType element) const
{
    const std::int32_t index = ToSkillIndex(element);
    // An element without a slot in the array has nothing pending, so its full held count is
    // returned.
    const std::int32_t pending = index < 0 ? 0 : _pendingTrailByElement[static_cast<std::size_t>(index)];
    return std::max(0, _session->SkillInventory().GetElementCount(element) - pending);
}

void HudPresenter::OnSkillSlotChanged(SkillId, SkillSlotState)
{
    // The slot details are ignored and the counts read afresh, so it makes no difference whether
    // the slot change or the acquire message comes first.
    RefreshSkillCount();
}

void HudPresenter::OnSkillInventoryReset()
{
    // Trails still flying at the reset no longer stand for held skills; their late arrivals meet a
    // zero count and are dropped in OnSkillTrailArrived.
    _pendingTrailByElement.fill(0);
    RefreshSkillCount();
}

void HudPresenter::OnSkillAcquiredForDelay(const SkillAcquiredMessage& message)
{
    const std::int32_t index = PendingIndexOf(message.SkillId);
    // Skills of other elements have no slot to wait in, so they are counted at once.
    if (index < 0)
        return;
    _pendingTrailByElement[static_cast<std::size_t>(index)] += 1;
    RefreshSkillCount();
}

void HudPresenter::OnSkillTrailArrived(const SkillTrailArrivedMessage& message)
{
    const std::int32_t index = PendingIndexOf(message.SkillId);
    // Without the test for zero, a stray arrival would take the count to -1 and the total would
    // show one skill too many, for example 6 for 5 held.
    if (index < 0 || _pendingTrailByElement[static_cast<std::size_t>(index)] <= 0)
        return;
    _pendingTrailByElement[static_cast<std::size_t>(index)] -= 1;
    RefreshSkillCount();
}

void HudPresenter::OnWaveChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetWave(current);
    UpdateWaveTimer();
}

void HudPresenter::OnPhaseChanged(const GamePhase&, const GamePhase&)
{
    // The phase itself is not used; its change is only a cue to write the wave number again.
    View().SetWave(_session->Wave().CurrentWaveIndex.Value());
}

float HudPresenter::GetRemainingWaveTime() const
{
    const auto& wave = _session->Wave();
    // A duration of zero or less leaves nothing to count down, so the timer shows 0. Otherwise 30
    // seconds with 12.5 elapsed gives 17.5, and 31 elapsed gives 0 instead of -1.
    if (wave.WaveDurationSeconds <= 0)
        return 0;
    return std::max(0.0f, wave.WaveDurationSeconds - wave.WaveElapsedSeconds);
}

void HudPresenter::UpdateWaveTimer()
{
    // The boss-kill flag is not observed, so this call, repeated on each tick, is what carries its
    // changes to the view.
    View().SetWaveTimer(GetRemainingWaveTime(), _session->Wave().AwaitingBossKill.Value());
}

void HudPresenter::OnTick(float)
{
    // The tick's delta is ignored: the time comes from the session, so the HUD keeps no clock of
    // its own that could drift from it.
    UpdateWaveTimer();
}

void HudPresenter::OnMineralChanged(const std::int32_t& previous, const std::int32_t& current)
{
    View().SetMineral(current);
    // Only a rise is announced: 50 to 58 shows a gain of 8, while spending from 58 to 40 just
    // changes the number.
    if (current > previous)
        View().ShowResourceGain(ResourceIconType::Mineral, current - previous);
}

void HudPresenter::OnGasChanged(const std::int32_t& previous, const std::int32_t& current)
{
    View().SetGas(current);
    if (current > previous)
        View().ShowResourceGain(ResourceIconType::Gas, current - previous);
}

void HudPresenter::OnBossSpawned(const BossSpawnedMessage& message)
{
    // Detaching first lets a new boss replace the old one, and means the early returns below leave
    // the bar hidden with no observer behind.
    DetachBoss();
    if (!_enemySpawner)
        return;
    auto enemy = _enemySpawner->TryGetEnemy(message.InstanceId);
    if (!enemy || !enemy->Model())
        return;
    // The shared pointer keeps the model alive until DetachBoss has taken the observer off it.
    _bossModel = enemy->Model();
    _bossInstanceId = message.InstanceId;
    View().SetBossHealthVisible(true);
    _bossModel->CurrentHp.Observe({this, &HudPresenter::OnBossHpChanged});
    // Fills the bar with the current health at once, without waiting for the first hit.
    View().SetBossHealth(_bossModel->CurrentHp.Value(), _bossModel->MaxHp);
}

void HudPresenter::OnBossHpChanged(const std::int64_t&, const std::int64_t& current)
{
    if (_bossModel)
        View().SetBossHealth(current, _bossModel->MaxHp);
}

void HudPresenter::OnEnemyDied(const EnemyDiedMessage& message)
{
    // The id is compared so that the death of an earlier boss does not hide the bar of the one now
    // shown.
    if (message.IsBoss && message.InstanceId == _bossInstanceId)
        DetachBoss();
}

void HudPresenter::DetachBoss()
{
    // Also runs when no boss is attached, on close and before each new boss, hence the test.
    if (_bossModel)
        _bossModel->CurrentHp.StopObserving({this, &HudPresenter::OnBossHpChanged});
    _bossModel.reset();
    _bossInstanceId = 0;
    View().SetBossHealthVisible(false);
}

void HudPresenter::OnOverdriveFeverChanged(const OverdriveFeverChangedMessage& message)
{
    View().SetOverdriveFeverActive(message.Active);
}

void HudPresenter::OnUnitSpawnRadio(const UnitSpawnRadioMessage&)
{
    if (_unitSpawnRadioObject)
        UiAnimationUtility::RetriggerOnEnableEffect(_unitSpawnRadioObject);
}

void HudPresenter::OnSpeedStepChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetSpeedStep(current);
}

void HudPresenter::OnPauseClicked()
{
    // The opening is not awaited, so the click handler returns straight away.
    _uiService->OpenUiAsync<PauseSettingsPresenter>();
}

void HudPresenter::OnSpeedClicked()
{
    // A highest step above 0 means there is another speed to change to; at 0 the tap opens the
    // membership offer instead. The view is not touched here, since a changed step comes back
    // through OnSpeedStepChanged.
    if (_gameTime->MaxAllowedStepIndex() > 0)
        _gameTime->CycleSpeed();
    else
        MembershipOffer::OpenMembershipPopupPausedAsync(_gameTime, _uiService, this);
}

void HudPresenter::OnActionBarExpandChanged(bool expanded)
{
    if (!_actionBarPresenter)
        return;
    // A collapsed bar gives 0, which puts the combat log, the wave box and the weapon HUD back at
    // no offset. Expanded, the three get the same height.
    const float height = expanded ? _actionBarPresenter->ExpandedPanelHeight() : 0.0f;
    if (_combatLogView)
        _combatLogView->SetPanelOffset(height);
    View().SetWaveBoxPanelOffset(height);
    if (_ancientWeaponHudPresenter)
        _ancientWeaponHudPresenter->SetPanelOffset(height);
}

} // namespace Quellmark::Ui
