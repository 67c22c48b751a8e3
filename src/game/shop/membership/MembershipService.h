#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/shop/IEntitlementService.h"
#include "game/contracts/shop/IIapCatalog.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <memory>
#include <unordered_map>

namespace Quellmark::Shop {

// The memberships of the config tables over the rights that their purchases grant, with the daily
// claims of the save table "membershipprogress". What a purchase gives beside the right (the gems at
// once, a fresh count of daily claims) is given once per store transaction, when the order is
// fulfilled: an order delivered late or after a restart gives it too, and one delivered again does not.
class MembershipService final : public Contracts::IMembershipService
{
public:
    static constexpr float ToastSeconds = 1.0f;
    static constexpr std::string_view DateLayout = "yyyy-MM-dd";

    // Every collaborator is required.
    MembershipService(std::vector<MembershipConfig> rows, std::vector<MembershipDailyRewardConfig> dailyRows,
                      const Contracts::IMembershipEntitlements* entitlements, Contracts::IIapService* iap,
                      IRewardGranter* granter, Tavrik::Services::IDataService* data,
                      const Tavrik::Services::ITimeService* time, Tavrik::Services::IMessageBrokerService* broker,
                      Contracts::IToastService* toasts, const ILocalizationService* localization,
                      Contracts::IRedDotService* redDots, IDataPersistGate* persistGate = nullptr);

    void Initialize() override;
    const std::vector<MembershipConfig>& GetCatalog() const override { return _rows; }
    bool IsActive(std::int32_t membershipId) const override;
    std::int32_t GetMaxSpeedStepIndex() const override;
    bool HasAdRemoval() const override;
    Engine::Task<Contracts::MembershipPurchaseResult> PurchaseAsync(std::int32_t membershipId) override;
    std::vector<MembershipDailyRewardConfig> GetDailyRewards(std::int32_t membershipId) const override;
    bool CanClaimDaily(std::int32_t membershipId) const override;
    bool IsDailyClaimExhausted(std::int32_t membershipId) const override;
    Contracts::MembershipDailyClaimResult TryClaimDailyReward(std::int32_t membershipId) override;
    std::optional<Engine::DateTime> GetExpireUtc(std::int32_t membershipId) const override;

    // What a fulfilled purchase of a membership product gives beside its right; nothing for another
    // product.
    void ApplyFulfilledPurchase(const std::string& productId);

private:
    const MembershipConfig* RowOf(std::int32_t membershipId) const;
    const MembershipDailyClaimRecord* ClaimOf(std::int32_t membershipId) const;
    MembershipDailyClaimRecord& ClaimRecord(std::int32_t membershipId);
    std::string Today() const;
    void RefreshRedDots();
    void Toast(std::string_view key);

    std::vector<MembershipConfig> _rows;
    std::unordered_map<std::int32_t, MembershipConfig> _byId;
    std::unordered_map<std::int32_t, std::vector<MembershipDailyRewardConfig>> _dailyById;
    const Contracts::IMembershipEntitlements& _entitlements;
    Contracts::IIapService& _iap;
    IRewardGranter& _granter;
    Tavrik::Services::IDataService& _data;
    const Tavrik::Services::ITimeService& _time;
    Tavrik::Services::IMessageBrokerService& _broker;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Contracts::IRedDotService& _redDots;
    IDataPersistGate* _persistGate;
    std::shared_ptr<MembershipProgressData> _progress;
};

// The purchase handler of entitlement products once the memberships exist: the right first, then
// what a membership's purchase gives beside it.
class MembershipRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    MembershipRewardHandler(std::shared_ptr<Contracts::IIapRewardHandler> entitlement, MembershipService& memberships)
        : _entitlement(std::move(entitlement))
        , _memberships(memberships)
    {}

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    std::shared_ptr<Contracts::IIapRewardHandler> _entitlement;
    MembershipService& _memberships;
};

} // namespace Quellmark::Shop
