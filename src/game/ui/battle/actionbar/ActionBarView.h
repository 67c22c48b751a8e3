/*
 * Declares the battle's action bar and the small component that each of its slots carries.
 * ActionBarSlotView answers for the visibility of one slot, and ActionBarView reaches the slots
 * through the ActionBarSlot value given to SetSlotVisible and ResolveSlotView. Presses leave
 * through one stored callback per button, while panel changes are announced through a callback
 * list that several listeners can share. The handles are private and are bound by name through
 * DescribeReferences. Prices, cooldown and interactability are pushed in from outside, so the view
 * holds display state and not the game's rules.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/ui/battle/actionbar/ActionBarSlot.h"

#include <cstdint>

namespace Engine::Ui {
// Forward declarations are enough because this header names these types only inside
// Engine::Handle; a source file that calls their members has to include the matching engine/ui
// header itself.
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One slot of the action bar. A hidden slot keeps its place in the bar and lets taps through; the
// slot's group opacity in the template says whether it starts shown.
class ActionBarSlotView final : public Engine::Component
{
public:
    void SetVisible(bool visible);
    void ApplyVisible(bool visible);
    // Reads the cached flag and not the canvas group, so code that changes the group's opacity
    // directly would leave this answer unchanged.
    bool IsVisible() const { return _visible; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::CanvasGroup> _canvasGroup;
    // Both flags start as true, so a slot that is asked before its Awake has run reports itself as
    // visible.
    bool _initiallyVisible = true;
    bool _visible = true;
};

// The strip along the bottom of the battle: the skill draw button with its price, and the buttons of
// the unit, upgrade, bounty and craft panels, of which at most one is open above the bar. The bounty
// button counts its cooldown down in whole seconds.
class ActionBarView final : public Engine::TemplateBound<ActionBarView>, public Contracts::IActionBarSlotView
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ActionBarView> Declared{"Quellmark.Ui", "ActionBarView"};

    static constexpr std::string_view ButtonPressHapticId = "Weak";
    // The f suffix keeps the division in floating point: 128 / 255 in integers would be 0 and give
    // black, while 128 / 255.0f gives about 0.502 for a mid grey. Alpha stays at 1, so the tint
    // darkens without fading.
    static constexpr Engine::Color BountyCooldownTintColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    // Works out to about 0.878, 0.380 and 0.459, a soft red at full alpha.
    static constexpr Engine::Color InsufficientCostColor{224 / 255.0f, 97 / 255.0f, 117 / 255.0f, 1};

    // Being a static member, it can name the private handle fields by pointer to member, which a
    // free function could not do without friendship. A new handle that the template should fill
    // needs an entry in this list as well as a field.
    static void DescribeReferences(Engine::ReferenceList<ActionBarView>& list);

    void SetUnitListener(Engine::Callback<void()> callback);
    void SetCreateListener(Engine::Callback<void()> callback);
    void SetUpgradeListener(Engine::Callback<void()> callback);
    void SetBountyListener(Engine::Callback<void()> callback);
    void SetCraftListener(Engine::Callback<void()> callback);
    void RemoveAllListeners();

    // A price below 1 shows `freeText` in white.
    void SetCreateCost(std::int32_t cost, std::int32_t currentMineral, const std::string& freeText);
    void SetCreateInteractable(bool interactable);
    void SetBountyCooldown(float cooldownRemaining);

    void ToggleUnitPanel();
    void ToggleUpgradePanel();
    void ToggleBountyPanel();
    void ToggleCraftPanel();
    void CloseAllPanels();
    bool IsAnyPanelOpen() const;
    float GetExpandedPanelHeight() const;

    void SetSlotVisible(ActionBarSlot slot, bool visible) override;
    Engine::Handle<ActionBarSlotView> ResolveSlotView(ActionBarSlot slot) const;
    Engine::Handle<Engine::Ui::RectTransform> CreateSkillButtonRect() const;

    // Hands out the list itself by reference, so listeners are added to and removed from the
    // view's own member. The reference must not be kept longer than the view lives.
    Engine::CallbackList<void(bool)>& OnExpandChanged() { return _onExpandChanged; }

protected:
    void Awake() override;

private:
    void HandleUnitClick();
    void HandleCreateClick();
    void HandleUpgradeClick();
    void HandleBountyClick();
    void HandleCraftClick();
    void TogglePanel(const Engine::Handle<Engine::SceneObject>& target);
    void SetPanelActive(const Engine::Handle<Engine::SceneObject>& panel, bool active);
    void RefreshCloseOverlays();
    static bool IsActive(const Engine::Handle<Engine::SceneObject>& object);

    Engine::Handle<Engine::Ui::Button> _unitButton;
    Engine::Handle<Engine::Ui::Button> _createSkillButton;
    Engine::Handle<Engine::Ui::Button> _upgradeButton;
    Engine::Handle<Engine::Ui::Button> _bountyButton;
    Engine::Handle<Engine::Ui::Button> _craftButton;
    Engine::Handle<Engine::SceneObject> _gachaCreateSlot;
    Engine::Handle<Engine::SceneObject> _unitSlot;
    Engine::Handle<Engine::SceneObject> _upgradeSlot;
    Engine::Handle<Engine::SceneObject> _bountySlot;
    Engine::Handle<Engine::SceneObject> _craftSlot;
    Engine::Handle<ActionBarSlotView> _gachaCreateSlotView;
    Engine::Handle<ActionBarSlotView> _unitSlotView;
    Engine::Handle<ActionBarSlotView> _upgradeSlotView;
    Engine::Handle<ActionBarSlotView> _bountySlotView;
    Engine::Handle<ActionBarSlotView> _craftSlotView;
    Engine::Handle<Engine::Ui::Label> _createSkillCostText;
    Engine::Handle<Engine::Ui::Label> _bountyCooldownText;
    Engine::Handle<Engine::SceneObject> _bountyCooldownBackground;
    Engine::Handle<Engine::SceneObject> _unitExpandPanel;
    Engine::Handle<Engine::SceneObject> _upgradeExpandPanel;
    Engine::Handle<Engine::SceneObject> _bountyExpandPanel;
    Engine::Handle<Engine::SceneObject> _craftExpandPanel;
    Engine::Handle<Engine::Ui::RectTransform> _expandPanelContainer;
    Engine::Handle<Engine::SceneObject> _unitCloseOverlay;
    Engine::Handle<Engine::SceneObject> _upgradeCloseOverlay;
    Engine::Handle<Engine::SceneObject> _bountyCloseOverlay;
    Engine::Handle<Engine::SceneObject> _craftCloseOverlay;
    Engine::Handle<Engine::SceneObject> _unitIcon;
    Engine::Handle<Engine::SceneObject> _upgradeIcon;
    Engine::Handle<Engine::SceneObject> _bountyIcon;
    Engine::Handle<Engine::SceneObject> _craftIcon;
    float _upgradePanelExtraRaise = 170;

    Engine::CallbackList<void(bool)> _onExpandChanged;
    Engine::Callback<void()> _unitCallback;
    Engine::Callback<void()> _createCallback;
    Engine::Callback<void()> _upgradeCallback;
    Engine::Callback<void()> _bountyCallback;
    Engine::Callback<void()> _craftCallback;
    // Starts at -1, which no remaining time of zero or more gives in whole seconds, so the first
    // real value always counts as different from the last one displayed.
    std::int32_t _lastDisplayedCooldown = -1;
    Engine::Handle<Engine::Ui::Image> _bountyButtonImage;
    Engine::Handle<Engine::Ui::Image> _bountyIconImage;
    Engine::Color _bountyButtonOriginalColor = Engine::Color::White();
    Engine::Color _bountyIconOriginalColor = Engine::Color::White();
};

} // namespace Quellmark::Ui
