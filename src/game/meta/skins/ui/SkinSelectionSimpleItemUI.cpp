/*
 * Shows one skin as a row and passes taps on the row and on its icon to two callbacks along with
 * the skin's id. Awake collects the rarity tiles and hooks the buttons once; Bind then supplies
 * the skin, the name and the callbacks, and may be called again for another skin. The icon loads
 * in the background, and a counter drops results meant for an earlier Bind.
 */
#include "game/meta/skins/ui/SkinSelectionSimpleItemUI.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/skins/ui/SkinSprites.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/SampleSprites.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<SkinSelectionSimpleItemUI> registrar{"SkinSelectionSimpleItemUI"};
} // namespace

void SkinSelectionSimpleItemUI::DescribeReferences(Engine::ReferenceList<SkinSelectionSimpleItemUI>& list)
{
    list.Optional("label", &SkinSelectionSimpleItemUI::_label);
    list.Optional("itemIcon", &SkinSelectionSimpleItemUI::_itemIcon);
    list.Optional("itemBg", &SkinSelectionSimpleItemUI::_itemBg);
    list.Optional("selectedMark", &SkinSelectionSimpleItemUI::_selectedMark);
    list.Optional("button", &SkinSelectionSimpleItemUI::_button);
    list.Optional("iconButton", &SkinSelectionSimpleItemUI::_iconButton);
    list.Optional("rarityFrames", &SkinSelectionSimpleItemUI::_rarityFrames);
}

void SkinSelectionSimpleItemUI::Awake()
{
    // The tiles, one a skin rarity from Legendary, are hidden pictures.
    if (_rarityFrames)
        _frames = SampleSprites::Take(_rarityFrames);
    // Hooked here and not in Bind, so that binding again swaps the callbacks without adding a
    // second listener.
    if (_button)
        _button->AddListener({this, &SkinSelectionSimpleItemUI::OnClicked});
    if (_iconButton)
        _iconButton->AddListener({this, &SkinSelectionSimpleItemUI::OnIconClicked});
}

void SkinSelectionSimpleItemUI::OnDestroy()
{
    // Names the same object and method pairs that Awake added.
    ButtonBinding::Unbind(_button, {this, &SkinSelectionSimpleItemUI::OnClicked});
    ButtonBinding::Unbind(_iconButton, {this, &SkinSelectionSimpleItemUI::OnIconClicked});
}

void SkinSelectionSimpleItemUI::Bind(const Contracts::SkinDefinition& definition, std::string displayName,
                                     Engine::Callback<void(std::int32_t)> onClicked,
                                     Engine::Callback<void(std::int32_t)> onIconClicked)
{
    _skinId = definition.Id();
    _onClicked = std::move(onClicked);
    _onIconClicked = std::move(onIconClicked);
    SetPlainText(_label, std::move(displayName));
    // The rarity's number is the index into the tiles: 0 takes the first, and with four tiles a
    // value of 4 leaves the background as it is.
    const auto rarity = static_cast<std::int32_t>(definition.Rarity());
    if (_itemBg && rarity >= 0 && static_cast<std::size_t>(rarity) < _frames.size() && _frames[rarity])
        _itemBg->SetSprite(_frames[rarity]);
    (void)LoadIconAsync(definition.IconAddress());
    // A freshly bound row is never marked; the caller sets the pick afterwards.
    SetSelected(false);
}

void SkinSelectionSimpleItemUI::SetSelected(bool selected)
{
    SetPartActive(_selectedMark, selected);
}

bool SkinSelectionSimpleItemUI::IsSelected() const
{
    // The mark's active state is the only record of the pick, so a row without a mark reports
    // false even after SetSelected(true).
    return _selectedMark && _selectedMark->IsActiveSelf();
}

void SkinSelectionSimpleItemUI::OnClicked()
{
    // Calls a copy, so that the callback outlives a rebind or the row's destruction during the
    // call.
    if (auto callback = _onClicked)
        callback(_skinId);
}

void SkinSelectionSimpleItemUI::OnIconClicked()
{
    if (auto callback = _onIconClicked)
        callback(_skinId);
}

Engine::Task<> SkinSelectionSimpleItemUI::LoadIconAsync(std::string address)
{
    // Raised before the early return, so that a skin without an address also outdates an older
    // load. If load 1 is waiting when a second Bind makes the counter 2, load 1 finds the mismatch
    // and stops.
    const auto generation = ++_iconGeneration;
    if (address.empty() || !_itemIcon)
        co_return;
    auto sprite = co_await SkinSprites::LoadAsync(std::move(address));
    // The row may be destroyed or bound anew during the wait. A null sprite leaves the present
    // picture in place.
    if (!IsAlive() || generation != _iconGeneration || !sprite)
        co_return;
    _itemIcon->SetSprite(std::move(sprite));
}

} // namespace Quellmark::Ui
