#pragma once

#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {

// What the reward granter's installer is given by the composition root.
struct RewardsInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
};

// Binds the reward granter over the profile's, the wallets' and stamina's commands, batched behind the
// persist gate where one is bound.
class RewardsInstaller final
{
public:
    // Returns the granter, through which the lobby's milestones and the profile grant.
    static std::shared_ptr<IRewardGranter> Install(const RewardsInstallerDependencies& context);
};

} // namespace Quellmark
