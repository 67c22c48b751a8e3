/*
 * Drives the lobby's main tab by tying its view to the game's services. Initialize resolves the
 * services, registers the clicks, observed values and broker messages with the bindings, and
 * pushes a first state into the view. From then on control comes in through the handlers, which
 * open a popup, call a service or run one of the Refresh methods. Those read the current state
 * from the services again instead of trusting what a message carries, so they can be repeated at
 * will. Cleanup ends the bindings, and with them the handlers.
 */
#include "game/ui/lobby/main/MainTabPresenter.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/DungeonUnlockGate.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/IStaminaService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/TutorialActionKeys.h"
#include "game/contracts/events/ILaunchingEventService.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/UserProfileModel.h"
#include "game/meta/skills/gacha/ui/SkillGachaPopupPresenter.h"
#include "game/meta/speedboost/IAdSpeedBoostService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/TimeFormatUtil.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/lobby/dungeon/DungeonSelectPopupPresenter.h"
#include "game/ui/lobby/main/MainTabView.h"
#include "game/ui/lobby/milestones/WaveMilestoneSectionPresenter.h"
#include "game/ui/lobby/stages/StageSelectPopupPresenter.h"
#include "game/ui/lobby/stages/StageUnlockPopupPresenter.h"
#include "game/ui/lobby/stamina/StaminaDetailPopupPresenter.h"

#include <array>
#include <limits>

