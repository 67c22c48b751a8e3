/*
 * Fills one bundle cell with its name, amount and price, and keeps the product id that identifies
 * the bundle. The labels are listed as optional references, and the price is set only when the
 * cell has a price button.
 */
#include "game/shop/lobby/ui/FixedShopCellView.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/shop/PriceButtonView.h"

namespace Quellmark::Shop {

namespace {

const Engine::TemplateClassRegistrar<FixedShopCellView> registrar{"FixedShopCellView"};

} // namespace

void FixedShopCellView::DescribeReferences(Engine::ReferenceList<FixedShopCellView>& list)
{
    DescribeCellReferences(list);
    list.Optional("nameText", &FixedShopCellView::_nameText);
    list.Optional("amountText", &FixedShopCellView::_amountText);
}

// Can be called again on a live cell, as the section does after a language change; each call
// replaces the id, texts and price together.
void FixedShopCellView::SetProduct(std::int32_t productId, std::string productName, std::int32_t amount,
                                   std::int32_t price, StageRewardType priceType)
{
    _productId = productId;
    SetPlainText(_nameText, std::move(productName));
    SetPlainText(_amountText, Engine::FormatArg(amount).ToString("N0"));
    if (PriceButton())
        PriceButton()->SetPrice(Price::Of(priceType, price));
}

} // namespace Quellmark::Shop
