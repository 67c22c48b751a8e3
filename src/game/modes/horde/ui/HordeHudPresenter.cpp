#include "game/modes/horde/ui/HordeHudPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/battle/IEnemyLookup.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/modes/horde/ui/HordeUpgradeButtonView.h"
#include "game/modes/horde/ui/HordeUpgradeDetailPopupPresenter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/ui/kit/battle/CombatLogController.h"
#include "game/ui/kit/battle/CombatLogView.h"
#include "game/ui/kit/battle/MembershipOffer.h"
#include "game/ui/kit/battle/PauseSettingsPresenter.h"

#include <algorithm>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<HordeHudPresenter> registrar;
} // namespace

const std::array<std::string_view, 6> HordeHudPresenter::UpgradeButtonNameKeys{
    LocalizationKeys::HordeHudUpgradeUnit,    LocalizationKeys::HordeHudUpgradeSpeed,
    LocalizationKeys::HordeHudUpgradeMana,    LocalizationKeys::HordeHudUpgradeCritical,
    LocalizationKeys::HordeHudUpgradeMineral, LocalizationKeys::HordeHudUpgradeGas};
const std::array<std::string_view, 6> HordeHudPresenter::UpgradeButtonDescriptionKeys{
    LocalizationKeys::HordeHudUpgradeUnitDesc,    LocalizationKeys::HordeHudUpgradeSpeedDesc,
    LocalizationKeys::HordeHudUpgradeManaDesc,    LocalizationKeys::HordeHudUpgradeCriticalDesc,
    LocalizationKeys::HordeHudUpgradeMineralDesc, LocalizationKeys::HordeHudUpgradeGasDesc};

void HordeHudPresenter::DescribeReferences(Engine::ReferenceList<HordeHudPresenter>& list)
{
    list.Optional("combatLogView", &HordeHudPresenter::_combatLogView);
}

HordeHudPresenter::HordeHudPresenter() = default;

HordeHudPresenter::HordeHudPresenter(const HordeHudPresenter& other)
    : ViewPresenter(other)
    , _combatLogView(other._combatLogView)
{}

HordeHudPresenter::~HordeHudPresenter() = default;

void HordeHudPresenter::RemapReferences(const Engine::CloneMap& map)
{
    ViewPresenter::RemapReferences(map);
    Engine::RemapListedReferences(*this, map);
}

float HordeHudPresenter::BottomPanelSafeAreaOffsetY() const
{
    // Asked from outside the screen, also before its view is there.
    const auto view = Owner().GetComponent<HordeHudView>();
    return view ? view->GetBottomPanelSafeAreaOffsetY() : 0.0f;
}

void HordeHudPresenter::OnOpened()
{
    _gameSession = MainInstaller::Resolve<IGameSessionModel>();
    _tickService = MainInstaller::Resolve<Tavrik::Services::ITickService>();
    _gameTimeService = MainInstaller::Resolve<IGameTimeService>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _localizationService = MainInstaller::Resolve<ILocalizationService>();
    _configsProvider = MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>();
    _enemySpawnerService = MainInstaller::Resolve<Contracts::IEnemyLookup>();
    _upgradeService = MainInstaller::ResolveOrNull<Contracts::IHordeUpgradeService>();
    _uiService = MainInstaller::Resolve<Tavrik::UiService::IUiService>();

    // The Horde run names no cards, so the log is given no Ark session.
    if (_combatLogView)
        _combatLogController = std::make_unique<CombatLogController>(
            *_messageBroker, MainInstaller::ResolveOrNull<Contracts::IRelicService>().get(), *_localizationService,
            *_configsProvider, _combatLogView);

    Observe(_gameSession->Player().Mineral, {this, &HordeHudPresenter::OnMineralChanged});
    Observe(_gameSession->Player().Gas, {this, &HordeHudPresenter::OnGasChanged});
    Observe(_gameSession->Wave().CurrentWaveIndex, {this, &HordeHudPresenter::OnWaveChanged});
    Observe(_gameTimeService->SpeedStepIndex(), {this, &HordeHudPresenter::OnSpeedStepChanged});

    Subscribe<HordeUpgradePurchasedMessage>(_messageBroker, {this, &HordeHudPresenter::OnUpgradePurchased});
    Subscribe<BossSpawnedMessage>(_messageBroker, {this, &HordeHudPresenter::OnBossSpawned});
    Subscribe<EnemyDiedMessage>(_messageBroker, {this, &HordeHudPresenter::OnEnemyDied});

    View().SetPauseListener({this, &HordeHudPresenter::OnPauseClicked});
    View().SetSpeedListener({this, &HordeHudPresenter::OnSpeedClicked});
    UnbindViewOnClose(&HordeHudView::RemoveTimeControlListeners);
    View().SetTimeControlButtonsVisible(true);
    SetUpUpgradeButtons();
    OnUpdate(_tickService, {this, &HordeHudPresenter::OnTick});
    RefreshAll();
}

void HordeHudPresenter::SetUpUpgradeButtons()
{
    for (std::size_t i = 0; i < UpgradeButtonTypes.size(); ++i)
    {
        auto button = View().GetUpgradeButton(static_cast<std::int32_t>(i));
        if (!button)
            continue;
        button->SetName(_localizationService->Get(UpgradeButtonNameKeys[i]));
        button->SetClickListeners({this, [this, i] { OnUpgradeClicked(i); }},
                                  {this, [this, i] { OnDetailClicked(i); }});
        AddBinding([button] {
            if (auto* cell = button.TryGet())
                cell->RemoveClickListeners();
        });
    }
}

