#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark::Contracts {
class ISkinEffectService;
class ISkinSkillEffectService;
} // namespace Quellmark::Contracts

namespace Quellmark {

class SkinCatalogService;
class SkinEquipService;

// What the skins' installer is given by the composition root.
struct SkinsInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    Tavrik::Services::IDataService& Data;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
};

// The catalog and the equipment, and the skin effects and skill effects over them; the effects are kept,
// not bound: the composition binds them under the Ark mode's wrappers before the shards.
struct SkinEffects
{
    std::shared_ptr<SkinCatalogService> Catalog;
    std::shared_ptr<SkinEquipService> Equip;
    std::shared_ptr<Contracts::ISkinEffectService> Effects;
    std::shared_ptr<Contracts::ISkinSkillEffectService> Skills;
};

// Binds the skins in two steps around the Ark's wrappers of their effects: the catalog and the
// equipment, then the shards and the selection boxes.
class SkinsInstaller final
{
public:
    static SkinEffects InstallCatalog(const SkinsInstallerDependencies& context);
    static void InstallShards(const SkinsInstallerDependencies& context, const SkinEffects& catalog);
};

} // namespace Quellmark
