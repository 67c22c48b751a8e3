#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/types/MetaTypes.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Label;
}

namespace Quellmark {

class CurrencyIconView;
class RedDotView;
struct RewardItem;

namespace Ui {

class SpecialShopItemView;

// The Weekly or Monthly tab of the special shop: the time until the next period, the cycle's free
// product (its icon, tapped to claim, covered once claimed) and the paid products as items.
class SpecialShopPanel final : public Engine::TemplateBound<SpecialShopPanel>
{
public:
    static void DescribeReferences(Engine::ReferenceList<SpecialShopPanel>& list);

    const std::vector<Engine::Handle<SpecialShopItemView>>& Items() const { return _items; }
    const Engine::Handle<CurrencyIconView>& FreeRewardIcon() const { return _freeRewardIcon; }

    void SetTimer(std::string text);
    void SetFreeProduct(std::string label, const RewardItem& reward);
    // No action leaves a tap on the free icon doing nothing.
    void SetFreeClaimState(bool claimed, Engine::Callback<void()> onClaim);
    void SetFreeRedDotPath(std::string nodePath);
    // Makes items until there are `count`, shows exactly the first `count` and hands back the list.
    const std::vector<Engine::Handle<SpecialShopItemView>>& EnsureItems(std::size_t count);
    // The height that shows the timer, the free product and every product shown, with no room under them.
    float ContentHeight() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFreeIconClicked(StageRewardType type);

    Engine::Handle<Engine::Ui::Label> _timerText;
    Engine::Handle<Engine::Ui::Label> _freeProductLabel;
    Engine::Handle<CurrencyIconView> _freeRewardIcon;
    Engine::Handle<Engine::SceneObject> _freeClaimedOverlay;
    Engine::Handle<RedDotView> _freeRedDot;
    Engine::Handle<Engine::SceneObject> _itemRoot;
    Engine::Handle<SpecialShopItemView> _itemPrefab;
    std::vector<Engine::Handle<SpecialShopItemView>> _items;
    Engine::Callback<void()> _onFreeClaim;
};

} // namespace Ui
} // namespace Quellmark
