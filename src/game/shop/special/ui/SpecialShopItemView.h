/*
 * Declares the shop item that a screen fills through setters and that reports a tap on its buy
 * button through the callback given to Bind. Each setter covers its own part of the item, so a
 * reused item keeps its old cycle, rewards, purchases left and sold-out state until those setters
 * are called too.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "game/data/types/ShopCycle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class CurrencyIconView;
class PriceButtonView;
struct RewardItem;

namespace Ui {

// One paid weekly or monthly product: its frame of the cycle, title, purchase-limit note, reward icons,
// purchases left and the price on its buy button, under a lock once sold out for the period.
class SpecialShopItemView final : public Engine::TemplateBound<SpecialShopItemView>
{
public:
    // Channels are written as 0 to 255 values divided by 255, since Color takes fractions: 236
    // becomes about 0.93.
    static constexpr Engine::Color SinglePurchaseInfoColor{236 / 255.0f, 46 / 255.0f, 0, 1};
    static constexpr Engine::Color RepeatPurchaseInfoColor{3 / 255.0f, 191 / 255.0f, 76 / 255.0f, 1};
    static constexpr Engine::Color WeeklyRemainColor{165 / 255.0f, 192 / 255.0f, 219 / 255.0f, 1};
    static constexpr Engine::Color MonthlyRemainColor{141 / 255.0f, 147 / 255.0f, 225 / 255.0f, 1};

    static void DescribeReferences(Engine::ReferenceList<SpecialShopItemView>& list);

    // Stays 0 until Bind has run.
    std::int32_t ItemId() const { return _itemId; }
    const Engine::Handle<PriceButtonView>& PurchaseButton() const { return _purchaseButton; }

    void Bind(std::int32_t itemId, std::string title, std::string purchaseLimitText, std::string priceText,
              Engine::Callback<void()> onPurchaseClicked);
    // An empty text hides the whole note box.
    void SetPurchaseLimitText(std::string text);
    // Monthly has its own look; every other value is drawn as weekly.
    void SetCycle(EShopCycle cycle);
    // An empty text hides the remain box, while singlePurchase colors the purchase-limit note
    // instead.
    void SetRemainCount(std::string text, bool singlePurchase);
    void SetRewards(const std::vector<RewardItem>& rewards);
    // Has no visible effect while the item is sold out.
    void SetPurchasable(bool interactable);
    // Also sets the purchasable flag to the opposite, so call SetPurchasable after it.
    void SetSoldOut(bool soldOut);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPurchaseClicked();
    void ApplyPrice();

    Engine::Handle<Engine::Ui::Image> _frameBackground;
    Engine::Handle<Engine::Ui::Image> _weeklyFrame;
    Engine::Handle<Engine::Ui::Image> _monthlyFrame;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::SceneObject> _infoBox;
    Engine::Handle<Engine::Ui::Label> _purchaseLimitText;
    Engine::Handle<Engine::Ui::Label> _purchaseLimitShadowText;
    Engine::Handle<Engine::Ui::Image> _infoBackground;
    Engine::Handle<Engine::SceneObject> _rewardBoxRoot;
    Engine::Handle<CurrencyIconView> _rewardIconPrefab;
    Engine::Handle<Engine::SceneObject> _remainBox;
    Engine::Handle<Engine::Ui::Image> _remainBackground;
    Engine::Handle<Engine::Ui::Label> _remainCountText;
    Engine::Handle<PriceButtonView> _purchaseButton;
    Engine::Handle<Engine::SceneObject> _lockOverlay;
    // Grows to the longest reward list shown so far; spare icons are kept hidden for reuse.
    std::vector<Engine::Handle<CurrencyIconView>> _rewardIcons;
    Engine::Callback<void()> _onPurchaseClicked;
    std::int32_t _itemId = 0;
    std::string _price;
    bool _soldOut = false;
    bool _purchasable = true;
};

} // namespace Ui
} // namespace Quellmark
