/*
 * Declares the passive face of the patrol popup, which a presenter drives. Buttons go out as
 * handles for the presenter to bind, and the rest comes in through setters that take finished
 * texts and flags, so no patrol rule or translation is decided here. The setters are called again
 * at each refresh and must bear being repeated with the same values.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/RewardItem.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// The patrol popup's face: the lock, the cap and the cleared stage, the time gathered, the rewards that
// a claim would pay with what an hour pays beneath them, the claim and fast patrol buttons, and the
// fast patrol's charges with their tooltip. Every part is optional.
class ArkPatrolPopupView final : public Engine::TemplateBound<ArkPatrolPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkPatrolPopupView> Declared{"Quellmark.Ui",
                                                                                    "ArkPatrolPopupView"};
    static void DescribeReferences(Engine::ReferenceList<ArkPatrolPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // Returned by value, unlike the other buttons, because it comes from another component and not
    // from a field here.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    const Engine::Handle<Engine::Ui::Button>& ClaimButton() const { return _claimButton; }
    const Engine::Handle<Engine::Ui::Button>& FastButton() const { return _fastButton; }
    const Engine::Handle<Engine::Ui::Button>& ChargeInfoButton() const { return _chargeInfoButton; }

    // The message is written in both states, so unlocking with an empty one also clears the lock
    // text.
    void SetLocked(bool locked, std::string message);
    void SetHeader(std::string maxTimeText, std::string stageText);
    void SetAccumulatedTime(std::string text);
    // The lists are matched by index: the rate at 1 belongs to the reward at 1. Entries past the
    // second have no place and are not shown.
    void SetAccumulatedRewards(const std::vector<RewardItem>& rewards, const std::vector<std::string>& hourlyTexts,
                               bool hasReward);
    void SetClaimButtonState(bool interactable);
    // adRequired only picks the icon's picture; interactable alone decides whether the button
    // takes taps.
    void SetFastButtonState(std::string label, bool interactable, bool adRequired);
    void SetChargeInfo(std::string countText);
    void SetChargeTooltip(bool visible, std::string message);
    bool IsChargeTooltipVisible() const;
    // The object hit is the charge-info button or lies inside it.
    bool IsInsideChargeInfo(const Engine::SceneObject& target) const;

protected:
    void Awake() override;

private:
    // The text is a pointer so that null can mean "leave the words as they are". It is read only
    // during the call.
    void ApplyButtonState(const Engine::Handle<Engine::Ui::Button>& button,
                          const Engine::Handle<Engine::Ui::Label>& label, const std::string* text, bool interactable);
    std::vector<Engine::Handle<CurrencyIconView>> RewardSlots() const;
    std::vector<Engine::Handle<Engine::Ui::Label>> HourlyTexts() const;

    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::SceneObject> _lockPanel;
    // What the lock panel stands in for.
    Engine::Handle<Engine::SceneObject> _unlockedRoot;
    Engine::Handle<Engine::Ui::Label> _lockText;
    Engine::Handle<Engine::Ui::Label> _maxTimeText;
    Engine::Handle<Engine::Ui::Label> _stageText;
    Engine::Handle<Engine::Ui::Label> _accumulatedTimeText;
    // The reward slots pair by digit with the hourly rate labels below.
    Engine::Handle<CurrencyIconView> _accumulatedReward0;
    Engine::Handle<CurrencyIconView> _accumulatedReward1;
    Engine::Handle<Engine::Ui::Label> _hourlyRate0;
    Engine::Handle<Engine::Ui::Label> _hourlyRate1;
    Engine::Handle<Engine::SceneObject> _noRewardOverlay;
    Engine::Handle<Engine::Ui::Button> _claimButton;
    Engine::Handle<Engine::Ui::Label> _claimButtonLabel;
    Engine::Handle<Engine::Ui::Button> _fastButton;
    Engine::Handle<Engine::Ui::Label> _fastButtonLabel;
    Engine::Handle<Engine::Ui::Image> _fastAdIcon;
    // Only the sprites of these two images are read; _fastAdIcon is the one that shows them.
    Engine::Handle<Engine::Ui::Image> _adActiveSprite;
    Engine::Handle<Engine::Ui::Image> _adRemovedSprite;
    Engine::Handle<Engine::Ui::Label> _chargeCountText;
    // Its object and all beneath it form the area that IsInsideChargeInfo tests.
    Engine::Handle<Engine::Ui::Button> _chargeInfoButton;
    Engine::Handle<Engine::SceneObject> _chargeTooltipRoot;
    Engine::Handle<Engine::Ui::Label> _chargeTooltipText;
    // The label colours for a button that takes taps and for one that does not. The second is a
    // half grey at full alpha, so the words darken without turning see-through. Neither is among
    // the template references.
    Engine::Color _enabledLabelColor = Engine::Color::White();
    Engine::Color _disabledLabelColor{0.5f, 0.5f, 0.5f, 1.0f};
};

} // namespace Quellmark::Ui
