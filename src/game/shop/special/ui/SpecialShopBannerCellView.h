#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Label;
}

namespace Quellmark {

class CountdownView;
class CurrencyIconView;
class PriceButtonView;
struct SpecialShopPackageConfig;
struct SpecialShopPackageRewardConfig;

namespace Ui {

// One special shop package as a banner: its name, value badge, reward icons and the price on the buy
// button, and for a timed offer the time left and the purchases left. Every package names its banner
// template (`shop/special/banners/...`), so the families look apart while they share this view. A tap
// on the price raises `Clicked` with the cell; a currency icon opens its detail, a unit its page.
class SpecialShopBannerCellView final : public Engine::TemplateBound<SpecialShopBannerCellView>
{
public:
    using IconResolver = std::function<std::string(const SpecialShopPackageRewardConfig&)>;

    static void DescribeReferences(Engine::ReferenceList<SpecialShopBannerCellView>& list);

    std::int32_t PackageId() const { return _packageId; }
    const std::string& InstanceId() const { return _instanceId; }
    const Engine::Handle<PriceButtonView>& PriceButton() const { return _priceButton; }

    // Takes the row's id and shows its rewards anew; the name is cleared until SetName.
    void SetPackage(const SpecialShopPackageConfig& config, const std::vector<SpecialShopPackageRewardConfig>& rewards,
                    const IconResolver& iconResolver);
    void SetName(std::string name);
    // The badge shows exactly for a percent above 0.
    void SetValueBadge(std::int32_t valuePercent, std::string valueLabel);
    // "-" for an empty price.
    void SetPrice(std::string localizedPrice);
    void SetInteractable(bool interactable);
    // An instance id makes the cell a timed offer's; empty makes it a permanent package's.
    void SetTimedInstance(std::string instanceId);
    // Counts down to the expiry (UTC ticks); 0 hides the countdown.
    void SetCountdownExpiry(std::int64_t expiryTicksUtc);
    // Empty hides the purchases left.
    void SetRemainingPurchaseLabel(std::string label);
    void SetClickListener(Engine::Callback<void(Engine::Handle<SpecialShopBannerCellView>)> callback);
    void RemoveClickListener();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ClearRewardIcons();
    void OnBuyClicked();
    void ApplyPrice();

    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::SceneObject> _valueBadgeRoot;
    Engine::Handle<Engine::Ui::Label> _valuePercentText;
    Engine::Handle<PriceButtonView> _priceButton;
    Engine::Handle<Engine::SceneObject> _rewardGridRoot;
    Engine::Handle<CurrencyIconView> _rewardIconPrefab;
    Engine::Handle<Engine::SceneObject> _countdownRoot;
    Engine::Handle<CountdownView> _countdown;
    Engine::Handle<Engine::SceneObject> _purchaseCountRoot;
    Engine::Handle<Engine::Ui::Label> _purchaseCountText;
    std::vector<Engine::Handle<CurrencyIconView>> _rewardIcons;
    Engine::Callback<void(Engine::Handle<SpecialShopBannerCellView>)> _clickCallback;
    std::int32_t _packageId = -1;
    std::string _instanceId;
    std::string _price;
    bool _interactable = true;
};

} // namespace Ui
} // namespace Quellmark
