#pragma once

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "framework/services/TypeKey.h"

#include <optional>
#include <string>

namespace Quellmark {

// Stamina as the game spends and sells it: the battle cost, the refills for an ad or for gems within
// their daily limits, the stamina package, and when regeneration will have filled it again.
class IStaminaService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IStaminaService> Declared{"Quellmark", "IStaminaService"};

    virtual ~IStaminaService() = default;

    // Spends the battle cost when the stamina held covers it; false spends nothing and shows nothing.
    virtual bool TrySpendForBattle() = 0;
    // Grants the ad refill, or shows the daily limit.
    virtual bool TryAdRecharge() = 0;
    // Buys the gem refill at today's price, or shows why it cannot.
    virtual bool TryDiamondRecharge() = 0;
    // None while stamina is at or above its maximum; otherwise the UTC time at which it is full.
    virtual std::optional<Engine::DateTime> GetFullRecoveryTimeUtc() const = 0;
    // Whether the store purchase of the stamina package succeeded.
    virtual Engine::Task<bool> TryPurchaseStaminaPackageAsync() = 0;
    // The store's price text of the package, or the empty text.
    virtual std::string GetStaminaPackageLocalizedPrice() const = 0;
};

} // namespace Quellmark
