#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {

class ILobbyMilestoneProgressProvider;

// What the lobby milestones' installer is given by the composition root.
struct MilestonesInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    const Tavrik::DataExtensions::IConfigsProvider& Configs;
    Tavrik::Services::IDataService& Data;
    const Contracts::IStageService& Stages;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
    Contracts::IRedDotService* RedDots = nullptr;
    // Units come with their collection, once it is bound.
    IUnitCollectionService* Units = nullptr;
};

// Binds the lobby's wave milestones in two steps around the reward granter: the player's progress as
// they read it is kept before the granter is made, the milestones are bound once it is.
class MilestonesInstaller final
{
public:
    static std::shared_ptr<ILobbyMilestoneProgressProvider>
    KeepProgress(const MilestonesInstallerDependencies& context);
    static void Install(const MilestonesInstallerDependencies& context, ILobbyMilestoneProgressProvider& progress,
                        IRewardGranter& granter);
};

} // namespace Quellmark
