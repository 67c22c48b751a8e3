/*
 * Builds the ancient weapons' saved progress and the service over it, and binds both by interface.
 * The progress is bound first and then migrated, and the service is handed a reference to that
 * same object. What comes through Resolved is dereferenced on the spot, so those services have to
 * be bound before Install runs.
 */
#include "game/meta/weapons/WeaponsInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/migrations/AncientWeaponEquipMigrator.h"
#include "game/data/models/AncientWeaponProgressModel.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/weapons/AncientWeaponService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;

void WeaponsInstaller::Install(const WeaponsInstallerDependencies& context)
{
    // The weapons' own progress, with the slots that an older save assigned set right, before the service
    // that reads it.
    auto progress = context.Binder.BindService<IAncientWeaponProgressModel>(
        std::make_shared<AncientWeaponProgressModel>(context.Data));
    AncientWeaponEquipMigrator::MigrateIfNeeded(*progress);
    // The service keeps bare pointers and references to these objects, so they must outlive it.
    // The cast is unchecked: whatever is bound as IWalletModel has to be a WalletModel.
    context.Binder.BindService<Contracts::IAncientWeaponService>(std::make_shared<AncientWeaponService>(
        context.Configs.get(), *progress, *Resolved<Tavrik::Services::Commands::ICommandService<WalletModel>>(),
        static_cast<WalletModel&>(*Resolved<IWalletModel>()), *Resolved<Tavrik::Services::IMessageBrokerService>(),
        *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(),
        TryResolvedPointer<Contracts::IRedDotService>(), TryResolvedPointer<Contracts::IStageService>(),
        context.SkillCollection, TryResolvedPointer<IDataPersistGate>()));
}

} // namespace Quellmark