namespace Quellmark::Ui {

namespace {

// Exists for its constructor's effect: the registration runs during static initialization, and
// nothing else here refers to the object.
const Tavrik::UiService::PartRegistrar<MainTabPresenter> registrar{"MainTabPresenter"};

} // namespace

using Tavrik::Services::MainInstaller;

namespace {

constexpr std::string_view BattleActionKey = "lobby.battle";
constexpr std::string_view GameStartedSignal = "Tutorial.Game.Started";
constexpr std::string_view AdSpriteTag = "<sprite name=\"icon_ads\">";
// The modes' paths extend the gate's own path, so the shorter one can stand for both modes at
// once.
constexpr std::string_view DungeonRedDotPath = "Root/Lobby/Dungeon";
constexpr std::string_view HordeRedDotPath = "Root/Lobby/Dungeon/Horde";
constexpr std::string_view ArkRedDotPath = "Root/Lobby/Dungeon/Ark";
constexpr float UnlockToastSeconds = 1.0f;

// Folds the two ways of finding nothing, no entry and an entry holding a null pointer, into one
// nullptr, so callers test once. The result owns nothing: it is good only while something else
// keeps the service alive.
template <typename T>
T* TryResolveRaw()
{
    auto found = MainInstaller::TryResolve<T>();
    return found && *found ? found->get() : nullptr;
}

} // namespace

// The order matters: the localization has to be there before RefreshDungeonLock builds its level
// text, and the stage service before RefreshHighestWave. Buttons that the layout may leave out are
// tested before they are bound.
void MainTabPresenter::Initialize()
{
    _localization = MainInstaller::Resolve<ILocalizationService>();
    _staminaService = MainInstaller::Resolve<IStaminaService>();
    _stageService = MainInstaller::Resolve<Contracts::IStageService>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    // These three may be absent and stay null, so each use tests them first. Without the guard no
    // action is held back, and without the signal service nothing is published.
    _gameStatechart = TryResolveRaw<Contracts::IGameStatechart>();
    _guardService = TryResolveRaw<Contracts::ITutorialGuardService>();
    _signalService = TryResolveRaw<Contracts::ITutorialSignalService>();

    _bindings.Bind(View().BattleButton(), {this, &MainTabPresenter::OnBattleClicked});
    _bindings.Bind(View().StageSelectButton(), {this, &MainTabPresenter::OnStageSelectClicked});
    if (View().SkillGachaButton())
        _bindings.Bind(View().SkillGachaButton(), {this, &MainTabPresenter::OnSkillGachaClicked});
    if (View().DungeonButton())
    {
        _userProfile = MainInstaller::ResolveOrNull<IUserProfileModel>();
        // Pushes the first lock state by hand, because the level is observed only when a profile
        // was found.
        RefreshDungeonLock();
        if (_userProfile)
            _bindings.Observe(_userProfile->Level(), {this, &MainTabPresenter::OnAccountLevelChanged});
        _bindings.Bind(View().DungeonButton(), {this, &MainTabPresenter::OnDungeonClicked});
    }
    _adSpeedBoostService = MainInstaller::ResolveOrNull<IAdSpeedBoostService>();
    if (View().AdSpeedBoostButton())
    {
        // Offered or not is decided once, as the tab opens.
        View().SetAdSpeedBoostVisible(_adSpeedBoostService && _adSpeedBoostService->IsOfferable());
        _bindings.Bind(View().AdSpeedBoostButton(), {this, &MainTabPresenter::OnAdSpeedBoostClicked});
        if (_adSpeedBoostService)
        {
            _bindings.Observe(_adSpeedBoostService->RemainingSeconds(),
                              {this, &MainTabPresenter::OnAdSpeedBoostRemainingChanged});
            // Seeds the label with the value as it stands, so a boost already running shows its
            // countdown as the tab opens. The 0.0f fills the place of the previous value, which
            // the handler ignores.
            OnAdSpeedBoostRemainingChanged(0.0f, _adSpeedBoostService->RemainingSeconds().Value());
        }
    }
    // Without a stamina config the cost label keeps the text it already has.
    if (auto stamina =
            MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>()->TryGetConfig<StaminaConfig>())
        View().SetBattleCost(stamina->BattleCost);
    if (View().MilestoneSection())
        View().MilestoneSection()->Initialize();
    RefreshHighestWave();
    _bindings.Observe(_localization->CurrentLanguage(), {this, &MainTabPresenter::OnLanguageChanged});
    _bindings.Subscribe<StageHighestWaveChangedMessage>(_messageBroker,
                                                        {this, &MainTabPresenter::OnHighestWaveChanged});
    _bindings.Subscribe<SelectedStageChangedMessage>(_messageBroker, {this, &MainTabPresenter::OnSelectedStageChanged});
    _bindings.Subscribe<StageUnlockCinematicRequestedMessage>(
        _messageBroker, {this, &MainTabPresenter::OnStageUnlockCinematicRequested});
    RefreshLaunchingEventButton();
    _bindings.Subscribe<LaunchingEventClaimedMessage>(_messageBroker,
                                                      {this, &MainTabPresenter::OnLaunchingEventClaimed});
    _initialized = true;
}

// Without the event's service there is no event to show.
void MainTabPresenter::RefreshLaunchingEventButton()
{
    auto* events = TryResolveRaw<Contracts::ILaunchingEventService>();
    View().SetLaunchingEventVisible(events && !events->IsAllClaimed());
}

// The message only says that something was claimed. The service is asked again, so the button
// stays until the last reward is gone, not just the first.
void MainTabPresenter::OnLaunchingEventClaimed(const LaunchingEventClaimedMessage&)
{
    RefreshLaunchingEventButton();
}

// One call releases the clicks, observations and subscriptions gathered in Initialize. A handler
// added there has to go through the same bindings, or it would outlive this. The flag turns a
// second Cleanup into a no-op.
void MainTabPresenter::Cleanup()
{
    if (!_initialized)
        return;
    _initialized = false;
    _bindings.End();
}

Engine::Task<> MainTabPresenter::WarmupAsync()
{
    if (View().MilestoneSection())
        co_await View().MilestoneSection()->WarmupAsync();
}

void MainTabPresenter::AlignMilestoneScroll()
{
    if (View().MilestoneSection())
        View().MilestoneSection()->AlignToCurrentProgress();
}

// The guard is asked before the stamina is touched, so an action the tutorial refuses costs
// nothing. Only a successful spend gets as far as the signal and the trigger that requests the
// game.
void MainTabPresenter::OnBattleClicked()
{
    if (_guardService && !_guardService->TryEnterAction(BattleActionKey))
        return;
    if (!_staminaService->TrySpendForBattle())
    {
        // Nothing was spent: the refills are offered instead.
        if (auto ui = MainInstaller::TryResolve<Tavrik::UiService::IUiService>(); ui && *ui)
            (*ui)->OpenUiAsync<StaminaDetailPopupPresenter>();
        return;
    }
    if (_signalService)
        _signalService->Publish(GameStartedSignal);
    if (_gameStatechart)
        _gameStatechart->Trigger(Contracts::GameEvents::GameStartRequested);
}

void MainTabPresenter::OnSkillGachaClicked()
{
    if (_guardService && !_guardService->TryEnterAction(Contracts::TutorialActionKeys::SkillGachaOpen))
        return;
    if (auto ui = MainInstaller::TryResolve<Tavrik::UiService::IUiService>(); ui && *ui)
        (*ui)->OpenUiAsync<SkillGachaPopupPresenter>();
}

void MainTabPresenter::OnStageSelectClicked()
{
    if (auto ui = MainInstaller::TryResolve<Tavrik::UiService::IUiService>(); ui && *ui)
        (*ui)->OpenUiAsync<StageSelectPopupPresenter>();
}

// Without a profile there is no level to hold anything back: everything counts as open.
std::int32_t MainTabPresenter::AccountLevel()
{
    // Looks again when Initialize found no profile. The fallback is the largest 32-bit value,
    // 2147483647, so that no unlock level lies above it.
    if (!_userProfile)
        _userProfile = MainInstaller::ResolveOrNull<IUserProfileModel>();
    return _userProfile ? _userProfile->Level().Value() : std::numeric_limits<std::int32_t>::max();
}

// Below both modes' levels the gate shows its lock and the lower level; its badge follows the modes
// that are open.
void MainTabPresenter::RefreshDungeonLock()
{
    using Contracts::DungeonUnlockGate;
    const auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    const auto level = AccountLevel();
    const bool horde = DungeonUnlockGate::IsHordeUnlocked(configs.get(), level);
    const bool ark = DungeonUnlockGate::IsArkUnlocked(configs.get(), level);
    // Suppose horde opens at level 5 and ark at 8. Level 3 locks the gate and shows 5; level 6
    // opens it with the badge on horde's node; level 8 moves the badge to the shared node.
    const bool locked = !horde && !ark;
    View().SetDungeonLocked(locked, locked ? UnlockLevelText(LocalizationKeys::UiSlotUnlockLevelFormat) : "");
    // When neither mode is open the path is empty, so a locked gate's badge follows no node.
    View().SetDungeonRedDotPath(std::string(horde && ark ? DungeonRedDotPath
                                            : horde      ? HordeRedDotPath
                                            : ark        ? ArkRedDotPath
                                                         : std::string_view()));
}

// The key picks the wording, so the lock's label and the toast share one source for the number and
// can't name different levels.
std::string MainTabPresenter::UnlockLevelText(std::string_view key) const
{
    const auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    const std::array level{Engine::FormatArg(Contracts::DungeonUnlockGate::GetMinUnlockLevel(configs.get()))};
    return _localization->Get(key, level);
}

// Both arguments go unused, since RefreshDungeonLock reads the level itself through AccountLevel.
void MainTabPresenter::OnAccountLevelChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshDungeonLock();
}

