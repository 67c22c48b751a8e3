/*
 * Builds the nickname service and the cosmetic service from the given context and from services
 * resolved on the spot, and binds each under its interface.
 */
#include "game/meta/profile/ProfileInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/profile/ProfileCosmeticService.h"
#include "game/meta/profile/ProfileService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;
using Tavrik::Services::Commands::ICommandService;

// The results of Resolved are dereferenced at once, so the commands, models, toasts and
// localization must be bound before this runs. The charge navigator and the persist gate are
// optional and are passed on as pointers that may be null.
void ProfileInstaller::Install(const ProfileInstallerDependencies& context)
{
    auto& bind = context.Binder;
    // ProfileService derives from enable_shared_from_this, so it has to be owned by a shared
    // pointer.
    bind.BindService<IProfileService>(std::make_shared<ProfileService>(
        context.Profile, *Resolved<ICommandService<UserProfileModel>>(), *Resolved<IWalletModel>(),
        *Resolved<ICommandService<WalletModel>>(), *Resolved<Contracts::IToastService>(),
        *Resolved<ILocalizationService>(), context.Server, context.Data,
        TryResolvedPointer<Contracts::ICurrencyChargeNavigator>(), context.Sync,
        TryResolvedPointer<IDataPersistGate>()));
    // Its constructor already writes the red-dot marks, so the cosmetic model must hold its data
    // by now.
    bind.BindService<Contracts::IProfileCosmeticService>(std::make_shared<ProfileCosmeticService>(
        context.Configs, *Resolved<IProfileCosmeticModel>(), *Resolved<ICommandService<ProfileCosmeticModel>>(),
        *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(), context.RedDots));
}

} // namespace Quellmark
