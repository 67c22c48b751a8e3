#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/shop/IIapCatalog.h"

namespace Quellmark::Modes {

class IArkShopService;

// Grants a completed store purchase of an Ark shop item through the shop, whatever its limit says by
// now: the purchase was taken, so it pays.
class ArkShopIapRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkShopIapRewardHandler> Declared{"Quellmark.Ark",
                                                                                         "ArkShopIapRewardHandler"};
    explicit ArkShopIapRewardHandler(IArkShopService& shop)
        : _shop(shop)
    {}

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    IArkShopService& _shop;
};

} // namespace Quellmark::Modes
