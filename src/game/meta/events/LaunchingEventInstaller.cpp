/*
 * Builds the launching event's service and binds it under its contract, joining what the context
 * carries with four collaborators looked up during the call itself.
 */
#include "game/meta/events/LaunchingEventInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/events/LaunchingEventService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::TryResolvedPointer;

void LaunchingEventInstaller::Install(const LaunchingEventInstallerDependencies& context)
{
    // A lookup that yields null is accepted for the red-dot service alone; the constructor throws
    // for a null granter, toast or localization service.
    if (context.Stages)
        context.Binder.BindService<Contracts::ILaunchingEventService>(std::make_shared<LaunchingEventService>(
            &context.Configs, context.Stages, TryResolvedPointer<IRewardGranter>(), &context.Data,
            TryResolvedPointer<Contracts::IToastService>(), TryResolvedPointer<ILocalizationService>(),
            TryResolvedPointer<Contracts::IRedDotService>(), &context.MessageBroker));
}

} // namespace Quellmark
