#include "game/modes/ark/ui/battle/ArkHudPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/battle/ui/PlayerHealthBarView.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/battle/IEnemyLookup.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/ark/ui/battle/ArkTempCardPopupController.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/ui/kit/battle/CombatLogController.h"
#include "game/ui/kit/battle/CombatLogView.h"
#include "game/ui/kit/battle/MembershipOffer.h"
#include "game/ui/kit/battle/PauseSettingsPresenter.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkHudPresenter> registrar;
} // namespace

void ArkHudPresenter::DescribeReferences(Engine::ReferenceList<ArkHudPresenter>& list)
{
    list.Optional("bunkerHealthBar", &ArkHudPresenter::_bunkerHealthBar);
    list.Optional("combatLogView", &ArkHudPresenter::_combatLogView);
}

ArkHudPresenter::ArkHudPresenter() = default;

ArkHudPresenter::ArkHudPresenter(const ArkHudPresenter& other)
    : ViewPresenter(other)
    , _bunkerHealthBar(other._bunkerHealthBar)
    , _combatLogView(other._combatLogView)
{}

ArkHudPresenter::~ArkHudPresenter() = default;

void ArkHudPresenter::RemapReferences(const Engine::CloneMap& map)
{
    ViewPresenter::RemapReferences(map);
    Engine::RemapListedReferences(*this, map);
}

float ArkHudPresenter::BottomPanelSafeAreaOffsetY() const
{
    // Asked from outside the screen, also before its view is there.
    const auto view = Owner().GetComponent<ArkHudView>();
    return view ? view->GetBottomPanelSafeAreaOffsetY() : 0.0f;
}

void ArkHudPresenter::OnOpened()
{
    _gameSession = MainInstaller::Resolve<IGameSessionModel>();
    _tickService = MainInstaller::Resolve<Tavrik::Services::ITickService>();
    _gameTimeService = MainInstaller::Resolve<IGameTimeService>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _configsProvider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    _enemySpawnerService = MainInstaller::Resolve<Contracts::IEnemyLookup>();
    _sessionState = MainInstaller::ResolveOrNull<Contracts::IArkSessionState>();
    _uiService = MainInstaller::Resolve<Tavrik::UiService::IUiService>();

    BindBunkerHealthBar();
    Observe(_gameTimeService->SpeedStepIndex(), {this, &ArkHudPresenter::OnSpeedStepChanged});
    Subscribe<BossSpawnedMessage>(_messageBroker, {this, &ArkHudPresenter::OnBossSpawned});
    Subscribe<EnemyDiedMessage>(_messageBroker, {this, &ArkHudPresenter::OnEnemyDied});
    View().SetPauseListener({this, &ArkHudPresenter::OnPauseClicked});
    View().SetSpeedListener({this, &ArkHudPresenter::OnSpeedClicked});
    UnbindViewOnClose(&ArkHudView::RemoveTimeControlListeners);
    View().SetTimeControlButtonsVisible(true);
    OnUpdate(_tickService, {this, &ArkHudPresenter::OnTick});
    UpdateHud();
    InitializeControllers();
}

void ArkHudPresenter::BindBunkerHealthBar()
{
    if (!_bunkerHealthBar)
        return;
    _bunkerHealthBar->Bind(&_gameSession->Player());
    _bunkerHealthBar->SetVisible(true);
    AddBinding([bar = _bunkerHealthBar] {
        if (auto* view = bar.TryGet())
            view->Unbind();
    });
}

void ArkHudPresenter::UpdateHud()
{
    View().SetStage(ResolveStageNumber());
    View().SetTimeLimit(GetRemainingTime());
    View().SetSpeedStep(_gameTimeService->SpeedStepIndex().Value());
    View().SetBossHealthVisible(false);
}

void ArkHudPresenter::InitializeControllers()
{
    _tempCardPopupController = std::make_unique<ArkTempCardPopupController>(_messageBroker, _uiService);
    if (!_combatLogView || !_sessionState)
        return;
    _combatLogController = std::make_unique<CombatLogController>(
        *_messageBroker, MainInstaller::ResolveOrNull<Contracts::IRelicService>().get(),
        *MainInstaller::Resolve<ILocalizationService>(), *_configsProvider, _combatLogView);
}

// Closing: the bindings of the open have ended by now; what is left is the controllers, the boss and
// the links.
void ArkHudPresenter::OnClosed()
{
    CleanupControllers();
    DetachBoss();
    _messageBroker.reset();
    _enemySpawnerService.reset();
    _sessionState.reset();
}

void ArkHudPresenter::CleanupControllers()
{
    if (_combatLogController)
        _combatLogController->Dispose();
    _combatLogController.reset();
    if (_tempCardPopupController)
        _tempCardPopupController->Dispose();
    _tempCardPopupController.reset();
}

std::int32_t ArkHudPresenter::ResolveStageNumber() const
{
    if (!_sessionState || _sessionState->CurrentStage() <= 0)
        return 0;
    return Contracts::ArkStageNumbers::ToStageNumber(_sessionState->CurrentStage());
}

float ArkHudPresenter::GetRemainingTime() const
{
    const auto& wave = _gameSession->Wave();
    if (wave.WaveDurationSeconds <= 0)
        return 0;
    return std::max(0.0f, wave.WaveDurationSeconds - wave.WaveElapsedSeconds);
}

void ArkHudPresenter::OnTick(float)
{
    View().SetTimeLimit(GetRemainingTime());
}

void ArkHudPresenter::OnSpeedStepChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetSpeedStep(current);
}

// A later boss takes the bar over from the one shown.
void ArkHudPresenter::OnBossSpawned(const BossSpawnedMessage& message)
{
    DetachBoss();
    auto boss = _enemySpawnerService ? _enemySpawnerService->FindEnemyModel(message.InstanceId) : nullptr;
    if (!boss)
        return;
    _bossModel = std::move(boss);
    _bossInstanceId = message.InstanceId;
    View().SetBossHealthVisible(true);
    _bossModel->CurrentHp.Observe({this, &ArkHudPresenter::OnBossHpChanged});
    View().SetBossHealth(_bossModel->CurrentHp.Value(), _bossModel->MaxHp);
}

void ArkHudPresenter::OnBossHpChanged(const std::int64_t&, const std::int64_t& current)
{
    if (_bossModel)
        View().SetBossHealth(current, _bossModel->MaxHp);
}

// Only the tracked boss's death, told as a boss's, takes the bar away.
void ArkHudPresenter::OnEnemyDied(const EnemyDiedMessage& message)
{
    if (message.IsBoss && message.InstanceId == _bossInstanceId)
        DetachBoss();
}

void ArkHudPresenter::DetachBoss()
{
    if (_bossModel)
        _bossModel->CurrentHp.StopObserving({this, &ArkHudPresenter::OnBossHpChanged});
    _bossModel.reset();
    _bossInstanceId = 0;
    View().SetBossHealthVisible(false);
}

void ArkHudPresenter::OnPauseClicked()
{
    _uiService->OpenUiAsync<PauseSettingsPresenter>();
}

void ArkHudPresenter::OnSpeedClicked()
{
    if (_gameTimeService->MaxAllowedStepIndex() > 0)
        _gameTimeService->CycleSpeed();
    else
        MembershipOffer::OpenMembershipPopupPausedAsync(_gameTimeService, _uiService, this);
}

} // namespace Quellmark::Ui
