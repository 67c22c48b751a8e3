#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/types/RewardItem.h"
#include "game/meta/luckyminion/ui/LuckyMinionEventView.h"
#include "game/meta/luckyminion/ui/LuckyMinionGuaranteedCycleView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {
class CurrencyIconView;
class ILuckyMinionEventService;
class IRandomBoxService;
class SpriteHandleScope;
struct LuckyMinionBoxGrant;
struct LuckyMinionGuaranteedGrant;
struct LuckyMinionRecordsUpdatedMessage;
struct LuckyMinionSpinResult;
struct LuckyMinionTicketChangedMessage;
} // namespace Quellmark
namespace Quellmark::Contracts {
class ISkinCatalogService;
}

namespace Quellmark::Ui {

// The Lucky Minion event screen. It holds no rules: the event service takes the tickets, draws, grants
// and counts at once when asked to spin, and the screen then walks the board to each drawn slot and shows
// one reward popup. The season's time left counts down each real second; the ticker shows the latest
// wins that the server keeps. The object survives a close, so the detail taps it binds once stay bound.
class LuckyMinionEventPresenter final : public Tavrik::UiService::ViewPresenter<LuckyMinionEventView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionEventPresenter> Declared{"Quellmark.Ui",
                                                                                           "LuckyMinionEventPresenter"};
    static constexpr std::int32_t RewardVfxDelayMs = 500;
    static constexpr std::int32_t MultiSpinIntervalMs = 300;

    // "00:00:00" at or below zero; the days' text from a whole day on.
    static std::string FormatRemainingTime(Engine::TimeSpan remaining, const ILocalizationService& localization);

    bool IsSpinning() const { return _isSpinning; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    template <typename Popup>
    void OpenPopup();
    void OnCloseClicked();
    void OnTutorialClicked();
    void OnProbabilityClicked();
    void OnShopClicked();
    void OnQuestClicked();
    void OnRecordClicked();
    void OnSelectedMinionBoxClicked();
    void OnSpinClicked();
    void OnMultiSpinClicked();
    void OnSkipToggleChanged(bool isOn);
    void OnProgressItemClicked(std::int32_t rewardId);
    void OnCurrencyBarClicked(StageRewardType type);
    void OnTicketChanged(const LuckyMinionTicketChangedMessage& message);
    void OnRecordsUpdated(const LuckyMinionRecordsUpdatedMessage& message);

    void SetUpBoard();
    void BuildProgressItems();
    void RefreshAll();
    void RefreshProgress();
    void RefreshGuaranteed();
    void BindDetail(CurrencyIconView* icon);
    void RefreshNoticeTicker();
    std::optional<std::string> TryResolveRewardName(const std::string& itemId) const;
    void StartCountdown();
    void StopCountdown();
    Engine::Task<> CountdownAsync(Engine::CancellationToken token);
    Engine::Task<> ScrollToTargetRewardDelayed();
    Engine::Task<> StartGuaranteedCycleAsync(std::int32_t boxId);
    Engine::Task<> SpinAsync(std::int32_t count);
    Engine::Task<> PlaySpinResultsAsync(std::vector<LuckyMinionSpinResult> results);
    void FinishSpin();
    void ShowSpinRewardPopup(const std::vector<LuckyMinionSpinResult>& results,
                             const LuckyMinionGuaranteedGrant& guaranteed);
    void ShowRewardPopup(const RewardAmounts& amounts, const std::vector<RewardItem>& boxItems);
    static std::vector<RewardItem> BuildBoxItems(const std::vector<LuckyMinionBoxGrant>& boxGrants);
    void CancelAnimation();

    ILuckyMinionEventService* _service = nullptr;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    const ILocalizationService* _localization = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    const IRandomBoxService* _randomBoxService = nullptr;
    IWalletModel* _wallet = nullptr;
    // Without it the cycle shows no skin's figure.
    const Contracts::ISkinCatalogService* _skinCatalog = nullptr;

    std::unique_ptr<Engine::CancellationSource> _countdownCts;
    std::unique_ptr<Engine::CancellationSource> _animationCts;
    // Between OnOpened and OnClosed; the object stays active through its close transition.
    bool _isShown = false;
    bool _isSpinning = false;
    bool _skipRequested = false;
    bool _slotTooltipsBound = false;
    bool _guaranteedIconBound = false;
    std::set<std::uint64_t> _boundProgressIcons;
    std::shared_ptr<SpriteHandleScope> _cycleSprites;
    std::vector<LuckyMinionGuaranteedCycleView::CycleItem> _cycleItems;
    std::int32_t _loadedCycleBoxId = 0;
    bool _isCycleLoading = false;
};

} // namespace Quellmark::Ui
