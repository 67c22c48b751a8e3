/*
 * Fills one ban cell either with a unit, shown by its picture alone, or with a module, which also
 * has a name and a detail button. Both binds end in ShowIcon, which hides the picture for an empty
 * address and otherwise may start a load that finishes later. The address asked for last is the
 * state they share: it spares a repeated load and tells a finished load whether the cell still
 * wants its picture.
 */
#include "game/modes/ark/ui/deck/ArkBanSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/modes/ark/ui/deck/ArkDeckTexts.h"
#include "game/modes/ark/ui/deck/ArkModuleDetailIconBinder.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkBanSlotView> registrar{"ArkBanSlotView"};
constexpr std::string_view IconSlotKey = "icon";
} // namespace

void ArkBanSlotView::DescribeReferences(Engine::ReferenceList<ArkBanSlotView>& list)
{
    list.Optional("icon", &ArkBanSlotView::_icon);
    list.Optional("nameText", &ArkBanSlotView::_nameText);
    list.Optional("detailButton", &ArkBanSlotView::_detailButton);
}

void ArkBanSlotView::Awake()
{
    ButtonBinding::Bind(_detailButton, {this, &ArkBanSlotView::OnDetailClicked});
}

void ArkBanSlotView::OnDestroy()
{
    ButtonBinding::Unbind(_detailButton, {this, &ArkBanSlotView::OnDetailClicked});
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void ArkBanSlotView::BindUnit(std::int32_t unitId)
{
    // A cell can be bound again, so the module of an earlier bind must not stay behind in
    // ModuleId().
    _moduleId = 0;
    if (_detailButton)
        _detailButton->SetInteractable(false);
    SetPlainText(_nameText, {});
    // UnitIconAddress turns away only negative ids, so without this test id 0 would ask for
    // "Sprites/Units/0".
    ShowIcon(unitId >= 1 ? ArkDeckTexts::UnitIconAddress(unitId) : std::string());
}

void ArkBanSlotView::BindModule(std::int32_t moduleId, std::string iconAddressable, std::string moduleName)
{
    _moduleId = moduleId;
    if (_detailButton)
        _detailButton->SetInteractable(moduleId > 0);
    SetPlainText(_nameText, moduleName.empty() ? std::to_string(moduleId) : std::move(moduleName));
    ShowIcon(std::move(iconAddressable));
}

// An address already loaded is not loaded again.
void ArkBanSlotView::ShowIcon(std::string address)
{
    if (!_icon)
        return;
    if (address.empty())
    {
        _icon->SetEnabled(false);
        if (_sprites)
            _sprites->ReleaseSlot(IconSlotKey);
        // The slot's sprite was just released; with the address kept, binding the same picture
        // again would return early and load nothing.
        _loadedIconAddress.clear();
        return;
    }
    _icon->SetEnabled(true);
    if (address == _loadedIconAddress)
        return;
    _loadedIconAddress = address;
    (void)LoadIconAsync(std::move(address));
}

Engine::Task<> ArkBanSlotView::LoadIconAsync(std::string address)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(IconSlotKey),
                                                      address, DestroyToken());
    // The cell may be gone or bound anew after the wait. If A was asked for and then B, the stored
    // address is B, and a late A is dropped.
    if (!IsAlive() || !sprite || !_icon || address != _loadedIconAddress)
        co_return;
    _icon->SetSprite(std::move(sprite));
    _icon->SetColor(Engine::Color::White());
}

void ArkBanSlotView::OnDetailClicked()
{
    ArkModuleDetailIconBinder::Show(_moduleId);
}

} // namespace Quellmark::Ui
