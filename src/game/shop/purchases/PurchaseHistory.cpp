/*
 * Keeps the granted transactions in two forms: the saved record list and an in-memory set of its
 * non-empty transaction ids, filled once at construction. Lookups read the set; a new grant goes
 * into both and is saved.
 */
#include "game/shop/purchases/PurchaseHistory.h"

#include "framework/services/IDataService.h"

namespace Quellmark::Shop {

PurchaseHistory::PurchaseHistory(Tavrik::Services::IDataService& data)
    : _data(data)
    , _record(data.LoadData<PurchaseHistoryData>())
{
    for (const PurchaseRecord& record : _record->Records)
        if (!record.TransactionId.empty())
            _granted.insert(record.TransactionId);
}

bool PurchaseHistory::IsAlreadyGranted(const std::string& transactionId) const
{
    return !transactionId.empty() && _granted.contains(transactionId);
}

void PurchaseHistory::MarkGranted(const std::string& transactionId, const std::string& productId,
                                  std::int64_t grantedAtUnix)
{
    // An empty id is never stored, and a repeated id keeps its first record and time.
    if (transactionId.empty() || !_granted.insert(transactionId).second)
        return;
    _record->Records.push_back({transactionId, productId, grantedAtUnix});
    _data.SaveData<PurchaseHistoryData>();
}

} // namespace Quellmark::Shop
