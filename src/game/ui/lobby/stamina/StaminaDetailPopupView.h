#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The stamina refill popup's parts: the daily reset timer, the ad and gem refill buttons with their
// counts, amounts and backgrounds, and the stamina package offer. The backgrounds of "available" and
// "unavailable" are taken from hidden images of the template; the close button and the dim are the
// popup frame's own.
class StaminaDetailPopupView final : public Engine::TemplateBound<StaminaDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StaminaDetailPopupView> Declared{"Quellmark.Ui",
                                                                                        "StaminaDetailPopupView"};
    static void DescribeReferences(Engine::ReferenceList<StaminaDetailPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    const Engine::Handle<Engine::Ui::Button>& AdButton() const { return _adButton; }
    const Engine::Handle<Engine::Ui::Button>& GemButton() const { return _gemButton; }
    const Engine::Handle<Engine::Ui::Button>& PackageButton() const { return _packageButton; }

    void SetDailyResetTimer(std::string text);
    void SetAdCount(std::string text);
    void SetAdAmount(std::string text);
    void SetAdAvailable(bool available);
    void SetGemCost(std::string text);
    void SetGemAmount(std::string text);
    void SetGemAvailable(bool available);
    void SetPackageVisible(bool visible);
    void SetPackagePrice(std::string text);
    void SetPackageStaminaAmount(std::string text);
    void SetPackageTicketAmount(std::string text);

    bool IsPackageVisible() const;

private:
    static void SetBackground(const Engine::Handle<Engine::Ui::Image>& target,
                              const Engine::Handle<Engine::Ui::Image>& source);

    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _dailyResetTimerText;
    Engine::Handle<Engine::Ui::Button> _adButton;
    Engine::Handle<Engine::Ui::Label> _adCountText;
    Engine::Handle<Engine::Ui::Label> _adAmountText;
    Engine::Handle<Engine::Ui::Image> _adAvailableSprite;
    Engine::Handle<Engine::Ui::Button> _gemButton;
    Engine::Handle<Engine::Ui::Label> _gemCostText;
    Engine::Handle<Engine::Ui::Label> _gemAmountText;
    Engine::Handle<Engine::Ui::Image> _gemAvailableSprite;
    Engine::Handle<Engine::Ui::Image> _unavailableSprite;
    Engine::Handle<Engine::SceneObject> _packageRoot;
    Engine::Handle<Engine::Ui::Button> _packageButton;
    Engine::Handle<Engine::Ui::Label> _packagePriceText;
    Engine::Handle<Engine::Ui::Label> _packageStaminaText;
    Engine::Handle<Engine::Ui::Label> _packageTicketText;
};

} // namespace Quellmark::Ui
