/*
 * Shows one trait as text, background colour and an icon that is loaded asynchronously. SetData
 * applies the text and colour at once, and LoadIconAsync shows the icon later if no newer SetData
 * or destruction has come between.
 */
#include "game/meta/units/ui/UnitTraitBoxView.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/units/ui/UnitTraitDisplayBuilder.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ViewSprites.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<UnitTraitBoxView> registrar{"UnitTraitBoxView"};

} // namespace

void UnitTraitBoxView::DescribeReferences(Engine::ReferenceList<UnitTraitBoxView>& list)
{
    list.Optional("traitText", &UnitTraitBoxView::_traitText);
    list.Optional("traitIcon", &UnitTraitBoxView::_traitIcon);
    list.Optional("background", &UnitTraitBoxView::_background);
}

void UnitTraitBoxView::OnDestroy()
{
    // Moves the number on, so that a load still pending fails its comparison.
    ++_iconLoadGeneration;
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
}

void UnitTraitBoxView::SetData(const UnitTraitDisplay& trait)
{
    SetPlainText(_traitText, trait.Text);
    if (_background)
        _background->SetColor(trait.BackgroundColor);
    // Two calls in a row take, say, 4 and 5; if the first load ends last, its 4 no longer matches
    // 5 and its sprite is dropped.
    const auto generation = ++_iconLoadGeneration;
    if (!_traitIcon)
        return;
    // Hidden until the new sprite arrives, so the previous trait's icon does not stand beside the
    // new text; without an address it stays hidden.
    _traitIcon->SetEnabled(false);
    if (trait.IconAddressable.empty())
        return;
    (void)LoadIconAsync(trait.IconAddressable, generation);
}

Engine::Task<> UnitTraitBoxView::LoadIconAsync(std::string address, std::uint32_t generation)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(IconSlotKey),
                                                      std::move(address), DestroyToken());
    if (!IsAlive() || generation != _iconLoadGeneration || !_traitIcon || !sprite)
        co_return;
    _traitIcon->SetSprite(std::move(sprite));
    _traitIcon->SetEnabled(true);
}

std::string UnitTraitBoxView::Text() const
{
    return _traitText ? _traitText->Text() : std::string();
}

bool UnitTraitBoxView::IsIconShown() const
{
    return _traitIcon && _traitIcon->IsEnabled();
}

} // namespace Quellmark
