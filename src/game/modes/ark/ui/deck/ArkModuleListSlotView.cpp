/*
 * Fills one row of the module list and keeps its switch, dim and icon in step with the bound
 * entry. Bind writes the texts and the switch at once, puts the template's own icon back, then
 * starts a load that swaps in the module's icon when it arrives. A tap on the switch changes
 * nothing here: it passes the module id to the callback from the last Bind, and the owner answers
 * with SetToggleState or a new Bind.
 */
#include "game/modes/ark/ui/deck/ArkModuleListSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ViewSprites.h"

#include <cmath>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkModuleListSlotView> registrar{"ArkModuleListSlotView"};
constexpr std::string_view IconSlotKey = "icon";
} // namespace

void ArkModuleListSlotView::DescribeReferences(Engine::ReferenceList<ArkModuleListSlotView>& list)
{
    list.Optional("icon", &ArkModuleListSlotView::_icon);
    list.Optional("name", &ArkModuleListSlotView::_name);
    list.Optional("description", &ArkModuleListSlotView::_description);
    list.Optional("onOffText", &ArkModuleListSlotView::_onOffText);
    list.Optional("dimmed", &ArkModuleListSlotView::_dimmed);
    list.Optional("toggle", &ArkModuleListSlotView::_toggle);
    list.Optional("toggleIcon", &ArkModuleListSlotView::_toggleIcon);
    list.Optional("activeFill", &ArkModuleListSlotView::_activeFill);
}

void ArkModuleListSlotView::Awake()
{
    CacheTemplateLooks();
    ButtonBinding::Bind(_toggle, {this, &ArkModuleListSlotView::OnToggleClicked});
}

void ArkModuleListSlotView::OnDestroy()
{
    ButtonBinding::Unbind(_toggle, {this, &ArkModuleListSlotView::OnToggleClicked});
    _onToggle = {};
    // Dispose has to come before the reset, which by itself only drops this row's reference to the
    // scope.
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

// The template's picture stands for a module without one, and the knob's laid-out distance from the
// middle is where on and off put it.
void ArkModuleListSlotView::CacheTemplateLooks()
{
    // The flag lets this run again from every Bind without taking a loaded module icon for the
    // template's.
    if (!_defaultIconCached)
    {
        _defaultIconCached = true;
        if (_icon)
            _defaultIconSprite = _icon->Sprite();
    }
    if (!_toggleIconBaseCached && _toggleIcon)
    {
        _toggleIconBaseCached = true;
        // The sign is dropped, so a knob laid out at -18 or at 18 gives 18: on is then 18 and off
        // is -18.
        _toggleIconBaseX = std::fabs(_toggleIcon->AnchoredPosition().X);
    }
}

void ArkModuleListSlotView::Bind(const ArkModuleListEntry& entry, Engine::Callback<void(std::int32_t)> onToggle)
{
    // Must run before the icon and knob are changed below, as a Bind ahead of Awake would
    // otherwise lose the template's values.
    CacheTemplateLooks();
    _onToggle = std::move(onToggle);
    _moduleId = entry.ModuleId;
    SetPlainText(_name, entry.NameText);
    SetPlainText(_description, entry.DescriptionText);
    SetPartActive(_dimmed, !entry.CanToggle);
    if (_toggle)
        _toggle->SetInteractable(entry.CanToggle);
    SetToggleState(entry.IsActive, entry.OnText, entry.OffText);

    // Raised even when the entry has no icon, so the early return below still shuts out an older
    // load.
    const auto generation = ++_iconLoadGeneration;
    if (_icon)
    {
        _icon->SetSprite(_defaultIconSprite);
        _icon->SetEnabled(static_cast<bool>(_defaultIconSprite));
    }
    if (entry.IconAddressable.empty() || !_icon)
        return;
    (void)LoadIconAsync(entry.IconAddressable, generation);
}

void ArkModuleListSlotView::SetToggleState(bool isActive, const std::string& onText, const std::string& offText)
{
    _isActive = isActive;
    if (_toggleIcon && _toggleIconBaseCached)
    {
        auto position = _toggleIcon->AnchoredPosition();
        position.X = isActive ? _toggleIconBaseX : -_toggleIconBaseX;
        _toggleIcon->SetAnchoredPosition(position);
    }
    SetPartActive(_activeFill, isActive);
    SetPlainText(_onOffText, isActive ? onText : offText);
}

// A later bind's picture wins over a load still under way.
Engine::Task<> ArkModuleListSlotView::LoadIconAsync(std::string address, std::int32_t generation)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(IconSlotKey),
                                                      std::move(address), DestroyToken());
    // If one load starts as generation 5 and a rebind makes it 6, the first resumes with 5 and
    // leaves the newer picture alone. A failed load keeps the template's icon.
    if (!IsAlive() || generation != _iconLoadGeneration || !_icon || !sprite)
        co_return;
    _icon->SetSprite(std::move(sprite));
    _icon->SetEnabled(true);
}

// The switch may rebind this row, so the callback is copied before it runs.
void ArkModuleListSlotView::OnToggleClicked()
{
    if (auto callback = _onToggle)
        callback(_moduleId);
}

} // namespace Quellmark::Ui
