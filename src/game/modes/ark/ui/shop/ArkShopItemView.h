#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/types/MetaTypes.h"

#include <cstdint>
#include <string>

namespace Engine::Ui {
class Button;
}

namespace Quellmark {
class ShopCellView;
namespace Modes {
struct ArkShopItemState;
}
} // namespace Quellmark

namespace Quellmark::Ui {

// One Ark shop item on the kit's shop cell: its reward, the stock or purchases left, and its
// price (an ad or the store's price). While it cannot be bought a veil lies over the cell, and sold out a
// stamp, both letting the price's tap through, so that the shop can say why. An ad item whose stock
// recharges has an info button whose bubble tells the interval and, while the stock is empty, the time
// to the next recharge, which the tab writes every second.
class ArkShopItemView final : public Engine::TemplateBound<ArkShopItemView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ArkShopItemView>& list);

    void Bind(const Modes::ArkShopItemState& state);
    void SetVisible(bool visible);
    void SetChargeRemainingText(std::string text);
    // The bubble's text as it stands now.
    std::string BuildChargeTooltip() const;

    std::int32_t ItemId() const { return _itemId; }
    bool ShowsChargeTimer() const { return _showChargeTimer; }
    const Engine::Handle<ShopCellView>& Cell() const { return _cell; }

    Engine::CallbackList<void(std::int32_t)> PurchaseClicked;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCellClicked();
    void OnChargeInfoClicked();
    void OnRewardClicked(StageRewardType type);

    Engine::Handle<ShopCellView> _cell;
    Engine::Handle<Engine::Ui::Button> _chargeInfoButton;
    Engine::Handle<Engine::SceneObject> _disabledOverlay;
    Engine::Handle<Engine::SceneObject> _soldOutOverlay;
    std::int32_t _itemId = 0;
    bool _showChargeTimer = false;
    StageRewardType _rewardType = StageRewardType::None;
    std::string _chargeIntervalMessage;
    std::string _nextChargeLabel;
    std::string _chargeRemainingMessage;
};

} // namespace Quellmark::Ui
