/*
 * Draws one weapon's card and passes taps on it to a single callback. SetOwned stores the weapon
 * id, and the card button and the unlock button share one handler that sends this id to the
 * callback, so the listener's owner decides what a tap means.
 */
#include "game/meta/weapons/ui/AncientWeaponCardView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/contracts/IRedDotService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<AncientWeaponCardView> registrar{"AncientWeaponCardView"};

} // namespace

const Engine::Color AncientWeaponCardView::UnownedIconColor{0.2509804f, 0.2509804f, 0.2509804f, 1};

void AncientWeaponCardView::DescribeReferences(Engine::ReferenceList<AncientWeaponCardView>& list)
{
    list.Required("iconImage", &AncientWeaponCardView::_iconImage);
    list.Required("nameText", &AncientWeaponCardView::_nameText);
    list.Required("cardButton", &AncientWeaponCardView::_cardButton);
    list.Required("unlockButton", &AncientWeaponCardView::_unlockButton);
    list.Required("unlockCostText", &AncientWeaponCardView::_unlockCostText);
    list.Required("frameObject", &AncientWeaponCardView::_frameObject);
    list.Optional("redDot", &AncientWeaponCardView::_redDot);
}

void AncientWeaponCardView::OnDestroy()
{
    RemoveClickListener();
}

void AncientWeaponCardView::SetIcon(std::shared_ptr<Engine::Sprite> icon)
{
    // A null icon leaves the sprite that is already there.
    if (icon)
        _iconImage->SetSprite(std::move(icon));
}

void AncientWeaponCardView::SetName(std::string name)
{
    SetPlainText(_nameText, std::move(name));
}

void AncientWeaponCardView::SetOwned(std::int32_t weaponId, std::string name, bool owned, std::int32_t unlockCost)
{
    _weaponId = weaponId;
    SetName(std::move(name));
    // Both states are written on every call, so a card that was drawn as unowned turns owned
    // without leftovers.
    _iconImage->SetColor(owned ? Engine::Color{1, 1, 1, 1} : UnownedIconColor);
    _unlockButton->Owner().SetActive(!owned);
    _frameObject->SetActive(owned);
    if (!owned)
        SetPlainText(_unlockCostText, std::to_string(unlockCost));
    // The path is made from the weapon id, so the dot follows whichever weapon the card now shows.
    if (_redDot)
        _redDot->SetNodePath(Contracts::RedDotPaths::AncientWeaponEquipLeaf(weaponId));
}

void AncientWeaponCardView::SetClickListener(Engine::Callback<void(std::int32_t)> callback)
{
    _clickCallback = std::move(callback);
    // A second call only swaps the callback; adding the listeners again would make one tap report
    // twice.
    if (_wired)
        return;
    _wired = true;
    _cardButton->AddListener({this, &AncientWeaponCardView::HandleClick});
    _unlockButton->AddListener({this, &AncientWeaponCardView::HandleClick});
}

void AncientWeaponCardView::RemoveClickListener()
{
    if (_wired)
    {
        // Each handle is tested because this also runs from OnDestroy, when a button may already
        // be gone.
        if (_cardButton)
            _cardButton->RemoveListener({this, &AncientWeaponCardView::HandleClick});
        if (_unlockButton)
            _unlockButton->RemoveListener({this, &AncientWeaponCardView::HandleClick});
        _wired = false;
    }
    _clickCallback = {};
}

void AncientWeaponCardView::HandleClick()
{
    if (_clickCallback)
        _clickCallback(_weaponId);
}

} // namespace Quellmark::Ui
