/*
 * Declares the service that sells the Ark packages and the bundle of collaborators it is built
 * from. A package row is the shared input: private helpers derive stages, rewards, visibility and
 * price from it, and `BuildState` turns it into what the package section shows. A purchase starts
 * in `PurchaseAsync`, is granted through `GrantPurchasedProduct`, and its full result travels back
 * through the two `_lastFulfil` fields. Module data is held separately and prepared on demand,
 * which is why several query methods are not const.
 */
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/modes/ark/packages/IArkPackageService.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {
struct ArkModuleConfig;
namespace Data::Ark {
struct ArkProgressData;
}
namespace Contracts {
class IArkProgressService;
class IArkRewardSubstitutor;
class IArkScheduleService;
class IPassService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

class IArkBanService;

// What the packages are given; a missing one is an ArgumentNullError that names it.
struct ArkPackageServiceDependencies
{
    // Pointers that default to null let a forgotten entry be detected, which a reference could
    // not. The service keeps references to these objects and does not own them, so each must
    // outlive it.
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    const Tavrik::Services::ITimeService* TimeService = nullptr;
    Contracts::IIapService* IapService = nullptr;
    IRewardGranter* RewardGranter = nullptr;
    Contracts::IArkRewardSubstitutor* RewardSubstitutor = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    Contracts::IArkModuleService* ModuleService = nullptr;
    const IArkBanService* BanService = nullptr;
    Contracts::IArkProgressService* ProgressService = nullptr;
    const Contracts::IArkSessionState* SessionState = nullptr;
    const Contracts::IArkScheduleService* ScheduleService = nullptr;
    const Contracts::IPassService* PassService = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
};

// Checks an Ark package before it goes to the store, starts the purchase, and fulfils it when the
// purchase pipeline hands the bought product back, carrying that fulfilment's result to the waiting
// purchase. With a limit per season a fulfilment repeated in the same season grants nothing again.
class ArkPackageService final : public IArkPackageService, public std::enable_shared_from_this<ArkPackageService>
{
public:
    // Hides the interface's own `Declared`, so the concrete type and `IArkPackageService` carry
    // separate names.
    static constexpr Tavrik::Services::TypeDeclaration<ArkPackageService> Declared{"Quellmark.Ark",
                                                                                   "ArkPackageService"};
    static constexpr std::int32_t PaidPassTrackIndex = 2;
    static constexpr std::int32_t ArkStageIdOffset = 6000;
    static constexpr std::int32_t ArkStageCount = 300;
    static constexpr std::string_view ModuleEffectValueSeparator = "|";
    static constexpr float ToastDuration = 1.0f;

    // Each pointer must be checked before the matching reference member is bound, because binding
    // through null is undefined. `shared_from_this` needs a `shared_ptr` owner and cannot be used
    // yet inside this constructor.
    explicit ArkPackageService(const ArkPackageServiceDependencies& dependencies);
    ~ArkPackageService() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    void AddStateChanged(Engine::Callback<void()> callback) override;
    void RemoveStateChanged(const Engine::Callback<void()>& callback) override;
    // Copy any entry needed after the next call, since refilling the list can invalidate
    // references and iterators into it.
    const std::vector<ArkPackageState>& GetPackages() override;
    // Returns a copy, so the caller's state stays intact when the list is refilled.
    std::optional<ArkPackageState> TryGetPackage(ArkPackageType type) override;
    bool IsVisible(ArkPackageType type) override;
    void RefreshState() override;
    Engine::TimeSpan GetRemainingVisibleTime(ArkPackageType type) override;
    Engine::Task<ArkPackagePurchaseResult> PurchaseAsync(ArkPackageType type) override;
    bool GrantPurchasedProduct(const std::string& productId) override;
    std::int32_t GetSkipTargetStage() const override;
    std::int32_t ModuleSelectCount() const override;
    std::vector<ArkPackageModuleOption> GetModuleOptions() override;
    std::vector<std::int32_t> GetPendingModuleSelection() override;
    bool TrySetPendingModuleSelection(const std::vector<std::int32_t>& moduleIds) override;
    // The count comes from the caller, so a screen can ask about a choice it has not saved yet.
    bool CanSelectModule(std::int32_t moduleId, std::int32_t currentSelectedCount) override;
    void SyncPaidPassUnlockTime() override;

private:
    using RewardSums = std::vector<ArkGrantedReward>;

    // Hands out a mutable record even from const methods, so const on a helper here does not
    // promise that saved progress is untouched.
    Data::Ark::ArkProgressData& Record() const;
    void Save() const;
    Engine::DateTime Now() const;
    // Callers must deal with null before using the helpers below, which take the row by reference.
    const ArkPackageConfig* Find(ArkPackageType type) const;

    std::int32_t TargetStage(const ArkPackageConfig& row) const;
    bool StageConditionHolds(const ArkPackageConfig& row) const;
    std::int32_t DisplayTargetStage(const ArkPackageConfig& row) const;
    std::int32_t BaseStage() const;
    bool IsSkipPurchased(const ArkPackageConfig& row) const;
    bool IsSkipVisible(const ArkPackageConfig& row) const;
    // An empty optional means no reward list could be given, which differs from a list holding no
    // rewards; test it before reading.
    std::optional<RewardSums> CollectSkipRewards(const ArkPackageConfig& row, std::int32_t base,
                                                 std::int32_t target) const;
    RewardSums OwnRewards(const ArkPackageConfig& row) const;
    std::vector<ArkGrantedReward> SkipDisplayRewards(const ArkPackageConfig& row) const;

    // Must run before `_moduleRows` or `_passRewardModules` is read. It changes members, so a
    // method that calls it cannot be const.
    void EnsureModuleTables();
    // The result is a borrowed pointer; the caller must not delete it.
    const ArkModuleConfig* FindModule(std::int32_t moduleId);
    bool IsSelectable(std::int32_t moduleId);
    std::int32_t SelectableCount();
    bool IsBoughtThisSeason(const ArkPackageConfig& row) const;
    // May hold no end time, so check it before subtracting the current time.
    std::optional<Engine::DateTime> OfferEnd(const ArkPackageConfig& row) const;
    bool IsModuleVisible(const ArkPackageConfig& row);
    // False after the toast that names why the module cannot be chosen.
    bool CheckModule(std::int32_t moduleId, std::int32_t requiredCount);

    std::string PriceText(const ArkPackageConfig& row) const;
    ArkPackageState BuildState(const ArkPackageConfig& row);
    void UpdateRedDot();
    // The refusal's toast when the package cannot go to the store now.
    bool PassesPurchaseChecks(const ArkPackageConfig& row);
    // Returns the whole result, while `GrantPurchasedProduct` can report only a bool; the rewards
    // and exchange flag need `_lastFulfilment` to reach the buyer.
    ArkPackagePurchaseResult FulfilSkip(const ArkPackageConfig& row);
    ArkPackagePurchaseResult FulfilModules(const ArkPackageConfig& row);
    void Toast(std::string_view key) const;
    void Toast(std::string_view key, std::int32_t argument) const;

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IDataService& _data;
    const Tavrik::Services::ITimeService& _time;
    Contracts::IIapService& _iap;
    IRewardGranter& _granter;
    Contracts::IArkRewardSubstitutor& _substitutor;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Contracts::IArkModuleService& _modules;
    const IArkBanService& _bans;
    Contracts::IArkProgressService& _progress;
    const Contracts::IArkSessionState& _session;
    const Contracts::IArkScheduleService& _schedule;
    const Contracts::IPassService& _passes;
    Contracts::IRedDotService& _redDots;

    // Adding or removing rows can invalidate pointers and references to them.
    std::vector<ArkPackageConfig> _rows;
    std::vector<ArkPackageState> _states;
    Engine::CallbackList<void()> _stateChanged;
    // Separates tables not yet prepared from tables that turned out empty, which the containers
    // alone cannot show.
    bool _hasModuleTables = false;
    // Shared ownership keeps a row alive for as long as it is in this map. Iteration runs in
    // ascending module id.
    std::map<std::int32_t, std::shared_ptr<const ArkModuleConfig>> _moduleRows;
    std::vector<std::int32_t> _passRewardModules;
    // Carries a fulfilment back to the purchase that caused it.
    std::string _lastFulfilledProductId;
    // Empty means nothing has been recorded, while a stored result with `Success` false means a
    // fulfilment ran and failed. Read it together with the product id: a result recorded for
    // product A must not answer a purchase waiting on product B.
    std::optional<ArkPackagePurchaseResult> _lastFulfilment;
};

} // namespace Quellmark::Modes