// Closing: the bindings of the open have ended by now; what is left is the boss, the log and the links.
void HordeHudPresenter::OnClosed()
{
    DetachBoss();
    if (_combatLogController)
        _combatLogController->Dispose();
    _combatLogController.reset();
    _gameSession.reset();
    _messageBroker.reset();
    _enemySpawnerService.reset();
    _upgradeService.reset();
}

void HordeHudPresenter::RefreshAll()
{
    const auto& player = _gameSession->Player();
    View().SetMineral(player.Mineral.Value());
    View().SetGas(player.Gas.Value());
    View().SetWave(_gameSession->Wave().CurrentWaveIndex.Value());
    UpdateWaveTimer();
    View().SetSpeedStep(_gameTimeService->SpeedStepIndex().Value());
    RefreshUpgradeButtons();
}

// Taps on a cell buy even when the price is not met: the upgrades then tell the player why not.
void HordeHudPresenter::RefreshUpgradeButtons()
{
    if (!_upgradeService || !_gameSession)
        return;
    const auto mineral = _gameSession->Player().Mineral.Value();
    const auto gas = _gameSession->Player().Gas.Value();
    for (std::size_t i = 0; i < UpgradeButtonTypes.size(); ++i)
    {
        auto button = View().GetUpgradeButton(static_cast<std::int32_t>(i));
        if (!button)
            continue;
        const auto type = UpgradeButtonTypes[i];
        button->SetLevel(_upgradeService->GetLevel(type), _upgradeService->GetMaxLevel(type));
        const auto next = _upgradeService->TryGetNextCost(type);
        if (next)
        {
            const auto held = next->Currency == UpgradeCurrencyType::Mineral ? mineral : gas;
            button->SetCost(next->Cost, next->Currency, held >= next->Cost);
        }
        else
            button->SetMaxLevel();
        button->SetInteractable(next.has_value());
    }
}

float HordeHudPresenter::GetRemainingWaveTime() const
{
    const auto& wave = _gameSession->Wave();
    if (wave.WaveDurationSeconds <= 0)
        return 0;
    return std::max(0.0f, wave.WaveDurationSeconds - wave.WaveElapsedSeconds);
}

void HordeHudPresenter::UpdateWaveTimer()
{
    View().SetWaveTimer(GetRemainingWaveTime(), _gameSession->Wave().AwaitingBossKill.Value());
}

void HordeHudPresenter::OnTick(float)
{
    UpdateWaveTimer();
}

void HordeHudPresenter::OnMineralChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetMineral(current);
    RefreshUpgradeButtons();
}

void HordeHudPresenter::OnGasChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetGas(current);
    RefreshUpgradeButtons();
}

void HordeHudPresenter::OnWaveChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetWave(current);
    UpdateWaveTimer();
}

void HordeHudPresenter::OnSpeedStepChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetSpeedStep(current);
}

void HordeHudPresenter::OnUpgradePurchased(const HordeUpgradePurchasedMessage& message)
{
    RefreshUpgradeButtons();
    for (std::size_t i = 0; i < UpgradeButtonTypes.size(); ++i)
        if (UpgradeButtonTypes[i] == message.Type)
            if (auto button = View().GetUpgradeButton(static_cast<std::int32_t>(i)))
                button->PlayUpgradeVfx();
}

// A later boss takes the bar over from the one shown.
void HordeHudPresenter::OnBossSpawned(const BossSpawnedMessage& message)
{
    DetachBoss();
    auto boss = _enemySpawnerService ? _enemySpawnerService->FindEnemyModel(message.InstanceId) : nullptr;
    if (!boss)
        return;
    _bossModel = std::move(boss);
    _bossInstanceId = message.InstanceId;
    View().SetBossHealthVisible(true);
    _bossModel->CurrentHp.Observe({this, &HordeHudPresenter::OnBossHpChanged});
    View().SetBossHealth(_bossModel->CurrentHp.Value(), _bossModel->MaxHp);
}

// The shown boss's death takes the bar away even when it comes without the boss flag, as a listed boss's
// may: its instance id is enough to know it.
void HordeHudPresenter::OnEnemyDied(const EnemyDiedMessage& message)
{
    if (message.InstanceId == _bossInstanceId && _bossInstanceId != 0)
        DetachBoss();
}

void HordeHudPresenter::OnBossHpChanged(const std::int64_t&, const std::int64_t& current)
{
    if (_bossModel)
        View().SetBossHealth(current, _bossModel->MaxHp);
}

void HordeHudPresenter::DetachBoss()
{
    if (_bossModel)
        _bossModel->CurrentHp.StopObserving({this, &HordeHudPresenter::OnBossHpChanged});
    _bossModel.reset();
    _bossInstanceId = 0;
    View().SetBossHealthVisible(false);
}

void HordeHudPresenter::OnUpgradeClicked(std::size_t index)
{
    if (_upgradeService)
        _upgradeService->TryUpgrade(UpgradeButtonTypes[index]);
}

void HordeHudPresenter::OnDetailClicked(std::size_t index)
{
    _uiService->OpenUiAsync<HordeUpgradeDetailPopupPresenter>(
        HordeUpgradeDetailPopupData{.Type = UpgradeButtonTypes[index],
                                    .NameKey = std::string(UpgradeButtonNameKeys[index]),
                                    .DescriptionKey = std::string(UpgradeButtonDescriptionKeys[index])});
}

void HordeHudPresenter::OnPauseClicked()
{
    _uiService->OpenUiAsync<PauseSettingsPresenter>();
}

void HordeHudPresenter::OnSpeedClicked()
{
    if (_gameTimeService->MaxAllowedStepIndex() > 0)
        _gameTimeService->CycleSpeed();
    else
        MembershipOffer::OpenMembershipPopupPausedAsync(_gameTimeService, _uiService, this);
}

} // namespace Quellmark::Ui
