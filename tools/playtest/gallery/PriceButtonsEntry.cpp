// The gallery's price buttons: one in each look, in the order of their template.

#include "gallery/GalleryEntries.h"

#include "engine/scene/SceneObject.h"
#include "game/ui/kit/shop/PriceButtonView.h"

#include <vector>

namespace Playtest {

namespace {

using Quellmark::Price;
using Quellmark::StageRewardType;

void Fill(Engine::SceneObject& entry)
{
    // Prices meet buttons by position alone, so this order has to follow the order of the buttons
    // in the template.
    const std::vector<Price> prices{
        Price::Of(StageRewardType::Gold, 12500),
        Price::Of(StageRewardType::Gem, 300),
        Price::Ad(),
        Price::Store("₩12,000"),
        Price::Free(),
        Price::SoldOut(),
        Price::Of(StageRewardType::Gem, 9800, false),
    };
    const auto buttons = entry.GetComponentsInChildren<Quellmark::PriceButtonView>();
    // Stops at the shorter of the two: with five buttons the last two prices go unused, and with
    // nine the last two buttons stay as the template built them.
    for (std::size_t i = 0; i < buttons.size() && i < prices.size(); ++i)
        buttons[i]->SetPrice(prices[i]);
}

const GalleryEntries::Registrar Registered{"price-buttons", {.Template = "dev/kit/PriceButtons", .Fill = &Fill}};

} // namespace

} // namespace Playtest
