#pragma once

#include "game/data/types/MetaTypes.h"
#include "game/shop/lobby/ui/PricedShopCell.h"

#include <cstdint>
#include <string>

namespace Engine::Ui {
class Label;
}

namespace Quellmark::Shop {

// One bundle of the gold or reinforcement-stone shop: its icon, name and amount over the price button,
// whose tap hands the bundle's row id to the section.
class FixedShopCellView final : public Engine::TemplateBound<FixedShopCellView, PricedShopCell<std::int32_t>>
{
public:
    static void DescribeReferences(Engine::ReferenceList<FixedShopCellView>& list);

    void SetProduct(std::int32_t productId, std::string productName, std::int32_t amount, std::int32_t price,
                    StageRewardType priceType);

private:
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _amountText;
};

} // namespace Quellmark::Shop
