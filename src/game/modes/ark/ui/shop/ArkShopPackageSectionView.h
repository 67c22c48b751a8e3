#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/ui/kit/shop/SpinnerPurchase.h"

#include <cstdint>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
class PriceButtonView;
namespace Modes {
class IArkPackageService;
struct ArkPackagePurchaseResult;
struct ArkPackageState;
} // namespace Modes
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkModuleIconSlotView;

// The shop tab's two Ark store packages. The stage skip shows its rewards and its price, or why it is
// locked; the module package shows the modules chosen for it, the time left to buy it (every hour
// counted, for an offer of days) and either the way to choose them or, once all are chosen, its price.
// Both are bought through the store behind the spinner.
class ArkShopPackageSectionView final : public Engine::TemplateBound<ArkShopPackageSectionView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ArkShopPackageSectionView>& list);

    // Without a service both packages hide.
    void Initialize(Modes::IArkPackageService* packageService);
    void Cleanup();
    void Refresh();
    // Each second: the module package's time left, or its end.
    void TickTimer();
    bool IsPurchasing() const { return _purchase.Busy(); }

    Engine::CallbackList<void(const Modes::ArkPackagePurchaseResult&)> PurchaseSucceeded;
    Engine::CallbackList<void()> ModuleSelectionRequested;
    Engine::CallbackList<void(Engine::Handle<Engine::Ui::RectTransform>, ArkPackageType)> InfoRequested;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void WireListeners();
    void BindSkip(const Modes::ArkPackageState& state);
    void BindModule(const Modes::ArkPackageState& state);
    void ShowRemaining();
    Engine::Task<> PurchaseAsync(ArkPackageType type);
    void OnSkipPurchaseClicked();
    void OnModulePurchaseClicked();
    void OnModuleSelectClicked();
    void OnModuleSlotClicked(std::int32_t moduleId);
    void OnSkipInfoClicked();
    void OnModuleInfoClicked();
    void OnStateChanged();

    Engine::Handle<Engine::SceneObject> _skipRoot;
    Engine::Handle<Engine::Ui::Label> _skipDescriptionText;
    Engine::Handle<Engine::SceneObject> _skipLockedOverlayRoot;
    Engine::Handle<Engine::Ui::Label> _skipLockedOverlayText;
    Engine::Handle<PriceButtonView> _skipPurchaseButton;
    Engine::Handle<Engine::Ui::Button> _skipInfoButton;
    Engine::Handle<Engine::SceneObject> _skipRewardRoot;
    Engine::Handle<Engine::SceneObject> _moduleRoot;
    Engine::Handle<Engine::Ui::Label> _moduleNameText;
    Engine::Handle<Engine::Ui::Label> _moduleRemainTimeText;
    Engine::Handle<Engine::SceneObject> _moduleSlotRoot;
    Engine::Handle<Engine::Ui::Button> _moduleSelectButton;
    Engine::Handle<PriceButtonView> _modulePurchaseButton;
    Engine::Handle<Engine::SceneObject> _modulePurchaseDimRoot;
    Engine::Handle<Engine::Ui::Button> _moduleInfoButton;
    // Under their roots in the template's order; a package with more shows the first ones.
    std::vector<Engine::Handle<CurrencyIconView>> _skipRewardIcons;
    std::vector<Engine::Handle<ArkModuleIconSlotView>> _moduleSelectionSlots;
    Modes::IArkPackageService* _packageService = nullptr;
    bool _listenersWired = false;
    SpinnerPurchase _purchase;
};

} // namespace Quellmark::Ui
