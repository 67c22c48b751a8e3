/*
 * Builds the stage services and binds each one to its contract through the binder in the context.
 * The work is split into three calls because each group needs other services bound first: the
 * collaborators come from Resolved and are dereferenced on the spot. The config table is handed on
 * as a plain pointer, while the data service is passed by reference.
 */
#include "game/meta/stages/StagesInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/stages/StageBannerService.h"
#include "game/meta/stages/StageBoxService.h"
#include "game/meta/stages/StageRewardService.h"
#include "game/meta/stages/StageService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::Resolved;

// The toast, localization, message broker and red-dot services must be bound before this call.
std::shared_ptr<Contracts::IStageService> StagesInstaller::Install(const StagesInstallerDependencies& context)
{
    auto& bind = context.Binder;
    auto stages = bind.BindService<Contracts::IStageService>(std::make_shared<StageService>(
        context.Configs.get(), context.Data, *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(),
        *Resolved<Tavrik::Services::IMessageBrokerService>(), Resolved<Contracts::IRedDotService>().get()));
    // The banner service is built on the stage service bound just above, so the two bindings keep
    // this order.
    bind.BindService<Contracts::IStageBannerService>(
        std::make_shared<StageBannerService>(*stages, context.Configs.get()));
    return stages;
}

// Needs the reward granter bound first, in addition to the message broker.
void StagesInstaller::InstallRewards(const StagesInstallerDependencies& context)
{
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    context.Binder.BindService<Contracts::IStageRewardService>(
        std::make_shared<StageRewardService>(context.Configs.get(), *Resolved<IRewardGranter>(), broker));
}

// Nothing here takes the stage service; the boxes work from the configs, the data service and the
// resolved clock, random numbers, broker, localization and toasts.
void StagesInstaller::InstallBoxes(const StagesInstallerDependencies& context)
{
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    context.Binder.BindService<Contracts::IStageBoxService>(std::make_shared<StageBoxService>(
        context.Configs.get(), context.Data, *Resolved<Tavrik::Services::ITimeService>(),
        *Resolved<Tavrik::Services::IRngService>(), broker, *Resolved<ILocalizationService>(),
        *Resolved<Contracts::IToastService>()));
}

} // namespace Quellmark
