#pragma once

#include "game/data/types/MetaTypes.h"
#include "game/shop/lobby/ui/PricedShopCell.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class RedDotView;
struct Price;
} // namespace Quellmark

namespace Quellmark::Shop {

// One good of the daily shop, or its diamond cell: the rarity frame around the icon, the name, the
// amount, the discount badge and the kit's price button, under the sold-out cover once bought, which
// still lets the price take taps so that the shop can say why it sells nothing more. A tap on the price
// hands the cell's display index to the section.
class DailyShopCellView final : public Engine::TemplateBound<DailyShopCellView, PricedShopCell<std::int32_t>>
{
public:
    static constexpr float DefaultRarityFrameScale = 1.0f;
    static constexpr float EmphasizedRarityFrameScale = 1.4f;
    static constexpr std::string_view DefaultAmountFormat = "x{0:N0}";

    static void DescribeReferences(Engine::ReferenceList<DailyShopCellView>& list);

    std::int32_t DisplayIndex() const { return _productId; }
    bool IsSoldOut() const;

    void SetItem(std::int32_t displayIndex, std::int32_t price, StageRewardType priceType);
    void SetRarity(int rarityIndex);
    void SetRarityFrameEmphasized(bool emphasized);
    void SetName(std::string text);
    // Shows nothing below 2.
    void SetAmount(std::int32_t amount);
    // The line-up's goods cost a currency; the diamond cell is free, then paid by an ad.
    void SetPrice(Price price);
    // Shown only for a percent above 0.
    void SetDiscountBadge(std::int32_t percent, std::string label);
    void SetSoldOut(bool soldOut);
    void SetPurchased() { SetSoldOut(true); }
    void SetRedDotPath(std::string path);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Image> _rarityFrameImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _amountText;
    Engine::Handle<Engine::SceneObject> _soldOutOverlay;
    Engine::Handle<RedDotView> _redDotView;
    Engine::Handle<Engine::SceneObject> _discountBadgeRoot;
    Engine::Handle<Engine::Ui::Label> _discountText;
    // Hidden images, one frame sprite a rarity in the order of its index.
    Engine::Handle<Engine::SceneObject> _rarityFrames;
    std::vector<std::shared_ptr<Engine::Sprite>> _rarityFrameSprites;
    std::string _amountFormat{DefaultAmountFormat};
};

} // namespace Quellmark::Shop
