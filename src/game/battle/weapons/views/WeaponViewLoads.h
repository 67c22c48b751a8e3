#pragma once

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Task.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>

namespace Quellmark::WeaponViewLoads {

// An instance of the template at `address`, named `name`; none for an address the catalog does not
// know as a template, or when the load fails.
Engine::Task<Engine::Handle<Engine::SceneObject>> InstantiateAsync(Engine::AssetCatalog* catalog, std::string address,
                                                                   std::string name);

// Destroys an instance that InstantiateAsync made.
void Release(Engine::AssetCatalog* catalog, const Engine::Handle<Engine::SceneObject>& instance);

// Loads a runtime's view without keeping the runtime: a view that arrives after its run has ended, or
// after the runtime has gone, is destroyed unseen. The runtime takes the instance in AcceptView, and
// says there whether it keeps it.
template <typename Runtime>
Engine::Task<> LoadViewFor(std::weak_ptr<Runtime> owner, Engine::AssetCatalog* catalog, std::string address,
                           std::string name)
{
    auto instance = co_await InstantiateAsync(catalog, std::move(address), std::move(name));
    const auto runtime = owner.lock();
    if (!runtime || !runtime->AcceptView(instance))
        Release(catalog, instance);
}

} // namespace Quellmark::WeaponViewLoads