// The gate is checked at the tap, not read back from the view. A locked button still takes the tap
// and answers with a toast naming the level needed.
void MainTabPresenter::OnDungeonClicked()
{
    const auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    if (Contracts::DungeonUnlockGate::IsAnyUnlocked(configs.get(), AccountLevel()))
    {
        if (auto ui = MainInstaller::TryResolve<Tavrik::UiService::IUiService>(); ui && *ui)
            (*ui)->OpenUiAsync<DungeonSelectPopupPresenter>();
        return;
    }
    if (auto* toasts = TryResolveRaw<Contracts::IToastService>())
        toasts->Show(UnlockLevelText(LocalizationKeys::ToastSlotUnlockLevelFormat), UnlockToastSeconds);
}

void MainTabPresenter::OnAdSpeedBoostClicked()
{
    if (!_adSpeedBoostService)
        return;
    // Used up today: the service answers with its own message.
    if (!_adSpeedBoostService->CanActivateToday())
    {
        _adSpeedBoostService->TryWatchAdAndActivateAsync();
        return;
    }
    // An activation still left today is confirmed first, so the ad starts from the popup's button
    // and not from this tap.
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return;
    // The count is read once, as the popup is built; the open popup keeps that number.
    const std::array remaining{Engine::FormatArg(_adSpeedBoostService->RemainingCountToday())};
    // The confirm lambda holds its own shared pointer to the boost service, so it reads none of
    // the presenter's fields when it runs. The button's text is the ad icon, a line break and the
    // activations left today.
    ui->OpenUiAsync<CommonMessagePopupPresenter>(CommonMessagePopupData{
        .Title = _localization->Get(LocalizationKeys::UiAdSpeedBoostTitle),
        .Message = _localization->Get(LocalizationKeys::UiAdSpeedBoostContent),
        .ConfirmText = std::string(AdSpriteTag) + "<br>" +
                       _localization->Get(LocalizationKeys::UiAdSpeedBoostRemainingFormat, remaining),
        .CancelText = _localization->Get(LocalizationKeys::CommonCancel),
        .ShowCancel = true,
        .CloseOnBackground = true,
        .OnConfirm = {this, [boost = _adSpeedBoostService] { boost->TryWatchAdAndActivateAsync(); }},
        .OnCancel = {},
    });
}

