/*
 * Dresses a ranked player's figure by looking up skin ids in the catalogue, playing the body's
 * animation state and loading the pictures in the background. Each Apply call raises the counter
 * of its part, and a load carries the number it started with. When the load ends, a different
 * number means that the row has moved on, and the picture is dropped. Body and weapon count
 * separately, so a change of one does not cancel the other.
 */
#include "game/ui/kit/ranking/RankingAnimatedSkinView.h"

#include "engine/animation/Animator.h"
#include "engine/core/Error.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/assets/SafeAddressableLoader.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<RankingAnimatedSkinView> registrar{"RankingAnimatedSkinView"};

// The sprite at a catalogued address; none for an address the catalogue does not hold or that fails.
Engine::Task<std::shared_ptr<Engine::Sprite>> LoadSpriteAsync(std::string address)
{
    auto access = Tavrik::Services::MainInstaller::ResolveOrNull<IAssetCatalogAccess>();
    if (!access || address.empty())
        co_return nullptr;
    // Held in a local so that it stays in the coroutine's frame while the load works with the
    // plain pointer.
    auto catalog = access->Catalog();
    try
    {
        auto loaded = co_await SafeAddressableLoader::LoadAssetAsync<Engine::Sprite>(catalog.get(), std::move(address));
        co_return loaded ? loaded.Get() : nullptr;
    }
    catch (const Engine::Error&)
    {
        // An engine error becomes an empty sprite, which the callers answer with the template's
        // own picture.
        co_return nullptr;
    }
}

} // namespace

void RankingAnimatedSkinView::DescribeReferences(Engine::ReferenceList<RankingAnimatedSkinView>& list)
{
    DescribeSkinReferences(list);
    list.Optional("bodyAnimator", &RankingAnimatedSkinView::_bodyAnimator);
}

void RankingAnimatedSkinView::Awake()
{
    ResolveCatalogue();
}

// Looks the service up once and keeps the result, even when it is null; every skin then falls back
// to the defaults.
void RankingAnimatedSkinView::ResolveCatalogue()
{
    if (_catalogueResolved)
        return;
    _catalogueResolved = true;
    _catalogue = Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::ISkinCatalogService>().get();
}

void RankingAnimatedSkinView::ApplyBodySkin(std::int32_t bodySkinId)
{
    if (!_bodyAnimator)
    {
        RankingSkinView::ApplyBodySkin(bodySkinId);
        return;
    }
    ReadDefaults();
    ResolveCatalogue();
    // Ids below 1 mean no skin and are not looked up.
    auto body = bodySkinId >= 1 && _catalogue ? _catalogue->GetBody(bodySkinId) : nullptr;
    std::string_view state = DefaultBodyState;
    if (body && !body->UiAnimClipAddress().empty())
        state = body->UiAnimClipAddress();
    // A state that the figure lacks would throw; such a skin bobs as the plain bunker does.
    if (!_bodyAnimator->HasState(state))
        state = DefaultBodyState;
    // The default state is checked as well, so a figure that lacks it is left as it is instead of
    // throwing.
    if (_bodyAnimator->HasState(state))
        _bodyAnimator->Play(state, 0);
    // Raised before the choice below, so that a change to the default also cancels a load. If skin
    // 4 starts loading as 1 and skin 0 then makes the counter 2, the late picture of skin 4 is
    // dropped.
    const auto generation = ++_bodyGeneration;
    if (body && !body->DisplaySpriteAddress().empty())
        (void)LoadBodyAsync(body->DisplaySpriteAddress(), generation);
    else
        ShowDefaultBody();
}

void RankingAnimatedSkinView::ApplyWeaponSkin(std::int32_t weaponSkinId)
{
    ReadDefaults();
    ResolveCatalogue();
    auto weapon = weaponSkinId >= 1 && _catalogue ? _catalogue->GetWeapon(weaponSkinId) : nullptr;
    const auto generation = ++_weaponGeneration;
    if (weapon && !weapon->WeaponSpriteAddress().empty())
        (void)LoadWeaponAsync(weapon->WeaponSpriteAddress(), generation);
    else
        ShowDefaultWeapon();
}

// Takes the address by value, because the coroutine outlives the call that started it. After the
// wait the view may be gone or may show another skin, so both are checked before the picture is
// set.
Engine::Task<> RankingAnimatedSkinView::LoadBodyAsync(std::string address, std::uint32_t generation)
{
    auto sprite = co_await LoadSpriteAsync(std::move(address));
    if (!IsAlive() || generation != _bodyGeneration)
        co_return;
    if (sprite)
        SetBodySprite(std::move(sprite));
    else
        ShowDefaultBody();
}

Engine::Task<> RankingAnimatedSkinView::LoadWeaponAsync(std::string address, std::uint32_t generation)
{
    auto sprite = co_await LoadSpriteAsync(std::move(address));
    if (!IsAlive() || generation != _weaponGeneration)
        co_return;
    if (sprite)
        SetWeaponSprite(std::move(sprite));
    else
        ShowDefaultWeapon();
}

} // namespace Quellmark
