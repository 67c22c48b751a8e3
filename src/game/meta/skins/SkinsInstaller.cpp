/*
 * Creates the skin services and links them in two calls. InstallCatalog builds the catalog, the
 * equipment and the two effect services, and its result must be passed to InstallShards, which
 * builds the shard service on the same catalog and equipment and then the selection boxes on the
 * shards. Collaborators outside the skins are looked up when each step runs.
 */
#include "game/meta/skins/SkinsInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkinSelectionBoxService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/skins/SkinCatalogService.h"
#include "game/meta/skins/SkinEffectService.h"
#include "game/meta/skins/SkinEquipService.h"
#include "game/meta/skins/SkinSelectionBoxService.h"
#include "game/meta/skins/SkinShardService.h"
#include "game/meta/skins/SkinSkillEffectService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

namespace {

using Contracts::TryResolvedPointer;

// The default initializers run on each construction, so the two steps look these services up
// separately; one bound in between is seen by the second step only.
struct SkinCollaborators
{
    Contracts::IToastService* Toasts = TryResolvedPointer<Contracts::IToastService>();
    const ILocalizationService* Localization = TryResolvedPointer<ILocalizationService>();
    IDataPersistGate* PersistGate = TryResolvedPointer<IDataPersistGate>();
    Contracts::IRedDotService* RedDots = TryResolvedPointer<Contracts::IRedDotService>();
    Tavrik::Services::Commands::ICommandService<WalletModel>* WalletCommands =
        TryResolvedPointer<Tavrik::Services::Commands::ICommandService<WalletModel>>();
};

} // namespace

SkinEffects SkinsInstaller::InstallCatalog(const SkinsInstallerDependencies& context)
{
    auto& bind = context.Binder;
    auto& broker = context.MessageBroker;
    const SkinCollaborators with;
    // Null unless the resolved wallet is actually a WalletModel.
    auto* wallet = dynamic_cast<WalletModel*>(TryResolvedPointer<IWalletModel>());
    auto catalog =
        bind.BindService<Contracts::ISkinCatalogService>(std::make_shared<SkinCatalogService>(context.Configs.get()));
    auto equip = bind.BindService<Contracts::ISkinEquipService>(
        std::make_shared<SkinEquipService>(*catalog, context.Data, broker, with.Toasts, with.Localization,
                                           with.PersistGate, wallet, with.WalletCommands, with.RedDots));
    // SkinSkillEffectService keeps references to the catalog and the equipment, so both must
    // outlive it.
    return {
        .Catalog = catalog,
        .Equip = equip,
        .Effects = bind.Keep(std::make_shared<SkinEffectService>(*catalog, *equip, broker)),
        .Skills = bind.Keep(std::make_shared<SkinSkillEffectService>(context.Configs.get(), *catalog, *equip, broker)),
    };
}

void SkinsInstaller::InstallShards(const SkinsInstallerDependencies& context, const SkinEffects& catalog)
{
    auto& bind = context.Binder;
    const SkinCollaborators with;
    auto& equip = catalog.Equip;
    auto shards = bind.BindService<Contracts::ISkinShardService>(
        std::make_shared<SkinShardService>(*catalog.Catalog, *equip, context.Data, context.MessageBroker, with.Toasts,
                                           with.Localization, with.PersistGate, with.RedDots, with.WalletCommands));
    // The two services need each other: the shard service takes the equipment in its constructor,
    // so the equipment can receive the shards only afterwards, as a plain pointer.
    equip->SetShardService(shards.get());
    // This step dereferences Configs, so it must be set by now; the catalog step passes the
    // pointer on as it is.
    bind.BindService<Contracts::ISkinSelectionBoxService>(
        std::make_shared<SkinSelectionBoxService>(*context.Configs, *shards));
}

} // namespace Quellmark
