/*
 * Shows a trait's icon once its sprite has loaded, and no icon before that or when the load gives
 * nothing. Bind and OnDestroy advance a generation counter, and a finished load is applied only if
 * the counter has not moved since it began. A chip can therefore be bound again without waiting
 * for the earlier load.
 */
#include "game/ui/battle/units/UnitInGameTraitSlotView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/meta/units/ui/UnitTraitDisplayBuilder.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<UnitInGameTraitSlotView> registrar{"UnitInGameTraitSlotView"};

} // namespace

void UnitInGameTraitSlotView::DescribeReferences(Engine::ReferenceList<UnitInGameTraitSlotView>& list)
{
    list.Required("iconImage", &UnitInGameTraitSlotView::_iconImage);
}

void UnitInGameTraitSlotView::OnDestroy()
{
    ++_iconGeneration;
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void UnitInGameTraitSlotView::Bind(const UnitTraitDisplay& trait)
{
    // Hidden first, so a chip bound again does not show the previous trait's icon while the new
    // one loads.
    _iconImage->SetEnabled(false);
    const auto generation = ++_iconGeneration;
    if (trait.IconAddressable.empty())
    {
        if (_sprites)
            _sprites->ReleaseSlot(IconSlotKey);
        return;
    }
    (void)LoadIconAsync(trait.IconAddressable, generation);
}

Engine::Task<> UnitInGameTraitSlotView::LoadIconAsync(std::string address, std::uint64_t generation)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(IconSlotKey),
                                                      std::move(address), DestroyToken());
    if (!IsAlive() || generation != _iconGeneration || !sprite)
        co_return;
    _iconImage->SetSprite(std::move(sprite));
    _iconImage->SetEnabled(true);
}

} // namespace Quellmark::Ui
