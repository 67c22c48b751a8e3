/*
 * Shows the action bar: its slots, the draw's price, the bounty cooldown and the expanding panels.
 * Awake prepares the slot views and stores the bounty button's and icon's colours, which the
 * cooldown later tints and restores. Button clicks go through a handler of the view to a callback
 * that the presenter supplies. The toggles share TogglePanel, which keeps at most one panel open,
 * matches the container and close overlays to it, and then notifies the expand listeners. Which
 * panel is open is not stored; it is read from the objects' active flags.
 */
#include "game/ui/battle/actionbar/ActionBarView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/kit/feedback/ButtonFeedback.h"

#include <cmath>
#include <string>

namespace Quellmark::Ui {

// Turns the template's opacity into a plain shown or hidden state. A group at 0.5 counts as
// visible and is set to 1, while one at 0 is hidden and also stops taking input.
void ActionBarSlotView::Awake()
{
    _canvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
    // The template says how a slot starts through its group's opacity.
    if (_canvasGroup)
        _initiallyVisible = _canvasGroup->Alpha() > 0;
    ApplyVisible(_initiallyVisible);
}

void ActionBarSlotView::SetVisible(bool visible)
{
    ApplyVisible(visible);
}

void ActionBarSlotView::ApplyVisible(bool visible)
{
    // Without a group there is nothing to switch, so the call is ignored and _visible keeps its
    // value.
    if (!_canvasGroup)
        return;
    _visible = visible;
    // Opacity and input change together, because a slot that is merely transparent could still
    // catch clicks. The object itself stays active.
    _canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
    _canvasGroup->SetBlocksInput(visible);
    _canvasGroup->SetInteractable(visible);
}

// Binds the template's names to the fields. The three required buttons, the cost text and the
// panel container are dereferenced below without a test, so making one of them optional means
// adding tests where it is used. Code that uses an optional reference has to allow for an empty
// handle.
void ActionBarView::DescribeReferences(Engine::ReferenceList<ActionBarView>& list)
{
    list.Required("unitButton", &ActionBarView::_unitButton);
    list.Required("createSkillButton", &ActionBarView::_createSkillButton);
    list.Required("upgradeButton", &ActionBarView::_upgradeButton);
    list.Optional("bountyButton", &ActionBarView::_bountyButton);
    list.Optional("craftButton", &ActionBarView::_craftButton);
    list.Optional("gachaCreateSlot", &ActionBarView::_gachaCreateSlot);
    list.Optional("unitSlot", &ActionBarView::_unitSlot);
    list.Optional("upgradeSlot", &ActionBarView::_upgradeSlot);
    list.Optional("bountySlot", &ActionBarView::_bountySlot);
    list.Optional("craftSlot", &ActionBarView::_craftSlot);
    list.Required("createSkillCostText", &ActionBarView::_createSkillCostText);
    list.Optional("bountyCooldownText", &ActionBarView::_bountyCooldownText);
    list.Optional("bountyCooldownBackground", &ActionBarView::_bountyCooldownBackground);
    list.Required("unitExpandPanel", &ActionBarView::_unitExpandPanel);
    list.Required("upgradeExpandPanel", &ActionBarView::_upgradeExpandPanel);
    list.Optional("bountyExpandPanel", &ActionBarView::_bountyExpandPanel);
    list.Optional("craftExpandPanel", &ActionBarView::_craftExpandPanel);
    list.Required("expandPanelContainer", &ActionBarView::_expandPanelContainer);
    list.Optional("unitCloseOverlay", &ActionBarView::_unitCloseOverlay);
    list.Optional("upgradeCloseOverlay", &ActionBarView::_upgradeCloseOverlay);
    list.Optional("bountyCloseOverlay", &ActionBarView::_bountyCloseOverlay);
    list.Optional("craftCloseOverlay", &ActionBarView::_craftCloseOverlay);
    list.Optional("unitIcon", &ActionBarView::_unitIcon);
    list.Optional("upgradeIcon", &ActionBarView::_upgradeIcon);
    list.Optional("bountyIcon", &ActionBarView::_bountyIcon);
    list.Optional("craftIcon", &ActionBarView::_craftIcon);
}

void ActionBarView::Awake()
{
    // Each slot's root is a group in the template; its slot view is made here.
    const std::pair<const Engine::Handle<Engine::SceneObject>*, Engine::Handle<ActionBarSlotView>*> slots[] = {
        {&_gachaCreateSlot, &_gachaCreateSlotView},
        {&_unitSlot, &_unitSlotView},
        {&_upgradeSlot, &_upgradeSlotView},
        {&_bountySlot, &_bountySlotView},
        {&_craftSlot, &_craftSlotView}};
    // A slot missing from the template keeps an empty view, which SetSlotVisible later ignores.
    for (const auto& [slot, view] : slots)
        if (*slot && !*view)
        {
            *view = (*slot)->GetComponent<ActionBarSlotView>();
            // A slot view already on the object is reused, so that a slot does not get two.
            if (!*view)
                *view = (*slot)->AddComponent<ActionBarSlotView>();
        }
    if (_bountyButton)
    {
        _bountyButtonImage = _bountyButton->Owner().GetComponent<Engine::Ui::Image>();
        // The colour has to be read before any cooldown tint is applied; otherwise the tint would
        // be stored as the original and stay after the cooldown.
        if (_bountyButtonImage)
            _bountyButtonOriginalColor = _bountyButtonImage->Color();
    }
    if (_bountyIcon)
    {
        _bountyIconImage = _bountyIcon->GetComponent<Engine::Ui::Image>();
        if (_bountyIconImage)
            _bountyIconOriginalColor = _bountyIconImage->Color();
    }
    // The text and its background start hidden, and SetBountyCooldown shows them with the first
    // positive value.
    if (_bountyCooldownText)
        _bountyCooldownText->Owner().SetActive(false);
    if (_bountyCooldownBackground)
        _bountyCooldownBackground->SetActive(false);
    if (_bountyButtonImage)
        _bountyButtonImage->SetColor(_bountyButtonOriginalColor);
    if (_bountyIconImage)
        _bountyIconImage->SetColor(_bountyIconOriginalColor);
    for (const auto* button : {&_createSkillButton, &_unitButton, &_upgradeButton, &_bountyButton, &_craftButton})
        HapticButtonFeedback::AddTo(*button, std::string(ButtonPressHapticId), {});
}

// The button is given the view's own handler, and the callback is kept in a field. That way
// RemoveAllListeners can name the handler to remove without knowing who supplied the callback. The
// other listener setters work alike.
void ActionBarView::SetUnitListener(Engine::Callback<void()> callback)
{
    _unitCallback = std::move(callback);
    _unitButton->AddListener({this, &ActionBarView::HandleUnitClick});
}

void ActionBarView::SetCreateListener(Engine::Callback<void()> callback)
{
    _createCallback = std::move(callback);
    _createSkillButton->AddListener({this, &ActionBarView::HandleCreateClick});
}

void ActionBarView::SetUpgradeListener(Engine::Callback<void()> callback)
{
    _upgradeCallback = std::move(callback);
    _upgradeButton->AddListener({this, &ActionBarView::HandleUpgradeClick});
}

void ActionBarView::SetBountyListener(Engine::Callback<void()> callback)
{
    _bountyCallback = std::move(callback);
    // The callback is stored even when the template has no bounty button; it is then just not
    // called.
    if (_bountyButton)
        _bountyButton->AddListener({this, &ActionBarView::HandleBountyClick});
}

void ActionBarView::SetCraftListener(Engine::Callback<void()> callback)
{
    _craftCallback = std::move(callback);
    if (_craftButton)
        _craftButton->AddListener({this, &ActionBarView::HandleCraftClick});
}

// Removes the same object and method pairs that the setters added, then empties the callbacks so
// the view no longer refers to their owner. The expand listeners are a separate list and stay.
void ActionBarView::RemoveAllListeners()
{
    _unitButton->RemoveListener({this, &ActionBarView::HandleUnitClick});
    _createSkillButton->RemoveListener({this, &ActionBarView::HandleCreateClick});
    _upgradeButton->RemoveListener({this, &ActionBarView::HandleUpgradeClick});
    if (_bountyButton)
        _bountyButton->RemoveListener({this, &ActionBarView::HandleBountyClick});
    if (_craftButton)
        _craftButton->RemoveListener({this, &ActionBarView::HandleCraftClick});
    _unitCallback = {};
    _createCallback = {};
    _upgradeCallback = {};
    _bountyCallback = {};
    _craftCallback = {};
}

void ActionBarView::HandleUnitClick()
{
    // The callback is empty before a listener is set and after RemoveAllListeners, so a click at
    // such a time does nothing.
    if (_unitCallback)
        _unitCallback();
}

void ActionBarView::HandleCreateClick()
{
    if (_createCallback)
        _createCallback();
}

void ActionBarView::HandleUpgradeClick()
{
    if (_upgradeCallback)
        _upgradeCallback();
}

void ActionBarView::HandleBountyClick()
{
    if (_bountyCallback)
        _bountyCallback();
}

void ActionBarView::HandleCraftClick()
{
    if (_craftCallback)
        _craftCallback();
}

void ActionBarView::SetCreateCost(std::int32_t cost, std::int32_t currentMineral, const std::string& freeText)
{
    // Zero and negative costs both count as free, and are shown in white whatever the mineral.
    if (cost < 1)
    {
        _createSkillCostText->SetText(freeText);
        _createSkillCostText->SetColor(Engine::Color::White());
        return;
    }
    _createSkillCostText->SetText(std::to_string(cost));
    // Having exactly the cost is enough: at a cost of 50, 49 mineral gives the insufficient colour
    // and 50 gives white. Only the colour changes here; the button stays as clickable as it was.
    _createSkillCostText->SetColor(currentMineral < cost ? InsufficientCostColor : Engine::Color::White());
}

void ActionBarView::SetCreateInteractable(bool interactable)
{
    _createSkillButton->SetInteractable(interactable);
}

// Shows the remaining time in whole seconds and tints the button and icon while it runs.
// _lastDisplayedCooldown holds the second on show, or -1 once the display has been hidden, so the
// objects are touched only when something visible changes.
void ActionBarView::SetBountyCooldown(float cooldownRemaining)
{
    // The text is the key part: without it the background and tints are left alone as well.
    if (!_bountyCooldownText)
        return;
    if (cooldownRemaining > 0)
    {
        // Rounding up keeps the text at 1 until the time is really over: 2.3 and 2.1 both show 3,
        // 2.0 shows 2 and 0.2 shows 1.
        const auto seconds = static_cast<std::int32_t>(std::ceil(cooldownRemaining));
        if (seconds == _lastDisplayedCooldown)
            return;
        // A shown second is at least 1 after rounding up, so zero or less means that nothing was
        // on show. This has to be read before the field is overwritten just below.
        const bool wasHidden = _lastDisplayedCooldown <= 0;
        _bountyCooldownText->SetText(std::to_string(seconds));
        _lastDisplayedCooldown = seconds;
        if (wasHidden)
        {
            _bountyCooldownText->Owner().SetActive(true);
            if (_bountyCooldownBackground)
                _bountyCooldownBackground->SetActive(true);
            if (_bountyButtonImage)
                _bountyButtonImage->SetColor(BountyCooldownTintColor);
            if (_bountyIconImage)
                _bountyIconImage->SetColor(BountyCooldownTintColor);
        }
        return;
    }
    // Already hidden, so repeated zeros cost nothing and do not set the colours again.
    if (_lastDisplayedCooldown == -1)
        return;
    _lastDisplayedCooldown = -1;
    _bountyCooldownText->Owner().SetActive(false);
    if (_bountyCooldownBackground)
        _bountyCooldownBackground->SetActive(false);
    if (_bountyButtonImage)
        _bountyButtonImage->SetColor(_bountyButtonOriginalColor);
    if (_bountyIconImage)
        _bountyIconImage->SetColor(_bountyIconOriginalColor);
}

// Looks at the object's own flag, not at its parents, so a panel can count as open while something
// above it is hidden. An empty handle counts as closed.
bool ActionBarView::IsActive(const Engine::Handle<Engine::SceneObject>& object)
{
    return object && object->IsActiveSelf();
}

// Ignores an empty handle, and leaves an object alone when it is already in the wanted state, so
// callers can pass optional parts and repeat themselves freely.
void ActionBarView::SetPanelActive(const Engine::Handle<Engine::SceneObject>& panel, bool active)
{
    if (panel && panel->IsActiveSelf() != active)
        panel->SetActive(active);
}

// Opens the target, or closes it if it was open, and closes the other panels either way. With the
// unit panel open, toggling the upgrade panel swaps the two and reports true; toggling the upgrade
// panel again closes it and reports false.
void ActionBarView::TogglePanel(const Engine::Handle<Engine::SceneObject>& target)
{
    // Must be read first, because the target is among the four panels closed next.
    const bool wasActive = IsActive(target);
    SetPanelActive(_unitExpandPanel, false);
    SetPanelActive(_upgradeExpandPanel, false);
    SetPanelActive(_bountyExpandPanel, false);
    SetPanelActive(_craftExpandPanel, false);
    SetPanelActive(target, !wasActive);
    // The container follows the target, so it is active just when the toggle has opened a panel.
    SetPanelActive(_expandPanelContainer->OwnerHandle(), !wasActive);
    RefreshCloseOverlays();
    // Comes last, so listeners that ask for the panel height or the open state find the panels
    // already switched.
    _onExpandChanged.Invoke(IsActive(target));
}

void ActionBarView::ToggleUnitPanel()
{
    TogglePanel(_unitExpandPanel);
}

void ActionBarView::ToggleUpgradePanel()
{
    TogglePanel(_upgradeExpandPanel);
}

void ActionBarView::ToggleBountyPanel()
{
    // With an empty target TogglePanel would close the other panels and still activate the
    // container, so a missing panel stops here. The craft toggle has the same test.
    if (_bountyExpandPanel)
        TogglePanel(_bountyExpandPanel);
}

void ActionBarView::ToggleCraftPanel()
{
    if (_craftExpandPanel)
        TogglePanel(_craftExpandPanel);
}

bool ActionBarView::IsAnyPanelOpen() const
{
    return IsActive(_unitExpandPanel) || IsActive(_upgradeExpandPanel) || IsActive(_bountyExpandPanel) ||
           IsActive(_craftExpandPanel);
}

// Closes whatever is open, and can be called when nothing is: the listeners hear false only if a
// panel was open beforehand.
void ActionBarView::CloseAllPanels()
{
    // Read before the panels are switched off, since afterwards the answer would be false each
    // time.
    const bool wasOpen = IsAnyPanelOpen();
    SetPanelActive(_unitExpandPanel, false);
    SetPanelActive(_upgradeExpandPanel, false);
    SetPanelActive(_bountyExpandPanel, false);
    SetPanelActive(_craftExpandPanel, false);
    SetPanelActive(_expandPanelContainer->OwnerHandle(), false);
    RefreshCloseOverlays();
    if (wasOpen)
        _onExpandChanged.Invoke(false);
}

// Gives each button one of two marks: the close overlay while its panel is open, the icon while it
// is not. It derives both from the panels' flags, so it has to run after those have changed.
void ActionBarView::RefreshCloseOverlays()
{
    const std::pair<const Engine::Handle<Engine::SceneObject>*,
                    std::pair<const Engine::Handle<Engine::SceneObject>*, const Engine::Handle<Engine::SceneObject>*>>
        panels[] = {{&_unitExpandPanel, {&_unitCloseOverlay, &_unitIcon}},
                    {&_upgradeExpandPanel, {&_upgradeCloseOverlay, &_upgradeIcon}},
                    {&_bountyExpandPanel, {&_bountyCloseOverlay, &_bountyIcon}},
                    {&_craftExpandPanel, {&_craftCloseOverlay, &_craftIcon}}};
    for (const auto& [panel, marks] : panels)
    {
        const bool open = IsActive(*panel);
        SetPanelActive(*marks.first, open);
        SetPanelActive(*marks.second, !open);
    }
}

float ActionBarView::GetExpandedPanelHeight() const
{
    // Unlike IsActive, this also takes the parents into account, so a bar hidden from above
    // reports no height.
    if (!_expandPanelContainer || !_expandPanelContainer->Owner().IsActiveInHierarchy())
        return 0;
    // The layout is rebuilt before measuring, because a panel opened a moment ago may not have
    // been laid out yet and the size could be the old one.
    Engine::Ui::UiLayout::Rebuild(*_expandPanelContainer);
    float height = _expandPanelContainer->Size().Y;
    // The upgrade panel adds a fixed raise: a container 300 high gives 300 for the unit panel, and
    // 300 plus _upgradePanelExtraRaise for this one.
    if (IsActive(_upgradeExpandPanel))
        height += _upgradePanelExtraRaise;
    return height;
}

void ActionBarView::SetSlotVisible(ActionBarSlot slot, bool visible)
{
    // A slot that the template lacks resolves to an empty handle, and the request is dropped.
    if (auto view = ResolveSlotView(slot))
        view->SetVisible(visible);
}

Engine::Handle<ActionBarSlotView> ActionBarView::ResolveSlotView(ActionBarSlot slot) const
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a slot is added. A new slot also needs its pair in Awake, or its view stays empty.
    switch (slot)
    {
    case ActionBarSlot::GachaCreate: return _gachaCreateSlotView;
    case ActionBarSlot::Unit: return _unitSlotView;
    case ActionBarSlot::Upgrade: return _upgradeSlotView;
    case ActionBarSlot::Bounty: return _bountySlotView;
    case ActionBarSlot::Craft: return _craftSlotView;
    }
    // Reached only with a value outside the listed slots; callers treat the empty handle as no
    // slot.
    return {};
}

Engine::Handle<Engine::Ui::RectTransform> ActionBarView::CreateSkillButtonRect() const
{
    return _createSkillButton->Owner().GetComponent<Engine::Ui::RectTransform>();
}

} // namespace Quellmark::Ui
