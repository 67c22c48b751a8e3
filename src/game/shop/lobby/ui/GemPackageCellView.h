#pragma once

#include "game/shop/lobby/ui/PricedShopCell.h"

#include <cstdint>
#include <string>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {
class LocalizedTextView;
}

namespace Quellmark::Shop {

// One gem package: its icon and grade, its gems, the first purchase's bonus with its badge, and the
// store's price on the price button, whose tap hands the package's store product id to the section.
class GemPackageCellView final : public Engine::TemplateBound<GemPackageCellView, PricedShopCell<std::string>>
{
public:
    static void DescribeReferences(Engine::ReferenceList<GemPackageCellView>& list);

    void SetPackage(std::string productId, std::string gradeLabelKey, std::int32_t baseAmount,
                    bool firstPurchaseAvailable);
    void SetPrice(std::string localizedPrice);
    void SetEffectActive(bool active);
    void SetInteractable(bool interactable);

private:
    Engine::Handle<LocalizedTextView> _gradeLabel;
    Engine::Handle<Engine::Ui::Label> _amountText;
    Engine::Handle<Engine::Ui::Label> _bonusText;
    Engine::Handle<Engine::SceneObject> _firstPurchaseBadge;
    Engine::Handle<Engine::SceneObject> _effectObject;
};

} // namespace Quellmark::Shop
