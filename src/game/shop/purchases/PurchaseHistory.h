#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/shop/IPurchasePipeline.h"
#include "game/data/records/PurchaseRecords.h"

#include <memory>
#include <set>

namespace Quellmark::Shop {

// The granted transactions of the save table "purchasehistory", one record each, in grant order.
class PurchaseHistory final : public Contracts::IPurchaseHistory
{
public:
    explicit PurchaseHistory(Tavrik::Services::IDataService& data);

    bool IsAlreadyGranted(const std::string& transactionId) const override;
    void MarkGranted(const std::string& transactionId, const std::string& productId,
                     std::int64_t grantedAtUnix) override;

private:
    Tavrik::Services::IDataService& _data;
    std::shared_ptr<PurchaseHistoryData> _record;
    std::set<std::string, std::less<>> _granted;
};

} // namespace Quellmark::Shop
