#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <string>

namespace Quellmark::Contracts {

enum class IapPurchaseStatus : std::int32_t
{
    Success = 0,
    Failed = 1,
    Pending = 2,
    Deferred = 3,
    AlreadyOwned = 4,
    InProgress = 5,
};
ENGINE_ENUM_NAMES(IapPurchaseStatus, Success, Failed, Pending, Deferred, AlreadyOwned, InProgress)

// How one store purchase ended. `Message` holds the reason of a failure and is empty otherwise.
struct IapPurchaseResult
{
    IapPurchaseStatus Status = IapPurchaseStatus::Failed;
    std::string ProductId;
    std::string Message;

    // An order granted now or earlier.
    bool IsSuccess() const { return Status == IapPurchaseStatus::Success || Status == IapPurchaseStatus::AlreadyOwned; }
    bool IsInProgress() const { return Status == IapPurchaseStatus::InProgress; }

    static IapPurchaseResult Success(std::string productId)
    {
        return {IapPurchaseStatus::Success, std::move(productId), {}};
    }
    static IapPurchaseResult AlreadyOwned(std::string productId)
    {
        return {IapPurchaseStatus::AlreadyOwned, std::move(productId), {}};
    }
    static IapPurchaseResult Failed(std::string productId, std::string message)
    {
        return {IapPurchaseStatus::Failed, std::move(productId), std::move(message)};
    }
    static IapPurchaseResult Deferred(std::string productId)
    {
        return {IapPurchaseStatus::Deferred, std::move(productId), {}};
    }
    static IapPurchaseResult InProgress(std::string productId)
    {
        return {IapPurchaseStatus::InProgress, std::move(productId), {}};
    }
};

// The store purchase entry of every shop. A purchase answers Success only once the order has been
// granted and saved, so the goods are there when the caller resumes.
class IIapService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IIapService> Declared{"Quellmark.Contracts", "IIapService"};

    virtual ~IIapService() = default;

    // Whether the store's products and prices are known; before that the shops refuse to sell.
    virtual bool IsInitialized() const = 0;
    // Raised when the products' prices arrive or change.
    virtual void SubscribeProductsUpdated(Engine::Callback<void()> callback) = 0;
    virtual void UnsubscribeProductsUpdated(const Engine::Callback<void()>& callback) = 0;
    // Started once at start-up, not awaited.
    virtual Engine::Task<> InitializeAsync() = 0;
    // InProgress while another purchase runs; Failed, Pending or Deferred when nothing was granted now.
    virtual Engine::Task<IapPurchaseResult> PurchaseAsync(std::string productId) = 0;
    // Hands the orders that the store still holds to the fulfilment again.
    virtual Engine::Task<> RestoreAsync() = 0;
    // Empty before the store's products are known.
    virtual std::string GetLocalizedPrice(const std::string& productId) const = 0;
};

} // namespace Quellmark::Contracts
