/*
 * Fills one cell of the module choice and reports taps on it by module id. Bind stores the
 * callback and the id, then paints the texts, the dim, the check and the icon. A tap only calls
 * back: the cell does not flip its own check, which waits for SetSelected. The icon loads
 * asynchronously, and a generation counter lets only the latest request set the picture.
 */
#include "game/modes/ark/ui/shop/ArkModulePackageSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/modes/ark/packages/IArkPackageService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkModulePackageSlotView> registrar{"ArkModulePackageSlotView"};
} // namespace

void ArkModulePackageSlotView::DescribeReferences(Engine::ReferenceList<ArkModulePackageSlotView>& list)
{
    list.Optional("icon", &ArkModulePackageSlotView::_icon);
    list.Optional("name", &ArkModulePackageSlotView::_name);
    list.Optional("description", &ArkModulePackageSlotView::_description);
    list.Optional("dimmed", &ArkModulePackageSlotView::_dimmed);
    list.Optional("toggle", &ArkModulePackageSlotView::_toggle);
    list.Optional("toggleIcon", &ArkModulePackageSlotView::_toggleIcon);
}

void ArkModulePackageSlotView::Awake()
{
    ButtonBinding::Bind(_toggle, {this, &ArkModulePackageSlotView::OnToggleClicked});
}

void ArkModulePackageSlotView::OnDestroy()
{
    ButtonBinding::Unbind(_toggle, {this, &ArkModulePackageSlotView::OnToggleClicked});
    _onClicked = {};
}

// Cells are bound before they wake, so the template's picture is taken on the first bind.
void ArkModulePackageSlotView::Bind(const Modes::ArkPackageModuleOption& option,
                                    Engine::Callback<void(std::int32_t)> onClicked)
{
    // The flag marks the capture as done even when the template has no picture. Without it a
    // rebind would take a loaded module icon for the default.
    if (!_defaultIconCached)
    {
        _defaultIconCached = true;
        if (_icon)
            _defaultIconSprite = _icon->Sprite();
    }
    _onClicked = std::move(onClicked);
    _moduleId = option.ModuleId;
    SetPlainText(_name, option.NameText);
    SetPlainText(_description, option.DescriptionText);
    SetPartActive(_dimmed, option.IsOwned);
    if (_toggle)
        _toggle->SetInteractable(!option.IsOwned);
    SetSelected(option.IsSelected);
    ApplyIcon(option.IconAddressable);
}

void ArkModulePackageSlotView::SetSelected(bool isSelected)
{
    _isSelected = isSelected;
    SetPartActive(_toggleIcon, isSelected);
}

// A newer icon wins over a load still under way.
void ArkModulePackageSlotView::ApplyIcon(std::string iconAddress)
{
    // Raised before any early exit, so a rebind to an option without an address also outdates the
    // load before it: a load started as 1 returns when the counter is 2 and drops its sprite.
    const auto generation = ++_iconLoadGeneration;
    if (!_icon)
        return;
    _icon->SetSprite(_defaultIconSprite);
    // With no default picture the image stays off until a load brings a sprite.
    _icon->SetEnabled(static_cast<bool>(_defaultIconSprite));
    if (!iconAddress.empty())
        (void)LoadIconAsync(std::move(iconAddress), generation);
}

Engine::Task<> ArkModulePackageSlotView::LoadIconAsync(std::string address, std::int32_t generation)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), "icon", std::move(address),
                                                      DestroyToken());
    // The wait may outlast the view, so IsAlive is tested before any field is read. A null sprite
    // leaves the default showing.
    if (!IsAlive() || generation != _iconLoadGeneration || !_icon || !sprite)
        co_return;
    _icon->SetSprite(sprite);
    _icon->SetEnabled(true);
}

void ArkModulePackageSlotView::OnToggleClicked()
{
    if (_onClicked)
        _onClicked(_moduleId);
}

} // namespace Quellmark::Ui
