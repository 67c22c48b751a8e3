/*
 * Loads pictures into a scope held in a shared state, which each running load keeps alive by
 * itself. The number from NextSkin goes into Request and is compared with the current count when
 * the load ends.
 */
#include "game/meta/skins/ui/SkinDetailSprites.h"

#include "engine/render/Sprite.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/assets/AssetHandleScopes.h"

namespace Quellmark::Ui {

SkinDetailSprites::SkinDetailSprites()
    : _state(std::make_shared<State>())
{}

void SkinDetailSprites::Open()
{
    if (_state->Scope)
        return;
    if (auto access = Tavrik::Services::MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
        _state->Scope = std::make_shared<SpriteHandleScope>(access->Catalog());
}

void SkinDetailSprites::Close()
{
    // Counted up before the scope test, so a load started for skin 4 finds 5 on arrival and is not
    // applied.
    ++_state->Skin;
    if (!_state->Scope)
        return;
    _state->Scope->Dispose();
    _state->Scope.reset();
}

std::int32_t SkinDetailSprites::NextSkin()
{
    return ++_state->Skin;
}

void SkinDetailSprites::Request(std::string_view slot, std::string address, std::int32_t skin, Apply apply)
{
    if (address.empty())
    {
        if (_state->Scope)
            _state->Scope->ReleaseSlot(slot);
        return;
    }
    Open();
    if (_state->Scope)
        (void)LoadAsync(_state, std::string(slot), std::move(address), skin, std::move(apply));
}

Engine::Task<> SkinDetailSprites::LoadAsync(std::shared_ptr<State> state, std::string slot, std::string address,
                                            std::int32_t skin, Apply apply)
{
    // The local copy keeps the scope object alive across the await, even if Close resets the
    // state's pointer meanwhile.
    auto scope = state->Scope;
    auto sprite = co_await scope->LoadOrReplaceAsync(std::move(slot), std::move(address));
    if (!sprite || skin != state->Skin)
        co_return;
    apply(std::move(sprite));
}

} // namespace Quellmark::Ui
