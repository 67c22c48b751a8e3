/*
 * Creates the random box service and binds it under its interface, handing it the configs and the
 * other services it draws on.
 */
#include "game/shop/boxes/BoxesInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IRngService.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/boxes/RandomBoxService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;

void BoxesInstaller::Install(const BoxesInstallerDependencies& context)
{
    // The service reads the configs in its constructor, so the tables must be loaded by now. It
    // keeps the other pointers without owning them, so those services must outlive it; the ones
    // from TryResolvedPointer may be null.
    context.Binder.BindService<IRandomBoxService>(std::make_shared<RandomBoxService>(
        &context.Configs, Resolved<Tavrik::Services::IRngService>().get(), TryResolvedPointer<IRewardGranter>(),
        TryResolvedPointer<Contracts::ISkinShardService>(), TryResolvedPointer<Contracts::ISkinCatalogService>(),
        Resolved<ILocalizationService>().get(), Resolved<Contracts::IToastService>().get()));
}

} // namespace Quellmark
