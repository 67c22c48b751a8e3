#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IEventShopService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Quellmark {
class IRandomBoxService;
class WalletModel;
struct ArkCoreChangedMessage;
struct ArkSeasonStateChangedMessage;
struct EventShopProgressData;
namespace Contracts {
class IArkScheduleService;
class ICurrencyChargeNavigator;
class ISkinSelectionBoxService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Shop {

// Counts in the event shop's own record, per item id; a count leaves with its item's reset.
std::shared_ptr<Contracts::IEventShopPurchaseStore>
MakeDefaultEventShopPurchaseStore(Tavrik::Services::IDataService& dataService);
// Counts of the Ark items in the Ark record, a list per cycle, which only a new Ark season empties.
std::shared_ptr<Contracts::IEventShopPurchaseStore>
MakeArkEventShopPurchaseStore(Tavrik::Services::IDataService& dataService);

// The event shops' items, their limits per UTC day or month (the Ark's per Ark season), their costs in
// game currencies and their grants. Resets are checked whenever the shop is asked about time or bought
// from; nothing ticks on its own.
class EventShopService final : public Contracts::IEventShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<EventShopService> Declared{"Quellmark.Shop", "EventShopService"};
    static constexpr std::string_view LimitReachedToastKey = LocalizationKeys::ToastEventShopLimitReached;
    static constexpr std::string_view BoxOpenFailedToastKey = LocalizationKeys::ToastRandomBoxOpenFailed;
    static constexpr std::string_view ArkCoreShortToastKey = LocalizationKeys::ToastArkCoreInsufficient;
    static constexpr std::string_view PriceTypeUnsupportedToastKey = LocalizationKeys::ToastShopPriceTypeUnsupported;

    // The configs, the data service, the wallet and its commands and the time are required; a missing
    // default store is made over the data service, and every other part only skips what needs it.
    struct Dependencies
    {
        const Tavrik::DataExtensions::IConfigsProvider* Configs = nullptr;
        Tavrik::Services::Commands::ICommandService<WalletModel>* WalletCommands = nullptr;
        IRewardGranter* RewardGranter = nullptr;
        Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
        Tavrik::Services::IDataService* DataService = nullptr;
        Contracts::IToastService* ToastService = nullptr;
        const ILocalizationService* LocalizationService = nullptr;
        IWalletModel* Wallet = nullptr;
        const Tavrik::Services::ITimeService* TimeService = nullptr;
        Contracts::ISkinSelectionBoxService* SkinSelectionBoxes = nullptr;
        Contracts::ICurrencyChargeNavigator* ChargeNavigator = nullptr;
        std::shared_ptr<Contracts::IEventShopPurchaseStore> DefaultStore;
        std::shared_ptr<Contracts::IEventShopPurchaseStore> ArkStore;
        Contracts::IRedDotService* RedDotService = nullptr;
        const Contracts::IArkScheduleService* ArkSchedule = nullptr;
        // Whether the ended Ark season still owes its reward; none counts as no.
        std::function<bool()> HasPendingArkSeasonReward;
        // The boxes' validity test before a box item takes its cost.
        const IRandomBoxService* RandomBoxes = nullptr;
    };

    explicit EventShopService(Dependencies dependencies);
    ~EventShopService() override;

    Engine::CallbackList<void()>& OnShopUpdated() override { return _onShopUpdated; }
    void Initialize() override;
    const std::vector<EventShopConfig>& GetItems() const override { return _items; }
    std::int32_t GetBalance(StageRewardType type) const override;
    Engine::TimeSpan GetTimeUntilReset(EventShopCycleType cycle) override;
    bool IsEventAvailable(std::string_view eventType) const override;
    bool TryGetEventRemaining(std::string_view eventType, Engine::TimeSpan& remaining) const override;
    std::int32_t GetPurchasedCount(std::int32_t itemId) const override;
    std::int32_t GetRemainingPurchases(std::int32_t itemId) const override;
    bool CanPurchase(std::int32_t itemId) const override;
    bool Purchase(std::int32_t itemId) override;
    bool Purchase(std::int32_t itemId, std::vector<RandomBoxOpenResult>& boxResults) override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    static Engine::DateTime NextResetUtc(EventShopCycleType cycle, Engine::DateTime now);
    static std::string SeasonIdOf(Engine::DateTime now);

private:
    using Route = std::pair<std::string, EventShopCycleType>;

    void ApplyResetIfNeeded();
    void ResetPurchaseCountsByCycle(bool resetDaily, bool resetSeasonal);
    const EventShopConfig* TryGetItem(std::int32_t itemId) const;
    Contracts::IEventShopPurchaseStore& ResolveStore(std::string_view eventType) const;
    // The box has a row and entries to draw, so that opening it gives something.
    bool HasRandomBoxDefinition(std::int32_t boxId) const;
    bool TrySpend(StageRewardType costType, std::int32_t amount);
    void GrantReward(const EventShopConfig& row, std::vector<RandomBoxOpenResult>& boxResults);
    void RefreshArkRedDot();
    void ShowToast(std::string_view key);
    void OnArkCoreChanged(const ArkCoreChangedMessage& message);
    void OnArkSeasonStateChanged(const ArkSeasonStateChangedMessage& message);

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    IRewardGranter* _rewardGranter;
    Tavrik::Services::IMessageBrokerService* _messageBroker;
    Tavrik::Services::IDataService& _dataService;
    Contracts::IToastService* _toasts;
    const ILocalizationService* _localization;
    IWalletModel& _wallet;
    const Tavrik::Services::ITimeService& _time;
    Contracts::ISkinSelectionBoxService* _skinSelectionBoxes;
    Contracts::ICurrencyChargeNavigator* _chargeNavigator;
    std::shared_ptr<Contracts::IEventShopPurchaseStore> _defaultStore;
    std::shared_ptr<Contracts::IEventShopPurchaseStore> _arkStore;
    Contracts::IRedDotService* _redDots;
    const Contracts::IArkScheduleService* _arkSchedule;
    std::function<bool()> _hasPendingArkSeasonReward;
    const IRandomBoxService* _randomBoxes;

    std::vector<EventShopConfig> _items;
    std::map<std::int32_t, Route> _routing;
    // Every row the shop took, in table order, with its item's route: each resets its item by its own cycle.
    std::vector<std::pair<std::int32_t, Route>> _rowRoutes;
    std::shared_ptr<EventShopProgressData> _progress;
    Engine::DateTime _nextDailyReset = Engine::DateTime::MinValue();
    Engine::DateTime _nextSeasonReset = Engine::DateTime::MinValue();
    bool _arkMessagesSubscribed = false;
    Engine::CallbackList<void()> _onShopUpdated;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Shop
