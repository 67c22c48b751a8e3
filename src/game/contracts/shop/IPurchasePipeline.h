#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/IIapService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quellmark::Contracts {

// One completed store order, as the store hands it over.
struct PendingOrderContext
{
    std::string ProductId;
    // The once-only key: an order whose transaction was granted is never granted again.
    std::string TransactionId;
    double Price = 0.0;
    std::string CurrencyCode;
    std::string ProductName;
    // The game account that made the order, as a store keeps one with it; the order is the account's
    // alone. Empty for an order kept from before orders carried their account.
    std::string AccountId;
};

// The store side's word that an order is finished and must not be delivered again.
class IPurchaseConfirmer
{
public:
    virtual ~IPurchaseConfirmer() = default;
    virtual void Confirm(const PendingOrderContext& order) = 0;
};

// Where every completed store order ends: granted once per transaction, saved locally and on the
// server, then confirmed to the store and announced. An order whose grant or server save fails stays
// unconfirmed, for the store to deliver again.
class IPurchasePipeline
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPurchasePipeline> Declared{"Quellmark.Contracts",
                                                                                   "IPurchasePipeline"};

    virtual ~IPurchasePipeline() = default;

    // Success, AlreadyOwned (granted earlier, only confirmed now) or Failed with the reason.
    virtual Engine::Task<IapPurchaseResult> ProcessPendingAsync(PendingOrderContext order) = 0;
    // Replaces an earlier confirmer.
    virtual void SetConfirmer(std::shared_ptr<IPurchaseConfirmer> confirmer) = 0;
};

// The store transactions granted so far, kept for ever in the save.
class IPurchaseHistory
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPurchaseHistory> Declared{"Quellmark.Contracts",
                                                                                  "IPurchaseHistory"};

    virtual ~IPurchaseHistory() = default;

    // False for an empty id.
    virtual bool IsAlreadyGranted(const std::string& transactionId) const = 0;
    // Ignores an empty id and one already granted; otherwise records it and saves.
    virtual void MarkGranted(const std::string& transactionId, const std::string& productId,
                             std::int64_t grantedAtUnix) = 0;
};

} // namespace Quellmark::Contracts
