#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {
class IWaveService;
} // namespace Quellmark

namespace Quellmark::Contracts {
class ICriticalProvider;
class IWaveBoard;
} // namespace Quellmark::Contracts

namespace Quellmark::Modes {

// What the Horde installer is given by the composition root.
struct HordeInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    // The save sync that the season's claims store their pending record through; may be absent.
    Server::IServerSaveSyncService* Sync = nullptr;
};

// Binds the Horde mode's services in three steps: the run's own state beside the Ark run's, the in-run
// upgrades beside the battle's own, and the outgame services once the passes are bound.
class HordeInstaller final
{
public:
    // The run session, which the growth gate and the Horde's layers read.
    static void BindSessionState(Contracts::ServiceBinder& bind);
    // The in-run upgrades, which the Horde's layers over the stats and the critical roll read.
    static void InstallUpgrades(const HordeInstallerDependencies& context);
    // The critical roll of a Horde run over the battle's own.
    static std::shared_ptr<Contracts::ICriticalProvider>
    WrapCritical(const HordeInstallerDependencies& context, std::shared_ptr<Contracts::ICriticalProvider> inner);
    // The unit stats and the sub-skill rows of a Horde run over the battle's own: the bought upgrades
    // scale them. Without the Horde run's state the inner stats are handed back, and no rows.
    static std::shared_ptr<IUnitStatsResolver> WrapUnitStats(const HordeInstallerDependencies& context,
                                                             std::shared_ptr<IUnitStatsResolver> inner);
    static std::shared_ptr<IUnitSubSkillStatsResolver> WrapSubSkillRows(const IUnitSubSkillStatsResolver& inner);
    // The Horde runs' waves on the battle's board.
    static std::shared_ptr<IWaveService> MakeWaveRunner(const HordeInstallerDependencies& context,
                                                        Contracts::IWaveBoard& board);
    // The server gateway, the season, the Horde service and the run launcher.
    static void InstallOutgame(const HordeInstallerDependencies& context, Server::IServerService& server);
};

} // namespace Quellmark::Modes
