/*
 * Draws one cell of a skin grid and reports a tap with the key of the group it shows. Awake takes
 * the tile and star sprites out of the template and hooks the button, so it has to run before Bind
 * and SetState can show them. Bind sets what belongs to the skin, SetState what changes with rank,
 * ownership and choice. The icon comes from an asynchronous load, and a counter makes sure that a
 * cell bound again takes only the newest one.
 */
#include "game/meta/skins/ui/SkinIconCellView.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/contracts/IRedDotService.h"
#include "game/meta/skins/ui/SkinSprites.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/SampleSprites.h"

#include <array>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<SkinIconCellView> registrar{"SkinIconCellView"};
} // namespace

void SkinIconCellView::DescribeReferences(Engine::ReferenceList<SkinIconCellView>& list)
{
    list.Optional("button", &SkinIconCellView::_button);
    list.Optional("iconImage", &SkinIconCellView::_iconImage);
    list.Optional("backgroundImage", &SkinIconCellView::_backgroundImage);
    list.Optional("rarityFrames", &SkinIconCellView::_rarityFrames);
    list.Optional("star0", &SkinIconCellView::_star0);
    list.Optional("star1", &SkinIconCellView::_star1);
    list.Optional("star2", &SkinIconCellView::_star2);
    list.Optional("starFilledSprite", &SkinIconCellView::_starFilledSprite);
    list.Optional("starEmptySprite", &SkinIconCellView::_starEmptySprite);
    list.Optional("lockedOverlay", &SkinIconCellView::_lockedOverlay);
    list.Optional("selectedOverlay", &SkinIconCellView::_selectedOverlay);
    list.Optional("equippedOverlay", &SkinIconCellView::_equippedOverlay);
    list.Optional("actionableRedDot", &SkinIconCellView::_actionableRedDot);
}

void SkinIconCellView::Awake()
{
    // The tiles, one a skin rarity from Legendary, and the two star looks are hidden pictures.
    if (_rarityFrames)
        _frames = SampleSprites::Take(_rarityFrames);
    if (_starFilledSprite)
        _filled = _starFilledSprite->Sprite();
    if (_starEmptySprite)
        _empty = _starEmptySprite->Sprite();
    if (_button)
        _button->AddListener({this, &SkinIconCellView::OnButtonClicked});
}

void SkinIconCellView::OnDestroy()
{
    // The object and method named here must stay the same pair that Awake added.
    ButtonBinding::Unbind(_button, {this, &SkinIconCellView::OnButtonClicked});
}

void SkinIconCellView::Bind(const Contracts::SkinDefinition& head, Engine::Callback<void(const std::string&)> onClicked)
{
    _groupKey = head.GroupKey();
    _onClicked = std::move(onClicked);
    const auto rarity = static_cast<std::size_t>(head.Rarity());
    // The rarity's number is the index, so the order of the template's tiles must follow the enum.
    // A rarity outside the tiles, or one whose tile is empty, leaves the background as it was.
    if (_backgroundImage && static_cast<std::int32_t>(head.Rarity()) >= 0 && rarity < _frames.size() && _frames[rarity])
        _backgroundImage->SetSprite(_frames[rarity]);
    (void)LoadIconAsync(head.IconAddress());
    // Every slot other than Weapon takes the body path. The path is built from the head skin's id,
    // not from the group key.
    if (_actionableRedDot)
        _actionableRedDot->SetNodePath(head.Slot() == Data::Skins::SkinSlotType::Weapon
                                           ? Contracts::RedDotPaths::SkinCellActionableWeaponLeaf(head.Id())
                                           : Contracts::RedDotPaths::SkinCellActionableBodyLeaf(head.Id()));
}

void SkinIconCellView::SetState(std::int32_t rank, bool owned, bool selected, bool equipped)
{
    const std::array stars{_star0, _star1, _star2};
    _filledStars = 0;
    for (std::size_t i = 0; i < stars.size(); ++i)
    {
        // A star the template lacks is skipped and not counted, so FilledStars tells what is drawn
        // and can be lower than the rank.
        if (!stars[i])
            continue;
        SetPartActive(stars[i]->OwnerHandle(), true);
        // Rank 2 fills stars 0 and 1 and leaves star 2 empty; a rank above 3 fills all three. A
        // group not owned gets no filled star, whatever rank is passed.
        const bool filled = owned && static_cast<std::int32_t>(i) < rank;
        _filledStars += filled ? 1 : 0;
        stars[i]->SetSprite(filled ? _filled : _empty);
    }
    SetPartActive(_lockedOverlay, !owned);
    SetPartActive(_selectedOverlay, selected);
    SetPartActive(_equippedOverlay, equipped);
}

std::int32_t SkinIconCellView::FilledStars() const
{
    return _filledStars;
}

bool SkinIconCellView::IsLockedShown() const
{
    // The answer is read from the overlay itself, not from a stored flag, and a missing overlay
    // counts as not shown.
    return _lockedOverlay && _lockedOverlay->IsActiveSelf();
}

bool SkinIconCellView::IsSelectedShown() const
{
    return _selectedOverlay && _selectedOverlay->IsActiveSelf();
}

bool SkinIconCellView::IsEquippedShown() const
{
    return _equippedOverlay && _equippedOverlay->IsActiveSelf();
}

void SkinIconCellView::OnButtonClicked()
{
    // The call goes through a local callback, so a handler that binds this cell again can replace
    // the member while it runs. With no callback set, a tap does nothing.
    if (auto callback = _onClicked)
        callback(_groupKey);
}

Engine::Task<> SkinIconCellView::LoadIconAsync(std::string address)
{
    // The counter moves before the empty check, so binding a skin without an icon also shuts out a
    // load still under way for the skin before it.
    const auto generation = ++_iconGeneration;
    if (address.empty() || !_iconImage)
        co_return;
    auto sprite = co_await SkinSprites::LoadAsync(std::move(address));
    // During the wait the cell may have been destroyed or bound again, so life is checked before
    // any member is read. If the first load (1) ends after a second Bind (2), 1 differs from 2 and
    // its sprite is dropped.
    if (!IsAlive() || generation != _iconGeneration || !sprite)
        co_return;
    _iconImage->SetSprite(std::move(sprite));
}

} // namespace Quellmark::Ui
