#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/ui/kit/shop/SpinnerPurchase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
}

namespace Quellmark::Modes {
class IArkGachaService;
class IArkPackageService;
class IArkShopService;
struct ArkShopItemState;
struct ArkShopPurchaseResult;
} // namespace Quellmark::Modes

namespace Quellmark::Ui {

class ArkShopGachaSectionView;
class ArkShopItemView;
class ArkShopPackageSectionView;

// The Ark shop popup's Shop tab: the row of Ark shop items, each bought by an ad from a stock that
// recharges or through the store, over the gacha and package sections. While its panel shows, a timer
// keeps the recharge times and the module package's time left current each second and settles the
// stock when a recharge is due. A successful purchase goes to the popup, which shows the rewards.
class ArkShopTabPanelView final : public Engine::TemplateBound<ArkShopTabPanelView>
{
public:
    static constexpr double TimerIntervalSeconds = 1.0;

    static void DescribeReferences(Engine::ReferenceList<ArkShopTabPanelView>& list);

    const Engine::Handle<ArkShopGachaSectionView>& GachaSection() const { return _gachaSection; }
    const Engine::Handle<ArkShopPackageSectionView>& PackageSection() const { return _packageSection; }
    const std::vector<Engine::Handle<ArkShopItemView>>& ItemSlots() const { return _itemSlots; }

    // Without a shop service nothing is bound.
    void Initialize(Modes::IArkShopService* shopService, Modes::IArkPackageService* packageService,
                    Modes::IArkGachaService* gachaService);
    void Cleanup();
    void Refresh();
    void RefreshAndBind();
    void Bind(const std::vector<Modes::ArkShopItemState>* items);
    void TickTimers();
    bool IsPurchasing() const { return _isPurchasing; }
    bool IsTimerRunning() const { return _timerCts.has_value(); }

    Engine::CallbackList<void(const Modes::ArkShopPurchaseResult&)> PurchaseSucceeded;
    Engine::CallbackList<void()> LockedFeatureClicked;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void WireCellListeners();
    void RefreshTimerTexts();
    std::string FormatRemaining(std::int32_t itemId) const;
    void StartTimer();
    void StopTimer();
    Engine::Task<> RunTimerAsync(Engine::CancellationToken token);
    void OnCellPurchaseClicked(std::int32_t itemId);
    Engine::Task<> PurchaseAsync(std::int32_t itemId);
    void OnLockedClicked();
    void OnShopStateChanged();

    Engine::Handle<ArkShopItemView> _item1;
    Engine::Handle<ArkShopItemView> _item2;
    Engine::Handle<ArkShopItemView> _item3;
    Engine::Handle<ArkShopItemView> _item4;
    Engine::Handle<ArkShopItemView> _item5;
    Engine::Handle<ArkShopItemView> _item6;
    Engine::Handle<Engine::SceneObject> _lockedButtonRoot;
    Engine::Handle<ArkShopGachaSectionView> _gachaSection;
    Engine::Handle<ArkShopPackageSectionView> _packageSection;
    std::vector<Engine::Handle<ArkShopItemView>> _itemSlots;
    std::vector<Engine::Handle<Engine::Ui::Button>> _lockedButtons;
    Modes::IArkShopService* _shopService = nullptr;
    std::optional<Engine::CancellationSource> _timerCts;
    bool _cellListenersWired = false;
    bool _isPurchasing = false;
    SpinnerPurchase _storePurchase;
};

} // namespace Quellmark::Ui
