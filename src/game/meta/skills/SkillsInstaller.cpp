/*
 * Creates the skill collection and the skill gacha and binds each under its interface.
 * InstallCollection has to run first, because InstallGacha resolves the bound collection. Configs,
 * save data and the message broker come from the context, while wallet, toasts and localization
 * are resolved from the bound services.
 */
#include "game/meta/skills/SkillsInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkillGachaService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/tutorial/ISkillGachaForceResultService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/skills/SkillCollectionService.h"
#include "game/meta/skills/gacha/SkillGachaService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;
using Tavrik::Services::Commands::ICommandService;

std::shared_ptr<ISkillCollectionService> SkillsInstaller::InstallCollection(const SkillsInstallerDependencies& context)
{
    // The cast relies on the bound IWalletModel being a WalletModel. The last three arguments are
    // optional services and may be null.
    return context.Binder.BindService<ISkillCollectionService>(std::make_shared<SkillCollectionService>(
        context.Configs, *Resolved<ICommandService<WalletModel>>(), context.MessageBroker, context.Data,
        *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(),
        static_cast<WalletModel&>(*Resolved<IWalletModel>()), TryResolvedPointer<Contracts::IRedDotService>(),
        TryResolvedPointer<IDataPersistGate>(), TryResolvedPointer<Contracts::ICurrencyChargeNavigator>()));
}

void SkillsInstaller::InstallGacha(const SkillsInstallerDependencies& context)
{
    auto& bind = context.Binder;
    // The gacha service takes the generator by reference, so an owner has to hold it for as long
    // as that service is used; the binder is given that share here.
    auto gachaRng = bind.Keep(context.GachaRng);
    bind.BindService<Contracts::ISkillGachaService>(std::make_shared<SkillGachaService>(
        context.Configs, *gachaRng, context.Data, *Resolved<ICommandService<WalletModel>>(),
        static_cast<WalletModel&>(*Resolved<IWalletModel>()), *Resolved<ISkillCollectionService>(),
        *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(),
        TryResolvedPointer<Contracts::IRedDotService>(), context.MessageBroker,
        TryResolvedPointer<Contracts::ISkillGachaForceResultService>()));
}

} // namespace Quellmark
