/*
 * Puts the template's own body and weapon pictures back on a ranking row. ReadDefaults keeps each
 * image's first sprite, and the Apply methods set those sprites again through the two setters,
 * which ignore a null sprite or a missing image.
 */
#include "game/ui/kit/ranking/RankingSkinView.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<RankingSkinView> registrar{"RankingSkinView"};
} // namespace

void RankingSkinView::RemapReferences(const Engine::CloneMap& map)
{
    Component::RemapReferences(map);
    Engine::RemapListedReferences(*this, map);
}

void RankingSkinView::ReadDefaults()
{
    if (_defaultsRead)
        return;
    // Read once only: a second read could take a skin set in the meantime for the template's
    // picture.
    _defaultsRead = true;
    if (_bodyImage)
        _defaultBodySprite = _bodyImage->Sprite();
    if (_weaponImage)
        _defaultWeaponSprite = _weaponImage->Sprite();
}

void RankingSkinView::ShowSkin(std::int32_t bodySkinId, std::int32_t weaponSkinId)
{
    // Read here as well as in the Apply methods, because those are virtual and an override may
    // replace a picture without reading the defaults first.
    ReadDefaults();
    ApplyBodySkin(bodySkinId);
    ApplyWeaponSkin(weaponSkinId);
}

void RankingSkinView::ApplyBodySkin(std::int32_t)
{
    ReadDefaults();
    ShowDefaultBody();
}

void RankingSkinView::ApplyWeaponSkin(std::int32_t)
{
    ReadDefaults();
    ShowDefaultWeapon();
}

void RankingSkinView::ShowDefaultBody()
{
    if (_defaultBodySprite)
        SetBodySprite(_defaultBodySprite);
}

void RankingSkinView::ShowDefaultWeapon()
{
    if (_defaultWeaponSprite)
        SetWeaponSprite(_defaultWeaponSprite);
}

void RankingSkinView::SetBodySprite(std::shared_ptr<Engine::Sprite> sprite)
{
    if (_bodyImage && sprite)
        _bodyImage->SetSprite(std::move(sprite));
}

void RankingSkinView::SetWeaponSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    if (_weaponImage && sprite)
        _weaponImage->SetSprite(std::move(sprite));
}

} // namespace Quellmark
