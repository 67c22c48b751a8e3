/*
 * Assembles the reward granter from the command services of the profile, wallet, stamina and Ark
 * wallet, then binds it under its interface and returns it. The services it resolves have to be
 * bound before Install runs.
 */
#include "game/meta/rewards/RewardsInstaller.h"

#include "framework/services/Commands/ICommandService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"

namespace Quellmark {

using Contracts::Resolved;
using Tavrik::Services::MainInstaller;
using Tavrik::Services::Commands::ICommandService;

std::shared_ptr<IRewardGranter> RewardsInstaller::Install(const RewardsInstallerDependencies& context)
{
    // With no gate bound this becomes a null pointer that is passed on. The granter receives a raw
    // pointer, so this local does not keep the gate alive after Install returns.
    auto persistGate = MainInstaller::TryResolve<IDataPersistGate>().value_or(nullptr);
    return context.Binder.BindService<IRewardGranter>(std::make_shared<RewardGranter>(
        *Resolved<ICommandService<UserProfileModel>>(), *Resolved<ICommandService<WalletModel>>(),
        *Resolved<ICommandService<StaminaModel>>(), persistGate.get(),
        Resolved<ICommandService<ArkWalletModel>>().get()));
}

} // namespace Quellmark
