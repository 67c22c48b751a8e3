/*
 * Binds the daily limit of the ad reward under its interface, built over the given save data and a
 * time service that must already be resolvable.
 */
#include "game/ui/battle/gameover/GameOverInstaller.h"

#include "framework/services/ITimeService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/ui/battle/gameover/GameOverAdRewardLimitService.h"

namespace Quellmark::Ui {

void GameOverInstaller::Install(const GameOverInstallerDependencies& context)
{
    context.Binder.BindService<IGameOverAdRewardLimitService>(std::make_shared<GameOverAdRewardLimitService>(
        context.Data, *Contracts::Resolved<Tavrik::Services::ITimeService>()));
}

} // namespace Quellmark::Ui
