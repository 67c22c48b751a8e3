/*
 * Builds the daily quest service from the installer's context and the services already bound,
 * binds it under its interface, and then initializes it.
 */
#include "game/meta/quests/QuestsInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/quests/DailyQuestService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;
using Tavrik::Services::Commands::ICommandService;

void QuestsInstaller::Install(const QuestsInstallerDependencies& context)
{
    // The wallet commands and the time service are dereferenced on the spot, so they must be bound
    // before this installer runs; the red dots are passed as a pointer and are only tried for.
    auto quests = context.Binder.BindService<Contracts::IDailyQuestService>(std::make_shared<DailyQuestService>(
        context.Configs, *Resolved<ICommandService<WalletModel>>(), context.MessageBroker, context.Data,
        TryResolvedPointer<Contracts::IRedDotService>(), *Resolved<Tavrik::Services::ITimeService>()));
    quests->Initialize();
}

} // namespace Quellmark
