#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/PresenterBindings.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/lobby/ILobbyTabPresenter.h"
#include "game/ui/lobby/main/MainTabView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {
class IAdSpeedBoostService;
class IStaminaService;
enum class Language : std::int32_t;
struct LaunchingEventClaimedMessage;
struct SelectedStageChangedMessage;
struct StageHighestWaveChangedMessage;
struct StageUnlockCinematicRequestedMessage;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IGameStatechart;
class ITutorialGuardService;
class ITutorialSignalService;
} // namespace Quellmark::Contracts

namespace Quellmark::Ui {

// The lobby's default tab and the start of every run: its battle button spends the stamina cost and
// asks the game flow to start a game. Around it the selected stage's best wave and its milestone
// track, the dungeon gate (locked with the level that opens it, following the profile's level), the ad
// speed boost's offer with its countdown, and the launching event's button while a reward of the event
// is left to claim.
class MainTabPresenter final : public Tavrik::UiService::ViewPart<MainTabView>, public Contracts::ILobbyTabPresenter
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<MainTabPresenter> Declared{"Quellmark.Ui", "MainTabPresenter"};

    void Initialize() override;
    void Cleanup() override;
    // The milestone track's warm-up; completed without a track.
    Engine::Task<> WarmupAsync();
    // Brings the track back to the player's progress.
    void AlignMilestoneScroll();

private:
    void OnBattleClicked();
    void OnSkillGachaClicked();
    void OnStageSelectClicked();
    void OnDungeonClicked();
    std::int32_t AccountLevel();
    void RefreshDungeonLock();
    std::string UnlockLevelText(std::string_view key) const;
    void OnAccountLevelChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnAdSpeedBoostClicked();
    void OnAdSpeedBoostRemainingChanged(const float& previous, const float& current);
    void RefreshHighestWave();
    void OnLanguageChanged(const Language& previous, const Language& current);
    void OnHighestWaveChanged(const StageHighestWaveChangedMessage& message);
    void OnSelectedStageChanged(const SelectedStageChangedMessage& message);
    void RefreshLaunchingEventButton();
    void OnLaunchingEventClaimed(const LaunchingEventClaimedMessage& message);
    void OnStageUnlockCinematicRequested(const StageUnlockCinematicRequestedMessage& message);

    Tavrik::UiService::PresenterBindings _bindings;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<IStaminaService> _staminaService;
    std::shared_ptr<Contracts::IStageService> _stageService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<IAdSpeedBoostService> _adSpeedBoostService;
    // Looked up without failing; none counts as every level open.
    std::shared_ptr<IUserProfileModel> _userProfile;
    Contracts::IGameStatechart* _gameStatechart = nullptr;
    Contracts::ITutorialGuardService* _guardService = nullptr;
    Contracts::ITutorialSignalService* _signalService = nullptr;
    bool _initialized = false;
};

} // namespace Quellmark::Ui
