#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/ShopSectionKind.h"

namespace Quellmark::Contracts {

// Tells the player a currency is short and offers the shop section that sells it.
class ICurrencyChargeNavigator
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICurrencyChargeNavigator> Declared{"Quellmark.Contracts",
                                                                                          "ICurrencyChargeNavigator"};

    virtual ~ICurrencyChargeNavigator() = default;

    // Opens the not-enough-currency guide for the section without waiting for it.
    virtual void ShowInsufficientGuide(ShopSectionKind section) = 0;
};

} // namespace Quellmark::Contracts
