#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/records/ArkResults.h"
#include "game/data/types/RewardItem.h"
#include "game/modes/ark/ui/lobby/ArkLobbyView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrik::UiService {
class IUiDataRecord;
}

namespace Quellmark {
class IRemoteConfigService;
struct ArkStageRewardConfig;
struct ArkStatUpgradedMessage;
namespace Contracts {
class IArkProgressService;
class IArkScheduleService;
class ITutorialDirectorService;
class ITutorialProgressService;
class ITutorialSignalService;
} // namespace Contracts
namespace Modes {
class IArkBanService;
class IArkGachaService;
class IArkPackageService;
class IArkPatrolService;
class IArkSeasonService;
class IArkUnitSlotService;
} // namespace Modes
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkIntroStage;
class ArkLobbyBattleStage;

// The Ark mode's home. Every opening enters the running season through the server and then shows one
// panel: the season's intro while the player has not fought in it (the door in plays the intro once a
// season), the previous season's result while its reward waits, or the lobby with the deck and the
// next stage, whose start leaves for the battle. After an Ark run the game opens it again and waits for
// its entry (SeasonEntryTask) before the screen fades in.
class ArkLobbyPresenter final : public Tavrik::UiService::ViewPresenter<ArkLobbyView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkLobbyPresenter> Declared{"Quellmark.Ui", "ArkLobbyPresenter"};
    static constexpr std::int32_t DeckSlotCount = 5;
    static constexpr std::int32_t NoSlot = -1;
    static constexpr double CountdownPollSeconds = 1.0;
    static constexpr std::string_view IntroAnimationTrigger = "Intro";
    static constexpr std::string_view LogTag = "[Ark]";
    static constexpr int LoadingHideDelayFrames = 2;
    static constexpr std::int32_t PendingGachaId = 1;
    static constexpr std::int32_t RankingUnlockClearStage = 30;
    static constexpr float ToastDuration = 1.0f;
    static constexpr std::string_view TutorialSequenceId = "TutorialC_Ark";
    static constexpr std::string_view TutorialClearedFlag = "TutorialC_Ark_Cleared";
    static constexpr std::string_view LobbyOpenedSignal = "Tutorial.Ark.Lobby.Opened";
    static constexpr std::string_view StageStartedSignal = "Tutorial.Ark.Stage.Started";
    // The intro animation's events: it shows the skip button, launches the rocket and ends itself.
    static constexpr std::string_view ShowSkipEvent = "ShowSkipButton";
    static constexpr std::string_view RocketLaunchEvent = "OnArkRocketLaunch";
    static constexpr std::string_view IntroEndEvent = "OnSkipButtonClicked";

    ArkLobbyPresenter();
    ~ArkLobbyPresenter() override;

    // Completes once this opening's entry has put a panel on screen, closed the lobby or failed, or at
    // the close; already complete before the first opening.
    Engine::Task<> SeasonEntryTask() const { return _seasonEntryCompletion.Task(); }

    void OnIntroEnterClicked();
    void OnIntroBackClicked();
    void OnClaimButtonClicked();
    void OnIntroSkipClicked();
    void OnSkipButtonClicked();
    void OnArkRocketLaunch();
    void OnStartClicked();
    void OnCloseClicked();
    void OnRuleClicked();
    void OnRewardListClicked();
    void OnIntroRankingClicked();
    void OnResultRankingClicked();
    void OnLobbyRankingClicked();
    void OnStageInfoClicked();
    void OnAttackPowerClicked();
    void OnShopClicked();
    void OnPatrolClicked();
    void DevOpenResultPanel();

    bool IsIntroCanEnter() const { return _introCanEnter; }
    bool IsClaiming() const { return _isClaiming; }
    const ArkLobbyBattleStage* BattleStage() const { return _battleStage.get(); }

