/*
 * Creates the stamina service and binds it to its contract. The model and configs come from the
 * context, and the command services, wallet, tick, clock, toasts and localization are resolved
 * from earlier bindings, so this must run after them.
 */
#include "game/meta/stages/StaminaInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/ITickService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/stages/StaminaService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::Resolved;
using Tavrik::Services::Commands::ICommandService;

// The service keeps its own copy of the stamina config, so a config replaced later does not reach
// it. The model is held by reference and has to stay alive as long as the service is used.
void StaminaInstaller::Install(const StaminaInstallerDependencies& context)
{
    context.Binder.BindService<IStaminaService>(std::make_shared<StaminaService>(
        context.Model, context.Configs.GetConfig<StaminaConfig>(), *Resolved<ICommandService<StaminaModel>>(),
        *Resolved<ICommandService<WalletModel>>(), *Resolved<IWalletModel>(),
        *Resolved<Tavrik::Services::ITickService>(), *Resolved<Tavrik::Services::ITimeService>(),
        *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>()));
}

} // namespace Quellmark
