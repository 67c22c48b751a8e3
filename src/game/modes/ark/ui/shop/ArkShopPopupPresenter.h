#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/ArkShopScreens.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/records/ArkResults.h"
#include "game/modes/ark/ui/shop/ArkShopPopupView.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {
class IArkWalletModel;
class PassPanelBinder;
struct RewardItem;
struct RewardPopupData;
namespace Contracts {
class IArkScheduleService;
class IPassService;
} // namespace Contracts
namespace Modes {
class IArkGachaService;
class IArkPackageService;
class IArkShopService;
struct ArkPackagePurchaseResult;
struct ArkShopPurchaseResult;
} // namespace Modes
} // namespace Quellmark

namespace Quellmark::Ui {

// The one screen that sells the Ark mode's goods, opened from the Ark lobby. It switches its Shop, Pass
// and Exchange tabs and binds each to its services the first time it shows after an opening, keeps the
// Ark currencies on show and the Ark season's time left on the Pass and Exchange tabs, and follows what
// the Shop tab reports: the rewards of a purchase, the pick of a draw (whose section waits for it to
// close), a gacha's rates, the module choice and the packages' info bubbles. The Pass tab is the pass
// feature's panel on the Ark pass; the Exchange tab is the event shop's panel of the Ark's items, which
// trades Ark cores for them, asks for the skin of a skin selection box and counts the season down.
// Every rule is the services'; they also tell the player why something failed.
class ArkShopPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<ArkShopPopupView, Contracts::ArkShopPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkShopPopupPresenter> Declared{"Quellmark.Ui",
                                                                                       "ArkShopPopupPresenter"};
    static constexpr std::string_view ShopDotPath = "Root/Lobby/Dungeon/Ark/Shop/ShopTab";
    static constexpr std::string_view PassDotPath = "Root/Lobby/Dungeon/Ark/Shop/Pass";
    static constexpr std::string_view ExchangeDotPath = "Root/Lobby/Dungeon/Ark/Shop/Exchange";
    static constexpr float ToastSeconds = 1.0f;
    static constexpr std::int32_t ArkPassId = 200;
    static constexpr float CountdownIntervalSeconds = 1.0f;
    static constexpr std::int32_t NothingRendered = std::numeric_limits<std::int32_t>::min();

    ArkShopPopupPresenter();
    // A copy starts without the bindings of an opening.
    ArkShopPopupPresenter(const ArkShopPopupPresenter& other);
    ~ArkShopPopupPresenter() override;

    // The rewards a purchase shows: each granted reward with an amount, then each granted module.
    static std::vector<RewardItem> BuildRewardItems(const std::vector<ArkGrantedReward>& rewards,
                                                    const std::vector<std::int32_t>& moduleIds);

    void ShowTab(Contracts::ArkShopPopupTab tab);
    bool IsShopTabAttached() const { return static_cast<bool>(_shopTab); }
    bool IsPassTabAttached() const { return _passBinder != nullptr; }
    bool IsExchangeTabAttached() const { return static_cast<bool>(_exchangeTab); }
    std::int32_t RenderedCountdownSeconds() const { return _renderedCountdownSeconds; }
    void UpdateCountdown(bool force);

protected:
    void OnInitialized() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void ResolveServices();
    void EnsureTabAttached(Contracts::ArkShopPopupTab tab);
    void RefreshTab(Contracts::ArkShopPopupTab tab);
    void AttachShopTab();
    void DetachShopTab();
    void OnTabClicked(int index);
    void OnCloseClicked();
    void OnShopPurchaseSucceeded(const Modes::ArkShopPurchaseResult& result);
    void OnPackagePurchaseSucceeded(const Modes::ArkPackagePurchaseResult& result);
    void OnLockedFeatureClicked();
    void OnGachaDrawSucceeded(std::int32_t gachaId);
    void OnGachaRateRequested(std::int32_t gachaId);
    void OnModuleSelectionRequested();
    void OnPackageInfoRequested(Engine::Handle<Engine::Ui::RectTransform> anchor, ArkPackageType type);
    void OnIapProductsUpdated();
    void AttachPassTab();
    void DetachPassTab();
    void AttachExchangeTab();
    void DetachExchangeTab();
    void StartCountdownLoop();
    void OnCountdownTick(float deltaTime);
    void ShowRewards(std::vector<RewardItem> items, bool wasExchanged);
    Engine::Task<> OpenRewardPopupAsync(RewardPopupData data);
    Engine::Task<> OpenGachaResultPopupAsync(std::int32_t gachaId);
    Engine::Task<> OpenGachaRatePopupAsync(std::int32_t gachaId);
    Engine::Task<> OpenModuleSelectionPopupAsync();
    void ShowToast(std::string_view key) const;
    std::string Text(std::string_view key) const;

    Modes::IArkShopService* _shopService = nullptr;
    Modes::IArkPackageService* _packageService = nullptr;
    Modes::IArkGachaService* _gachaService = nullptr;
    std::shared_ptr<Contracts::IIapService> _iapService;
    const ILocalizationService* _localization = nullptr;
    Contracts::IToastService* _toastService = nullptr;
    std::shared_ptr<IArkWalletModel> _arkWallet;
    std::shared_ptr<Contracts::IArkScheduleService> _scheduleService;
    std::shared_ptr<Contracts::IPassService> _passService;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<Tavrik::Services::ITimeService> _timeService;
    std::shared_ptr<Tavrik::Services::ITickService> _tickService;
    Engine::Handle<ArkShopTabPanelView> _shopTab;
    Engine::Handle<ArkPassTabPanelView> _passTab;
    std::unique_ptr<PassPanelBinder> _passBinder;
    Engine::Handle<EventShopPanel> _exchangeTab;
    std::int32_t _renderedCountdownSeconds = NothingRendered;
};

} // namespace Quellmark::Ui
