#pragma once

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark::Contracts {

// The event types that group the event shop's items into tabs.
namespace EventShopEventTypes {
inline constexpr std::string_view SkinPass = "SkinPass";
inline constexpr std::string_view Ark = "Ark";
// "Ark" in any case; an empty type is not.
bool IsArk(std::string_view eventType);
} // namespace EventShopEventTypes

// The event shops: items of an event paid with a game currency, free or marked as ad items, each
// counted against its limit per UTC day or month. The Ark items' counts live in the Ark record and
// last the Ark season. Every operation runs on the main thread and at once.
class IEventShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEventShopService> Declared{"Quellmark.Contracts",
                                                                                   "IEventShopService"};
    // What `GetRemainingPurchases` answers for an item without a limit or one not offered.
    static constexpr std::int32_t Unlimited = std::numeric_limits<std::int32_t>::max();

    virtual ~IEventShopService() = default;

    // Raised after every change of counts, from inside the purchase or reset that made it: a handler
    // keeps no reference into `GetItems` across it.
    virtual Engine::CallbackList<void()>& OnShopUpdated() = 0;

    virtual void Initialize() = 0;
    // The offered rows in display order.
    virtual const std::vector<EventShopConfig>& GetItems() const = 0;
    virtual std::int32_t GetBalance(StageRewardType type) const = 0;
    // To the next UTC midnight (daily) or the next month's first day (seasonal); never negative.
    virtual Engine::TimeSpan GetTimeUntilReset(EventShopCycleType cycle) = 0;
    virtual bool IsEventAvailable(std::string_view eventType) const = 0;
    // Only the Ark has an end: its season's remaining time while the season runs.
    virtual bool TryGetEventRemaining(std::string_view eventType, Engine::TimeSpan& remaining) const = 0;
    virtual std::int32_t GetPurchasedCount(std::int32_t itemId) const = 0;
    virtual std::int32_t GetRemainingPurchases(std::int32_t itemId) const = 0;
    virtual bool CanPurchase(std::int32_t itemId) const = 0;
    virtual bool Purchase(std::int32_t itemId) = 0;
    // The draw results of the random boxes the item opened; empty unless it granted one.
    virtual bool Purchase(std::int32_t itemId, std::vector<RandomBoxOpenResult>& boxResults) = 0;
};

// Where the purchase counts of one kind of item live.
class IEventShopPurchaseStore
{
public:
    virtual ~IEventShopPurchaseStore() = default;

    virtual std::int32_t GetPurchasedCount(std::int32_t itemId, EventShopCycleType cycle) const = 0;
    virtual void IncrementPurchasedCount(std::int32_t itemId, EventShopCycleType cycle) = 0;
    virtual void ResetPurchasedCount(std::int32_t itemId) = 0;
    virtual void Save() = 0;
};

} // namespace Quellmark::Contracts
