/*
 * Declares the service that keeps multi-day packages, tells what can be claimed and pays it out,
 * and the handler that passes a fulfilled store order to it. The service is built from config rows
 * and borrowed collaborators, then started by a separate `Initialize` call. Screens read it
 * through the interface by package id and day, and receive lists by value. The handler holds a
 * plain reference to the same service, so the service must outlive it.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/contracts/shop/IIapCatalog.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <map>
#include <memory>
#include <string_view>

namespace Quellmark {
// Forward declarations are enough for the pointers and the `shared_ptr` below; code that reads the
// fields needs the full definitions.
struct BeginnerPackageProgressData;
struct BeginnerPackagePurchaseRecord;
} // namespace Quellmark

namespace Quellmark::Shop {

// The beginner packages: the catalogue in unlock order, the purchases of the "beginnerpackage" record,
// the rule that day N opens N - 1 whole days after the purchase, the grants of a claim and a red dot per
// package. A purchase goes to the store; only the fulfilment of its order records it, through
// `MarkPurchasedByProductId`.
class BeginnerPackageService final : public Contracts::IBeginnerPackageService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BeginnerPackageService> Declared{"Quellmark.Shop",
                                                                                        "BeginnerPackageService"};
    static constexpr std::string_view PurchaseFailedToastKey = LocalizationKeys::BeginnerPackagePurchaseFailed;

    // The installer fills this with designated initialisers, which C++ accepts only in declaration
    // order, so moving a field here means moving it there too.
    struct Dependencies
    {
        Contracts::IIapService* IapService = nullptr;
        IRewardGranter* RewardGranter = nullptr;
        ISkillCollectionService* SkillCollectionService = nullptr;
        Tavrik::Services::IDataService* DataService = nullptr;
        const Tavrik::Services::ITimeService* TimeService = nullptr;
        Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
        Contracts::IToastService* ToastService = nullptr;
        Contracts::IRedDotService* RedDotService = nullptr;
        const ILocalizationService* LocalizationService = nullptr;
        IUserProfileModel* PlayerProfile = nullptr;
        // Without it a claim's grants and its mark are written one by one.
        IDataPersistGate* PersistGate = nullptr;
    };

    // Every dependency is required; the catalogue is read once, here.
    BeginnerPackageService(std::vector<BeginnerPackageConfig> packages,
                           std::vector<BeginnerPackageRewardConfig> rewards, Dependencies dependencies);

    // The installer calls this once the service is bound and before the purchase handler is
    // registered.
    void Initialize() override;
    bool IsUnlocked(std::int32_t packageId) const override;
    // The popup keeps the returned copy while it is open, so its tab indexes go on matching even
    // if another package unlocks meanwhile.
    std::vector<BeginnerPackageConfig> GetPackages() const override;
    std::vector<BeginnerPackageRewardConfig> GetDayRewards(std::int32_t packageId, std::int32_t day) const override;
    bool IsPurchased(std::int32_t packageId) const override;
    bool IsDayClaimed(std::int32_t packageId, std::int32_t day) const override;
    // By the opening rule day 1 needs 0 whole days since the purchase and day 3 needs 2.
    bool CanClaimDay(std::int32_t packageId, std::int32_t day) const override;
    std::vector<std::int32_t> GetClaimableDays(std::int32_t packageId) const override;
    // The optional can be empty, so a caller has to test it before reading a time.
    std::optional<Engine::DateTime> GetNextClaimUtc(std::int32_t packageId, std::int32_t day) const override;
    bool IsAllClaimed(std::int32_t packageId) const override;
    std::int32_t GetTotalDays(std::int32_t packageId) const override;
    // The outcome comes through the task, so a caller must await it before acting on the result.
    Engine::Task<Contracts::BeginnerPackagePurchaseResult> PurchaseAsync(std::int32_t packageId) override;
    // Takes the store's product id, unlike the other calls, which go by package id.
    bool MarkPurchasedByProductId(const std::string& productId) override;
    Contracts::BeginnerPackageClaimResult ClaimDay(std::int32_t packageId, std::int32_t day,
                                                   std::vector<RandomBoxOpenResult>* boxResults) override;
    Contracts::BeginnerPackageClaimResult ClaimAllAvailable(std::int32_t packageId,
                                                            std::vector<RandomBoxOpenResult>* boxResults) override;
    bool HasAnyClaimable() const override;
    bool HasAnyUnpurchased() const override;
    // True hides the lobby button and makes the popup close as soon as it opens.
    bool IsAllCompleted() const override;

    // The token belongs to the service; the reference must not be kept beyond the service's life.
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    using DayRewards = std::map<std::int32_t, std::vector<BeginnerPackageRewardConfig>>;

    // The three lookups return plain pointers, which own nothing: test them for null, use them at
    // once and never delete them.
    const BeginnerPackageConfig* FindPackage(std::int32_t packageId) const;
    const DayRewards* FindDays(std::int32_t packageId) const;
    const BeginnerPackagePurchaseRecord* FindRecord(std::int32_t packageId) const;
    bool HasClaimableDay(std::int32_t packageId) const;
    void GrantSkill(const BeginnerPackageRewardConfig& line);
    void GrantBox(const BeginnerPackageRewardConfig& line, std::vector<RandomBoxOpenResult>& results);
    // Being static, it works from its arguments alone and adds into the caller's amounts, so the
    // lines of several days can share one total.
    static void AddCurrencies(const std::vector<BeginnerPackageRewardConfig>& lines, RewardAmounts& currencies);
    void GrantSkillsAndBoxes(const std::vector<BeginnerPackageRewardConfig>& lines,
                             std::vector<RandomBoxOpenResult>& results);
    void RefreshRedDots();

    // These references come from the pointers in `Dependencies`. A reference cannot be null or
    // bound again later, so each pointer must be valid at construction and its object must outlive
    // the service.
    Contracts::IIapService& _iapService;
    IRewardGranter& _rewardGranter;
    ISkillCollectionService& _skills;
    Tavrik::Services::IDataService& _dataService;
    const Tavrik::Services::ITimeService& _time;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IToastService& _toasts;
    Contracts::IRedDotService& _redDots;
    const ILocalizationService& _localization;
    IUserProfileModel& _profile;
    // Stays a pointer because the gate may be absent; test it before use.
    IDataPersistGate* _persistGate;
    // The map serves lookups by id, while the vector beside it keeps the unlock order, which a map
    // sorted by id would lose.
    std::map<std::int32_t, BeginnerPackageConfig> _packagesById;
    std::vector<BeginnerPackageConfig> _sortedPackages;
    // Keyed by package id, then by day: the lines of day 3 of package 2 lie under 2, then 3. Look
    // up with `find`, since `operator[]` would insert an empty entry for an unknown id.
    std::map<std::int32_t, DayRewards> _rewardsByPackage;
    std::shared_ptr<BeginnerPackageProgressData> _progress;
    // Members are destroyed in reverse order, so as the last one the token goes before the
    // progress and the maps. Add new members above it.
    Engine::LifetimeToken _lifetime;
};

// What a fulfilled beginner package grants: its purchase record, from which its days open.
class BeginnerPackageIapRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    // The pointer is kept as a reference, so it must not be null.
    explicit BeginnerPackageIapRewardHandler(Contracts::IBeginnerPackageService* service);

    // The config is taken by value, so a coroutine body keeps its own copy across suspensions.
    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    Contracts::IBeginnerPackageService& _service;
};

} // namespace Quellmark::Shop
