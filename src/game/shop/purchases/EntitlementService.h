#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/shop/IEntitlementService.h"
#include "game/data/records/PurchaseRecords.h"

#include <memory>

namespace Quellmark::Shop {

// The rights of the save table "membership". An entry is never removed: an expired one stays and the
// next grant extends it from now. Times are kept as "yyyy-MM-ddTHH:mm:ss.fffffffZ".
class EntitlementService final : public Contracts::IEntitlementService, public Contracts::IMembershipEntitlements
{
public:
    static constexpr std::string_view TimeLayout = "yyyy-MM-ddTHH:mm:ss.fffffffZ";

    EntitlementService(Tavrik::Services::IDataService& data, const Tavrik::Services::ITimeService& time);

    void GrantEntitlement(const std::string& entitlementKey, std::int32_t durationDays) override;
    bool IsEntitlementActive(const std::string& entitlementKey) const override;

    bool IsActive(const std::string& entitlementKey) const override { return IsEntitlementActive(entitlementKey); }
    std::optional<Engine::DateTime> GetExpireUtc(const std::string& entitlementKey) const override;
    bool IsPermanent(const std::string& entitlementKey) const override;

    static std::string FormatTime(const Engine::DateTime& time);
    static std::optional<Engine::DateTime> ParseTime(const std::string& text);

private:
    const ActiveMembershipData* Find(const std::string& key) const;
    void Save();

    Tavrik::Services::IDataService& _data;
    const Tavrik::Services::ITimeService& _time;
    std::shared_ptr<EntitlementData> _record;
};

} // namespace Quellmark::Shop
