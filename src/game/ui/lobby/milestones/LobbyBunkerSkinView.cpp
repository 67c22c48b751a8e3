/*
 * Shows the equipped body and weapon skins on two lobby images. Enabling the view reads the
 * equipped skins and subscribes to later changes; both ways end in SetSkin, which finds the
 * sprite's address and starts a load. Each slot keeps its default sprite and a generation counter,
 * so a late load cannot replace a newer choice. Without a skin to show, the slot returns to its
 * default.
 */
#include "game/ui/lobby/milestones/LobbyBunkerSkinView.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Error.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/assets/SafeAddressableLoader.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<LobbyBunkerSkinView> registrar{"LobbyBunkerSkinView"};

} // namespace

using Data::Skins::SkinSlotType;
using Tavrik::Services::MainInstaller;

void LobbyBunkerSkinView::DescribeReferences(Engine::ReferenceList<LobbyBunkerSkinView>& list)
{
    list.Optional("bodyImage", &LobbyBunkerSkinView::_bodyImage);
    list.Optional("weaponImage", &LobbyBunkerSkinView::_weaponImage);
}

// Copies the image handles only. Services, cached defaults and generations start fresh, so the
// copy reads its own defaults when first used.
LobbyBunkerSkinView::LobbyBunkerSkinView(const LobbyBunkerSkinView& other)
    : TemplateBound(other)
    , _bodyImage(other._bodyImage)
    , _weaponImage(other._weaponImage)
{}

// Call this before the view is first enabled or given a skin: the defaults are read once, from the
// images set at that moment.
void LobbyBunkerSkinView::SetImages(Engine::Handle<Engine::Ui::Image> body, Engine::Handle<Engine::Ui::Image> weapon)
{
    _bodyImage = std::move(body);
    _weaponImage = std::move(weapon);
}

void LobbyBunkerSkinView::OnEnable()
{
    CacheDefaults();
    // A service found once is kept; one that was missing is looked up again at the next enable.
    if (!_equip)
        _equip = MainInstaller::ResolveOrNull<Contracts::ISkinEquipService>();
    if (!_catalogue)
        _catalogue = MainInstaller::ResolveOrNull<Contracts::ISkinCatalogService>();
    if (!_broker)
        _broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    if (_broker)
        _broker->Subscribe<SkinEquippedMessage>({this, &LobbyBunkerSkinView::OnSkinEquipped});
    if (_equip)
    {
        // Read again at every enable, which catches up with skins equipped while the view was
        // disabled and not subscribed.
        SetBodySkin(_equip->GetEquipped(SkinSlotType::Body));
        SetWeaponSkin(_equip->GetEquipped(SkinSlotType::Weapon));
    }
}

void LobbyBunkerSkinView::OnDisable()
{
    if (_broker)
        _broker->Unsubscribe<SkinEquippedMessage>(this);
}

void LobbyBunkerSkinView::CacheDefaults()
{
    // Only the first call may read the sprites. Later the images may already show a skin, which
    // would then be stored as the default.
    if (_defaultsCached)
        return;
    _defaultsCached = true;
    _body.Default = _bodyImage ? _bodyImage->Sprite() : nullptr;
    _weapon.Default = _weaponImage ? _weaponImage->Sprite() : nullptr;
}

LobbyBunkerSkinView::Slot& LobbyBunkerSkinView::SlotOf(SkinSlotType type)
{
    // Any slot type other than Weapon falls to the body, here and in ImageOf, so state and image
    // always belong together.
    return type == SkinSlotType::Weapon ? _weapon : _body;
}

const Engine::Handle<Engine::Ui::Image>& LobbyBunkerSkinView::ImageOf(SkinSlotType type) const
{
    return type == SkinSlotType::Weapon ? _weaponImage : _bodyImage;
}

void LobbyBunkerSkinView::ShowDefault(SkinSlotType type)
{
    if (const auto& image = ImageOf(type))
        image->SetSprite(SlotOf(type).Default);
}

void LobbyBunkerSkinView::SetBodySkin(std::int32_t skinId)
{
    SetSkin(SkinSlotType::Body, skinId);
}

void LobbyBunkerSkinView::SetWeaponSkin(std::int32_t skinId)
{
    SetSkin(SkinSlotType::Weapon, skinId);
}

void LobbyBunkerSkinView::SetSkin(SkinSlotType type, std::int32_t skinId)
{
    CacheDefaults();
    Slot& slot = SlotOf(type);
    // Raised before the address is known, so that a return to the default also outdates a load in
    // progress. For example, skin 5 loads as generation 3, then skin 7 makes it 4; when skin 5
    // arrives, 3 no longer matches and it is dropped.
    const std::int32_t generation = ++slot.Generation;
    std::string address;
    if (skinId > 0 && _catalogue)
    {
        const bool weapon = type == SkinSlotType::Weapon;
        if (auto definition = weapon ? _catalogue->GetWeapon(skinId) : _catalogue->GetBody(skinId))
            address = weapon ? definition->WeaponSpriteAddress() : definition->DisplaySpriteAddress();
    }
    // Reached with an id of 0 or below, no catalogue, an unknown skin or a definition without an
    // address.
    if (address.empty())
    {
        ShowDefault(type);
        return;
    }
    LoadSkinAsync(type, std::move(address), generation);
}

// Takes the address by value, because the coroutine outlives the SetSkin call that started it.
// Without catalogue access it ends early and the image keeps its current picture.
Engine::Task<> LobbyBunkerSkinView::LoadSkinAsync(SkinSlotType type, std::string address, std::int32_t generation)
{
    auto access = MainInstaller::ResolveOrNull<IAssetCatalogAccess>();
    if (!access)
        co_return;
    auto catalog = access->Catalog();
    Engine::AssetHandle<Engine::Sprite> sprite;
    try
    {
        sprite = co_await SafeAddressableLoader::LoadAssetAsync<Engine::Sprite>(catalog.get(), std::move(address));
    }
    catch (const Engine::Error&)
    {
        // A picture that cannot be read leaves the image as it was.
        co_return;
    }
    // A newer change of the slot, or a view that is gone, leaves this load unused.
    if (!IsAlive() || SlotOf(type).Generation != generation)
        co_return;
    // A load that ends without an error but yields no sprite shows the default, unlike a failed
    // one.
    if (sprite && ImageOf(type))
        ImageOf(type)->SetSprite(sprite.Get());
    else
        ShowDefault(type);
}

void LobbyBunkerSkinView::OnSkinEquipped(const SkinEquippedMessage& message)
{
    if (message.Slot == SkinSlotType::Weapon)
        SetWeaponSkin(message.SkinId);
    else
        SetBodySkin(message.SkinId);
}

} // namespace Quellmark::Ui
