/*
 * Creates a weapon view from the asset catalog and gives it back again. A load that throws a
 * standard exception ends in a warning and an empty handle, and Release ignores empty handles.
 */
#include "game/battle/weapons/views/WeaponViewLoads.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"

namespace Quellmark::WeaponViewLoads {

// The strings are taken by value so that they live in the coroutine's frame while the load is
// awaited.
Engine::Task<Engine::Handle<Engine::SceneObject>> InstantiateAsync(Engine::AssetCatalog* catalog, std::string address,
                                                                   std::string name)
{
    if (!catalog || !catalog->IsRegistered<Engine::Template>(address))
        co_return Engine::Handle<Engine::SceneObject>{};
    Engine::Handle<Engine::SceneObject> instance;
    try
    {
        instance = co_await catalog->InstantiateAsync(address);
    }
    catch (const std::exception& error)
    {
        Engine::Log::Warning("The weapon view {} did not load: {}", address, error.what());
        co_return Engine::Handle<Engine::SceneObject>{};
    }
    if (instance)
        instance->SetName(std::move(name));
    co_return instance;
}

void Release(Engine::AssetCatalog* catalog, const Engine::Handle<Engine::SceneObject>& instance)
{
    if (!instance)
        return;
    // Destroy is the fallback when there is no catalog or ReleaseInstance returns false.
    if (!catalog || !catalog->ReleaseInstance(instance))
        instance->Destroy();
}

} // namespace Quellmark::WeaponViewLoads