    // What the intro shows of the season's stage rewards: the totals by kind in order of first
    // appearance, then the boxes; no Ark cores unless `withCores`.
    static std::vector<RewardItem> AccumulateStageRewards(const std::vector<ArkStageRewardConfig>& rows,
                                                          bool withCores);
    // A box of at least one, or a kind of at least one; nothing else.
    static void AppendRewardItem(std::vector<RewardItem>& items, StageRewardType type, std::int32_t amount,
                                 std::int32_t randomBoxId);

protected:
    void OnInitialized() override;
    void OnOpened() override;
    void OnClosed() override;
    void OnDestroy() override;

private:
    // Closes the lobby and lets it go once it has closed, for a stage started or an entry that failed:
    // its next open lies beyond a battle, or is a fresh try, and built it holds the stage's picture,
    // panels and scenes. The next open builds it afresh. Back keeps it built for an open at once.
    void Leave();
    void EnsureServicesResolved();
    void ResolveSeasonGroup();
    void HidePanels();
    void BindListeners();
    void StartStatListener();
    void StopStatListener();
    void OnStatUpgraded(const ArkStatUpgradedMessage& message);
    void SetMainLobbyCanvasVisible(bool visible);
    Engine::Task<> RunSeasonEntryAsync(std::uint64_t opening);
    Engine::Task<> RunSeasonEntryCoreAsync(std::uint64_t opening);
    Engine::Task<> OpenIntroPanelAsync(bool canEnter);
    Engine::Task<> OpenLobbyPanelAsync();
    Engine::Task<> OpenResultPanelAsync();
    Engine::Task<> HideLoadingAfterFramesAsync();
    void RefreshIntroPanel(bool canEnter);
    void RefreshResultPanel();
    void RefreshAll();
    void StartDeck();
    void StopDeck();
    void OnDeckEditModeChanged(bool editing);
    void RefreshRewardGauge();
    // The decorative battle plays the current stage's enemies while the lobby panel shows, and loads
    // again when the current stage changes.
    void RefreshBattleStage();
    void StopBattleStage();
    Engine::Task<> AcquireBattleStageAsync(std::uint64_t opening, std::int32_t stageConfigId);
    void ResetIntroAnimation();
    void PlayIntroOrOpenLobby();
    void StopIntroPresentation();
    void ReleaseIntroStage();
    void OnIntroAnimationEvent(std::string_view name);
    Engine::Task<> ClaimSeasonRewardAsync(std::uint64_t opening);
    Engine::Task<> ShowClaimedRewardsPopupAsync(ArkSeasonClaimResult claim);
    void OpenFrameDescription(std::int32_t frameId);
    void StartCountdown();
    void StopCountdown();
    Engine::Task<> CountdownLoopAsync(Engine::CancellationToken token);
    void RefreshCountdowns();
    void TryRestorePendingGacha();
    void TryStartArkTutorial();
    void PublishTutorialSignal(std::string_view signal);
    std::vector<RewardItem> BuildSeasonRewardPreview() const;
    // Opens a popup, waits for its close and refreshes the lobby if it is still open; the record may be
    // null for a popup opened with its defaults.
    Engine::Task<> OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey type,
                                            std::shared_ptr<const Tavrik::UiService::IUiDataRecord> data);
    void OpenNamedPopup(std::string_view presenterName, std::shared_ptr<const Tavrik::UiService::IUiDataRecord> data);
    std::string Localize(std::string_view key) const;
    void ShowToast(std::string_view key) const;
    bool IsAlive() const;

    // The services outlive the lobby, which the game keeps loaded; it must not keep them by holding them.
    Contracts::IArkProgressService* _progressService = nullptr;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    const ILocalizationService* _localization = nullptr;
    Contracts::IToastService* _toastService = nullptr;
    Modes::IArkSeasonService* _seasonService = nullptr;
    Contracts::IArkScheduleService* _scheduleService = nullptr;
    Modes::IArkBanService* _banService = nullptr;
    Modes::IArkPackageService* _packageService = nullptr;
    Modes::IArkGachaService* _gachaService = nullptr;
    Modes::IArkPatrolService* _patrolService = nullptr;
    bool _statSubscribed = false;
    Modes::IArkUnitSlotService* _slotService = nullptr;
    IRemoteConfigService* _remoteConfig = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    Contracts::ITutorialSignalService* _tutorialSignalService = nullptr;
    Contracts::ITutorialProgressService* _tutorialProgressService = nullptr;
    Contracts::ITutorialDirectorService* _tutorialDirectorService = nullptr;
    IAudioService* _audioService = nullptr;

    std::unique_ptr<ArkIntroStage> _introStage;
    std::unique_ptr<ArkLobbyBattleStage> _battleStage;
    std::optional<Engine::CancellationSource> _battleStageCts;
    // Done once the battle stage's load has ended, or when no load runs: the lobby's cover waits for it.
    Engine::CompletionSource<> _battleStageSettled;
    std::int32_t _battleStageId = 0;
    std::int32_t _rocketLoopHandle = 0;
    std::optional<ArkSeasonEnterResult> _lastEnterResult;
    Engine::CompletionSource<> _seasonEntryCompletion;
    std::optional<Engine::CancellationSource> _countdownCts;
    bool _introCanEnter = false;
    bool _isClaiming = false;
    bool _hasView = false;
    bool _animatorHeard = false;
    // Counts the openings, so that what an earlier opening awaited does not touch a later one.
    std::uint64_t _opening = 0;
};

} // namespace Quellmark::Ui
