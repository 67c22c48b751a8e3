/*
 * Builds the lobby shop from services registered earlier, binds it under its interface and starts
 * it. It must therefore run after the installers of the services it looks up.
 */
#include "game/shop/lobby/LobbyShopInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/lobby/ShopService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;
using Tavrik::Services::Commands::ICommandService;

void LobbyShopInstaller::Install(const LobbyShopInstallerDependencies& context)
{
    // The lobby shop needs the relics and the skill collection; without a red-dot tree (tests that build a
    // part of the game) it is left out.
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();
    auto* relics = TryResolvedPointer<Contracts::IRelicService>();
    auto* skills = TryResolvedPointer<ISkillCollectionService>();
    // If one of the three is missing, nothing is bound, so users of the shop interface must cope
    // with its absence.
    if (redDots && relics && skills)
    {
        // The services dereferenced here must be registered by now. The persist gate, the charge
        // navigator and the analytics are passed as pointers and may be null. The registered
        // wallet must really be a WalletModel, as the static_cast does not check it.
        auto shop = context.Binder.BindService<Contracts::IShopService>(std::make_shared<ShopService>(
            context.Configs, *Resolved<ICommandService<WalletModel>>(), *Resolved<IRewardGranter>(),
            context.MessageBroker, context.Data, *Resolved<Contracts::IToastService>(),
            *Resolved<ILocalizationService>(), static_cast<WalletModel&>(*Resolved<IWalletModel>()), *relics, *skills,
            *Resolved<Tavrik::Services::IRngService>(), *redDots, *Resolved<Tavrik::Services::ITimeService>(),
            TryResolvedPointer<IDataPersistGate>(), TryResolvedPointer<Contracts::ICurrencyChargeNavigator>(),
            TryResolvedPointer<IAnalyticsService>()));
        // Runs once the shop is bound: it may start a new shop day, which saves the record and
        // publishes a message.
        shop->Initialize();
    }
}

} // namespace Quellmark
