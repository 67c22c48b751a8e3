/*
 * Builds the progress adapter, then the reward granter and the milestone service on top of it, and
 * hands them to the binder. The service holds plain references to both adapters, so they must live
 * at least as long as it does.
 */
#include "game/meta/milestones/MilestonesInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "game/contracts/ServiceBinder.h"
#include "game/meta/milestones/LobbyMilestoneAdapters.h"
#include "game/meta/milestones/LobbyMilestoneService.h"

namespace Quellmark {

std::shared_ptr<ILobbyMilestoneProgressProvider>
MilestonesInstaller::KeepProgress(const MilestonesInstallerDependencies& context)
{
    return context.Binder.Keep(std::make_shared<PlayerProgressMilestoneAdapter>(context.Data, context.Stages));
}

void MilestonesInstaller::Install(const MilestonesInstallerDependencies& context,
                                  ILobbyMilestoneProgressProvider& progress, IRewardGranter& granter)
{
    auto& bind = context.Binder;
    std::vector<WaveMilestoneRewardConfig> milestones;
    try
    {
        milestones = context.Configs.GetConfigsList<WaveMilestoneRewardConfig>();
    }
    catch (const std::exception&)
    {
        // A table that cannot be read leaves an empty catalog: the service is still bound, with no
        // milestones to show or claim.
        milestones.clear();
    }
    // Kept by the binder, as the service below takes only a reference.
    auto milestoneGranter = bind.Keep(std::make_shared<WalletMilestoneRewardGranter>(granter, context.Units));
    bind.BindService<Contracts::ILobbyMilestoneService>(std::make_shared<LobbyMilestoneService>(
        std::move(milestones), progress, *milestoneGranter, context.RedDots, &context.MessageBroker));
}

} // namespace Quellmark
