#pragma once

#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/flow/IPoolInitializer.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AssetCatalog;
class SceneObject;
class Template;
} // namespace Engine

namespace Quellmark {
class IDebuffVfxService;
}

namespace Quellmark::Core {

// Fills the battle's object pools the first time a battle or the unit preview needs them: it reads
// from the config tables every template a battle can spawn, loads them together and registers each
// under its address in the pool of its kind. Beside them it sets up the views that lie over the board
// (the floating damage texts, the enemies' bars), each kind under a holder of its own, and hands the
// effect scale overrides to the effect service. Pools start
// empty; instances are made on first spawn.
class PoolInstaller final : public Contracts::IPoolInitializer, public std::enable_shared_from_this<PoolInstaller>
{
public:
    struct LoadEntry
    {
        std::string Key;
        Contracts::PrefabLoadType Kind;

        bool operator==(const LoadEntry&) const = default;
    };

    // Registers one loaded template under its key in the pool of its kind; false when the template
    // lacks the kind's view.
    using Registrar = std::function<bool(const std::string& key, const Engine::Handle<Engine::SceneObject>& sample)>;

    PoolInstaller(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs,
                  std::shared_ptr<Engine::AssetCatalog> catalog, Engine::Handle<Engine::SceneObject> root);
    // An installer that registers every kind in the pool of its view bound in the locator, and each
    // effect's area and lifetime with the bound effect service.
    static std::shared_ptr<PoolInstaller>
    CreateForBoundPools(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs,
                        std::shared_ptr<Engine::AssetCatalog> catalog, Engine::Handle<Engine::SceneObject> root);

    // Binds the pools of a kind; kinds without one are neither loaded nor registered.
    void SetRegistrar(Contracts::PrefabLoadType kind, Registrar registrar);
    // Loads one more template with the rest and registers it through `registrar`, its sample kept
    // under the root's child named `holderName` (made when first needed), where its views return.
    void AddOverlayPool(std::string holderName, std::string key, Registrar registrar);
    // Loads the debuff effects with the rest and hands them to the service, once.
    void SetDebuffVfxService(IDebuffVfxService* debuffVfx) { _debuffVfx = debuffVfx; }
    // Loads the per-effect scale overrides with the rest and hands them to the service, when they exist.
    void SetVfxService(Contracts::IVfxService* vfx) { _vfx = vfx; }

    Engine::Task<> InitializePoolsIfNeededAsync() override;

    // Every template the config rows name, each key once a kind, in the order they load.
    static std::vector<LoadEntry> CollectLoadEntries(const Tavrik::DataExtensions::IConfigsProvider& configs);

private:
    struct OverlayPool
    {
        std::string HolderName;
        std::string Key;
        Registrar Register;
    };

    Engine::Task<> InitializePoolsCoreAsync();
    Engine::Handle<Engine::SceneObject> HolderNamed(const std::string& name);

    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configs;
    std::shared_ptr<Engine::AssetCatalog> _catalog;
    Engine::Handle<Engine::SceneObject> _root;
    std::map<Contracts::PrefabLoadType, Registrar> _registrars;
    std::vector<OverlayPool> _overlayPools;
    IDebuffVfxService* _debuffVfx = nullptr;
    Contracts::IVfxService* _vfx = nullptr;
    std::optional<Engine::Task<>> _initialization;
};

} // namespace Quellmark::Core