// At zero or below the text is empty, which makes the view hide the countdown.
void MainTabPresenter::OnAdSpeedBoostRemainingChanged(const float&, const float& current)
{
    View().SetAdSpeedBoostTimer(current > 0.0f ? TimeFormatUtil::ToMinutesSeconds(current) : std::string());
}

void MainTabPresenter::OnStageUnlockCinematicRequested(const StageUnlockCinematicRequestedMessage& message)
{
    // The popup aims at this button, so without one on screen there is no target and the cinematic
    // is skipped.
    const auto& button = View().StageSelectButton();
    if (!button || !button->Owner().IsActiveInHierarchy())
        return;
    auto ui = MainInstaller::TryResolve<Tavrik::UiService::IUiService>();
    auto* uiSystem = Engine::Ui::UiSystem::TryCurrent();
    if (!ui || !*ui || !uiSystem)
        return;
    // The lobby's canvas lies over the screen: its corners turn into pixels through the frame alone.
    const auto corners = button->Owner().GetComponent<Engine::Ui::RectTransform>()->WorldCorners();
    // Two opposite corners are enough for centre and size. With (100, 200) and (300, 260) the
    // centre is (200, 230) and the size (200, 60). This takes the button to be unrotated.
    const Engine::Vector2 bottomLeft = uiSystem->Frame().CanvasToScreen({corners[0].X, corners[0].Y});
    const Engine::Vector2 topRight = uiSystem->Frame().CanvasToScreen({corners[2].X, corners[2].Y});
    (*ui)->OpenUiAsync<StageUnlockPopupPresenter>(StageUnlockPopupData{
        .UnlockedStageId = message.UnlockedStageId,
        .TargetScreenPosition = (bottomLeft + topRight) * 0.5f,
        .TargetScreenSize = topRight - bottomLeft,
    });
}

// Refills everything that hangs on the selected stage or the language, the battle caption
// included, which is why both events lead here.
void MainTabPresenter::RefreshHighestWave()
{
    View().SetHighestWave(_stageService->GetHighestWaveForSelected());
    auto stage = _stageService->TryGetStageConfig(_stageService->SelectedStageId());
    // A stage without a config clears the name, so the previous stage's name doesn't linger.
    View().SetStageName(stage ? _localization->Get(stage->DisplayNameKey) : std::string());
    View().SetBattleCaption(_localization->Get(LocalizationKeys::UiMainBattleStart));
}

// The view keeps finished strings, so a new language means fetching them again. Popup and toast
// texts need nothing here, as they are fetched when opened.
void MainTabPresenter::OnLanguageChanged(const Language&, const Language&)
{
    if (View().DungeonButton())
        RefreshDungeonLock();
    RefreshHighestWave();
}

void MainTabPresenter::OnHighestWaveChanged(const StageHighestWaveChangedMessage& message)
{
    // A new best on a stage that isn't selected must not overwrite the number shown. For the
    // selected one the wave comes straight from the message, and name and caption stay as they
    // are.
    if (message.StageId == _stageService->SelectedStageId())
        View().SetHighestWave(message.Wave);
}

void MainTabPresenter::OnSelectedStageChanged(const SelectedStageChangedMessage&)
{
    RefreshHighestWave();
}

} // namespace Quellmark::Ui
