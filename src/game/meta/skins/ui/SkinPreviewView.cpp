/*
 * Shows a body skin as an animated figure and a weapon skin as a picture on it. Awake keeps the
 * template's own pictures as defaults, and both loads start from these and replace them only when
 * something better was read. Body and weapon load apart from each other, each with its own
 * counter, so a new weapon does not cancel a body still loading. A load that finds its counter
 * moved on leaves the picture alone.
 */
#include "game/meta/skins/ui/SkinPreviewView.h"

#include "engine/animation/Animator.h"
#include "engine/core/Error.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/services/MainInstaller.h"
#include "game/meta/skins/ui/SkinSprites.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/assets/SafeAddressableLoader.h"

#include <string>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<SkinPreviewView> registrar{"SkinPreviewView"};
} // namespace

using Tavrik::Services::MainInstaller;

void SkinPreviewView::DescribeReferences(Engine::ReferenceList<SkinPreviewView>& list)
{
    list.Optional("bodyAnimator", &SkinPreviewView::_bodyAnimator);
    list.Optional("weaponImage", &SkinPreviewView::_weaponImage);
    list.Optional("bodyImage", &SkinPreviewView::_bodyImage);
    list.Optional("defaultWeapon", &SkinPreviewView::_defaultWeapon);
}

void SkinPreviewView::Awake()
{
    // The view keeps a plain pointer and does not own the catalog, so the service must outlive its
    // use here. Without a catalog every weapon shows the default gun.
    _catalog = MainInstaller::ResolveOrNull<Contracts::ISkinCatalogService>().get();
    // The figure's own gun is a hidden picture of the template.
    if (_defaultWeapon)
        _defaultWeaponSprite = _defaultWeapon->Sprite();
    // This has to be read before the first ShowBody, which replaces the sprite in this same image.
    if (_bodyImage)
        _defaultBodySprite = _bodyImage->Sprite();
}

void SkinPreviewView::ShowBody(const Contracts::SkinDefinition* definition)
{
    // Without an animator the body's picture is not loaded either, as that load is started further
    // down.
    if (!_bodyAnimator)
        return;
    std::string_view state = DefaultBodyState;
    if (definition && !definition->UiAnimClipAddress().empty())
        state = definition->UiAnimClipAddress();
    // This second test catches a skin that names a state the animator does not have.
    if (!_bodyAnimator->HasState(state))
        state = DefaultBodyState;
    _bodyAnimator->Play(state, 0);
    (void)LoadBodyAsync(definition ? definition->DisplaySpriteAddress() : std::string());
}

Engine::Task<> SkinPreviewView::LoadBodyAsync(std::string address)
{
    // If body A takes number 1 and body B number 2, A ending last finds 1 against 2 and leaves B's
    // picture. An empty address skips the wait and puts the default picture back.
    const auto generation = ++_bodyGeneration;
    auto sprite = _defaultBodySprite;
    if (!address.empty())
    {
        auto loaded = co_await SkinSprites::LoadAsync(std::move(address));
        // The view may be gone after the wait, so this check comes before the counter and the
        // image are read.
        if (!IsAlive())
            co_return;
        if (loaded)
            sprite = std::move(loaded);
    }
    if (generation != _bodyGeneration || !_bodyImage)
        co_return;
    _bodyImage->SetSprite(std::move(sprite));
}

void SkinPreviewView::ShowWeapon(std::int32_t weaponSkinId)
{
    (void)LoadWeaponAsync(weaponSkinId);
}

void SkinPreviewView::SetWeaponVisible(bool visible)
{
    // Only the drawing of the image is switched; a weapon that loads while hidden still sets its
    // sprite and shows once the image is enabled.
    if (_weaponImage)
        _weaponImage->SetEnabled(visible);
}

Engine::Task<> SkinPreviewView::LoadWeaponAsync(std::int32_t weaponSkinId)
{
    const auto generation = ++_weaponGeneration;
    std::string address;
    // An id below 1, or one the catalog does not know, leaves the address empty and so ends at the
    // default gun.
    if (weaponSkinId >= 1 && _catalog)
        if (auto weapon = _catalog->GetWeapon(weaponSkinId))
            address = weapon->WeaponSpriteAddress();
    auto sprite = _defaultWeaponSprite;
    if (!address.empty())
        if (auto access = MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
        {
            // The loader is given a plain pointer, so this local holds the catalog until the wait
            // is over.
            auto catalog = access->Catalog();
            Engine::AssetHandle<Engine::Sprite> loaded;
            // Only Engine::Error falls back to the default gun; an exception of another type
            // leaves through the task.
            try
            {
                loaded =
                    co_await SafeAddressableLoader::LoadAssetAsync<Engine::Sprite>(catalog.get(), std::move(address));
            }
            catch (const Engine::Error&)
            {
                // A picture that does not read shows the figure's own gun.
            }
            if (!IsAlive())
                co_return;
            if (loaded)
                sprite = loaded.Get();
        }
    // A newer weapon asked for while this one loaded has the picture.
    if (generation != _weaponGeneration || !_weaponImage)
        co_return;
    _weaponImage->SetSprite(sprite);
}

} // namespace Quellmark::Ui
