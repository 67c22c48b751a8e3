#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/LuckyMinionConfigs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::Contracts {

// A ticket package as the shop shows it.
struct LuckyMinionPackageSnapshot
{
    LuckyMinionPackageConfig Config;
    // -1 for a package without a limit.
    std::int32_t RemainingCount = 0;
    // The store's price of a store package; empty for the others.
    std::string LocalizedPrice;

    bool IsSoldOut() const { return RemainingCount == 0; }
};

// The Lucky Minion event's ticket shop: free, ad and store packages, each with a limit that restarts
// every UTC day or lasts the season.
class ILuckyMinionShopService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILuckyMinionShopService> Declared{"Quellmark.Contracts",
                                                                                         "ILuckyMinionShopService"};

    virtual ~ILuckyMinionShopService() = default;

    virtual void Initialize() = 0;
    // Runs the daily reset first; Free packages, then Ad, then store packages, each by id.
    virtual std::vector<LuckyMinionPackageSnapshot> GetPackages() = 0;
    virtual bool TryClaimFree(std::int32_t packageId) = 0;
    virtual Engine::Task<bool> TryClaimAdAsync(std::int32_t packageId) = 0;
    // True once the store took the payment; the tickets come through the purchase's fulfilment.
    virtual Engine::Task<bool> PurchaseIapAsync(std::int32_t packageId) = 0;
    // The shop's daily reset, when the day has changed.
    virtual void CheckDailyReset() = 0;
};

} // namespace Quellmark::Contracts
