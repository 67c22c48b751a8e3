/*
 * Builds the skill research service from the installer's context and the services already bound,
 * and binds it under its interface.
 */
#include "game/meta/research/ResearchInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/configs/SkillResearchConfigs.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/research/SkillResearchService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;

std::shared_ptr<Contracts::ISkillResearchService>
ResearchInstaller::Install(const ResearchInstallerDependencies& context)
{
    // The services fetched with Resolved are dereferenced at once, so they must be bound before
    // this runs. The persist gate and the red dots are passed as pointers that may be null. The
    // wallet cast is unchecked: whatever is bound as IWalletModel has to be a WalletModel.
    return context.Binder.BindService<Contracts::ISkillResearchService>(std::make_shared<SkillResearchService>(
        Contracts::SafeConfigs<SkillResearchNodeConfig>(context.Configs),
        Contracts::SingleRowOrEmpty<SkillResearchSettingsConfig>(context.Configs), context.Data, context.MessageBroker,
        *Resolved<ISkillCollectionService>(), static_cast<WalletModel&>(*Resolved<IWalletModel>()),
        *Resolved<Tavrik::Services::Commands::ICommandService<WalletModel>>(), *Resolved<Contracts::IToastService>(),
        *Resolved<ILocalizationService>(), TryResolvedPointer<IDataPersistGate>(),
        TryResolvedPointer<Contracts::IRedDotService>()));
}

} // namespace Quellmark
