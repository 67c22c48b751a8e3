#pragma once

#include "engine/async/Task.h"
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

struct IapPurchaseResult
{
    IapPurchaseStatus Status = IapPurchaseStatus::Failed;
    std::string ProductId;
    std::string Message;

    bool IsSuccess() const { return Status == IapPurchaseStatus::Success || Status == IapPurchaseStatus::AlreadyOwned; }
};

// The store purchase entry of every shop.
class IIapService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IIapService> Declared{"Quellmark.Contracts", "IIapService"};

    virtual ~IIapService() = default;

    // Whether the store is ready.
    virtual bool IsInitialized() const = 0;
    // Completes when the store's purchase of the product ends.
    virtual Engine::Task<IapPurchaseResult> PurchaseAsync(std::string productId) = 0;
    // Empty before the store's products are known.
    virtual std::string GetLocalizedPrice(const std::string& productId) const = 0;
};

} // namespace Quellmark::Contracts
