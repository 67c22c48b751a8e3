#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/modes/ark/gacha/IArkGachaService.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark {
class ArkWalletModel;
class IArkWalletModel;
struct ArkStageClearedMessage;
namespace Data::Ark {
struct ArkProgressData;
}
} // namespace Quellmark

namespace Quellmark::Modes {

class IArkBanService;
class IArkCardService;

// What the gachas are given; a missing one is an ArgumentNullError that names it, except the ad-removal
// test (empty: the free refresh shows an ad) and the broker (none: cleared stages do not refresh the
// red dots).
struct ArkGachaServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    Tavrik::Services::IRngService* RngService = nullptr;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>* WalletCommandService = nullptr;
    IArkWalletModel* ArkWallet = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    IArkCardService* CardService = nullptr;
    Contracts::IArkModuleService* ModuleService = nullptr;
    const IArkBanService* BanService = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
    Contracts::IAdService* AdService = nullptr;
    std::function<bool()> AdRemovalProvider;
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
};

// The normal gacha (1, paid in rare keys or its currency) and the special one (2, epic keys or its
// currency). A deal picks, for each position, a bucket by the gacha's weights among the pools that are
// not empty, then an item of that pool by its weight, and takes it out, so a deal repeats an item only
// once the pools ran dry and were built again. Currency draws get dearer with each use this season.
class ArkGachaService final : public IArkGachaService, public std::enable_shared_from_this<ArkGachaService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkGachaService> Declared{"Quellmark.Ark", "ArkGachaService"};
    static constexpr std::int32_t NormalGachaId = 1;
    static constexpr std::int32_t SpecialGachaId = 2;
    static constexpr std::int32_t NormalGachaCostId = 2;
    static constexpr std::int32_t SpecialGachaCostId = 4;
    static constexpr std::int32_t KeyDrawCost = 1;
    static constexpr std::int32_t CurrencyDrawUnlockStage = 20;
    static constexpr std::int32_t DefaultSlotCount = 3;
    static constexpr std::int32_t BucketCommon = 0;
    static constexpr std::int32_t BucketPromotion = 1;
    static constexpr std::int32_t BucketModule = 2;
    static constexpr std::int32_t PrimaryEffectValueIndex = 0;
    static constexpr std::int32_t ExtraCardCountValueIndex = 1;
    static constexpr std::int32_t UnlimitedMaxCount = -1;
    static constexpr std::int32_t UnlimitedRemainingCount = 9999;
    static constexpr std::string_view RefreshAdPlacement = "ark_gacha_refresh";
    static constexpr float ToastDuration = 1.0f;

    explicit ArkGachaService(const ArkGachaServiceDependencies& dependencies);
    ~ArkGachaService() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    std::int32_t GetSlotCount(std::int32_t gachaId) const override;
    std::int32_t GetDrawCost(std::int32_t gachaId, bool useKey) const override;
    std::int32_t CountAvailableGachaItems() const override;
    ArkGachaDrawResult Draw(std::int32_t gachaId, bool useKey) override;
    ArkGachaDrawResult DrawFree(std::int32_t gachaId) override;
    bool SelectResult(std::int32_t index) override;
    bool TryRefresh(std::int32_t gachaId, bool useKey) override;
    Engine::Task<bool> TryFreeRefreshWithAdAsync(std::int32_t gachaId) override;
    bool IsRefreshAdRequired() const override;
    void ClearPending() override;
    bool HasPending() const override;
    void RefreshRedDots() override;
    bool IsCurrencyDrawUnlocked() const override;
    const std::vector<Data::Ark::ArkPendingGachaEntry>& PendingResults() const override;

private:
    struct Payment
    {
        ArkCurrencyType Currency = ArkCurrencyType::ArkGold;
        std::int32_t Price = 0;
        bool IsKey = false;
    };
    struct Pool
    {
        std::vector<std::int32_t> Ids;
        std::vector<std::int32_t> Weights;
        void Clear();
        void Add(std::int32_t id, std::int32_t weight);
        std::int32_t Total() const;
    };

    Data::Ark::ArkProgressData& Record() const;
    void Save() const;
    std::optional<Payment> PaymentOf(std::int32_t gachaId, bool useKey) const;
    std::int32_t TargetRank(std::int32_t targetUnitId) const;
    bool HasCopyRoom(const ArkCardConfig& card) const;
    bool IsCardAvailable(const ArkCardConfig& card) const;
    bool IsCardOffered(const ArkCardConfig& card) const;
    bool IsModuleOffered(const ArkModuleConfig& module) const;
    void BuildPools();
    // Empty when nothing can be dealt.
    std::vector<Data::Ark::ArkPendingGachaEntry> Deal(const ArkGachaConfig& gacha);
    ArkGachaDrawResult DrawWith(std::int32_t gachaId, std::optional<bool> useKey);
    void SavePending(std::int32_t gachaId, std::vector<Data::Ark::ArkPendingGachaEntry> deal);
    void ClearPendingRow();
    std::int32_t GrantExtraCards(std::size_t chosenIndex);
    bool CanDraw(std::int32_t gachaId, bool useKey) const;
    void OnStageCleared(const ArkStageClearedMessage& message);
    void OnBalanceChanged(const std::int32_t& previous, const std::int32_t& current);
    void Toast(std::string_view key) const;

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IDataService& _data;
    Tavrik::Services::IRngService& _rng;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>& _walletCommands;
    IArkWalletModel& _wallet;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    IArkCardService& _cards;
    Contracts::IArkModuleService& _modules;
    const IArkBanService& _bans;
    Contracts::IRedDotService& _redDots;
    Contracts::IAdService& _ads;
    std::function<bool()> _adRemovalProvider;
    Tavrik::Services::IMessageBrokerService* _broker;

    std::map<std::int32_t, ArkGachaConfig> _gachas;
    std::map<std::int32_t, ArkCostConfig> _costs;
    std::vector<ArkCardConfig> _cardRows;
    std::vector<ArkModuleConfig> _moduleRows;

    // Refilled for each deal and pick.
    Pool _commonPool;
    Pool _promotionPool;
    Pool _modulePool;
    std::vector<std::int32_t> _bucketWeights;
    std::vector<std::int32_t> _extraCardPool;
    bool _isFreeRefreshRunning = false;
};

} // namespace Quellmark::Modes
