/*
 * Builds the special shop from the services it needs, binds it under its contract and registers
 * the handlers that deliver its store purchases. The order matters: the shop is constructed first,
 * since a missing service throws there, then bound, then initialized, and the handlers come last
 * because they refer to the finished shop. The shop and the handlers share one reward granter and
 * one unit collection.
 */
#include "game/shop/special/SpecialShopInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkillGachaService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/special/SpecialShopIapRewardHandlers.h"
#include "game/shop/special/SpecialShopService.h"

namespace Quellmark::Shop {

using Contracts::TryResolvedPointer;

// The special shop sells through the store; its two handlers report each purchase back to it.
void SpecialShopInstaller::Install(const SpecialShopInstallerDependencies& context)
{
    // These two are resolved once and passed on as raw pointers; a null one is caught by the
    // constructors, which throw.
    auto* granter = TryResolvedPointer<IRewardGranter>();
    auto* units = TryResolvedPointer<IUnitCollectionService>();
    // The shop stores a plain reference to the generator, so the generator must live at least as
    // long as the shop.
    auto rng = context.Binder.Keep(context.Rng);
    // A null in any of these throws, except for Configs, which then gives an empty catalog, and
    // WriteBatchGate, which is optional.
    auto shop = std::make_shared<SpecialShopService>(SpecialShopService::Dependencies{
        .Configs = &context.Configs,
        .IapService = &context.Store,
        .DataService = &context.Data,
        .ToastService = TryResolvedPointer<Contracts::IToastService>(),
        .Localization = TryResolvedPointer<ILocalizationService>(),
        .StageService = context.Stages,
        .RedDotService = TryResolvedPointer<Contracts::IRedDotService>(),
        .MessageBroker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>(),
        .TimeService = TryResolvedPointer<Tavrik::Services::ITimeService>(),
        .RngService = rng.get(),
        .SkillCollectionService = TryResolvedPointer<ISkillCollectionService>(),
        .WalletModel = TryResolvedPointer<IWalletModel>(),
        .SkillGachaService = TryResolvedPointer<Contracts::ISkillGachaService>(),
        .UnitCollectionService = units,
        .AncientWeaponService = TryResolvedPointer<Contracts::IAncientWeaponService>(),
        .RewardGranter = granter,
        .WriteBatchGate = TryResolvedPointer<IDataPersistGate>(),
    });
    context.Binder.BindService<Contracts::ISpecialShopService>(shop);
    shop->Initialize();
    // The handlers are stored by product kind, and assigning here replaces a handler already
    // registered for that kind.
    context.IapHandlers[IapProductKind::SpecialShopPackage] =
        std::make_shared<SpecialShopIapRewardHandler>(&context.Configs, granter, units, shop.get());
    context.IapHandlers[IapProductKind::SpecialShopPeriodic] =
        std::make_shared<SpecialShopPeriodicIapRewardHandler>(&context.Configs, granter, shop.get());
}

} // namespace Quellmark::Shop
