/*
 * Shows one module as an icon cell that can be bound over and over. Bind puts up the template's
 * picture at once, then starts loading the module's own. Bind and Unbind both raise a counter, by
 * which a finished load can tell whether it still belongs to the cell. The button is connected
 * once in Awake, while the callback and id change with each bind, so a tap reports the module
 * bound at that moment.
 */
#include "game/modes/ark/ui/deck/ArkModuleIconSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/contracts/IRedDotService.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<ArkModuleIconSlotView> registrar{"ArkModuleIconSlotView"};
} // namespace

void ArkModuleIconSlotView::DescribeReferences(Engine::ReferenceList<ArkModuleIconSlotView>& list)
{
    list.Optional("moduleIcon", &ArkModuleIconSlotView::_moduleIcon);
    list.Optional("button", &ArkModuleIconSlotView::_button);
    list.Optional("redDot", &ArkModuleIconSlotView::_redDot);
}

void ArkModuleIconSlotView::Awake()
{
    CacheDefaultIcon();
    ButtonBinding::Bind(_button, {this, &ArkModuleIconSlotView::OnClicked});
}

void ArkModuleIconSlotView::OnDestroy()
{
    ButtonBinding::Unbind(_button, {this, &ArkModuleIconSlotView::OnClicked});
    _onClicked = {};
    // Still null on a cell that never had a picture to load.
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

// The cell is bound before it wakes, so its looks are read on first need: the root's group and the
// template's picture.
void ArkModuleIconSlotView::CacheDefaultIcon()
{
    if (_defaultIconCached)
        return;
    // Must run before the first SetSprite, or a module's picture would be stored as the default;
    // the flag keeps later calls from reading it again.
    _defaultIconCached = true;
    _canvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
    if (_moduleIcon)
        _defaultIconSprite = _moduleIcon->Sprite();
}

void ArkModuleIconSlotView::ShowDefaultIcon()
{
    if (!_moduleIcon)
        return;
    _moduleIcon->SetSprite(_defaultIconSprite);
    // An image without a sprite is switched off rather than drawn empty.
    _moduleIcon->SetEnabled(static_cast<bool>(_defaultIconSprite));
}

void ArkModuleIconSlotView::Bind(std::int32_t slotIndex, std::int32_t moduleId, std::string iconAddress, bool isActive,
                                 Engine::Callback<void(std::int32_t)> onClicked)
{
    CacheDefaultIcon();
    _slotIndex = slotIndex;
    _moduleId = moduleId;
    _onClicked = std::move(onClicked);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(isActive ? ActiveAlpha : InactiveAlpha);
    // If module A is bound as load 1 and module B then as load 2, A's picture may arrive last; 1
    // no longer equals 2, so it is dropped.
    const auto generation = ++_iconLoadGeneration;
    ShowDefaultIcon();
    if (!iconAddress.empty())
        (void)LoadIconAsync(std::move(iconAddress), generation);
    // An id below 1 has no dot of its own and gets an empty path.
    if (_redDot)
        _redDot->SetNodePath(moduleId >= 1 ? Contracts::RedDotPaths::ArkModuleNewLeaf(moduleId) : std::string());
}

void ArkModuleIconSlotView::Unbind()
{
    _onClicked = {};
    _slotIndex = -1;
    _moduleId = 0;
    // Makes a load still under way out of date, so it cannot put its picture on an unbound cell.
    ++_iconLoadGeneration;
    if (_canvasGroup)
        _canvasGroup->SetAlpha(ActiveAlpha);
    ShowDefaultIcon();
    if (_redDot)
        _redDot->SetNodePath({});
}

// A later bind or unbind wins over a load still under way.
Engine::Task<> ArkModuleIconSlotView::LoadIconAsync(std::string address, std::int32_t generation)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), "icon", std::move(address),
                                                      DestroyToken());
    // The cell may be gone or bound anew after the wait, so being alive is tested before the
    // members are read. A load that gave no sprite leaves the default picture up.
    if (!IsAlive() || generation != _iconLoadGeneration || !_moduleIcon || !sprite)
        co_return;
    _moduleIcon->SetSprite(std::move(sprite));
    _moduleIcon->SetEnabled(true);
}

void ArkModuleIconSlotView::OnClicked()
{
    // Calls a copy, since the callback may bind or unbind this cell and so replace the stored one
    // while it runs.
    if (auto callback = _onClicked)
        callback(_moduleId);
}

} // namespace Quellmark::Ui
