// The purchases group: what a completed purchase grants, the store and the memberships.
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ISkillGachaService.h"
#include "game/contracts/ISkinSelectionBoxService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/contracts/shop/IEventShopService.h"
#include "game/contracts/shop/IFirstPurchaseService.h"
#include "game/contracts/shop/IIapCatalog.h"
#include "game/contracts/shop/ISpecialShopService.h"
#include "game/core/CompositionParts.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/server/DataAndServerStack.h"
#include "game/shop/beginner/BeginnerPackageService.h"
#include "game/shop/event/EventShopService.h"
#include "game/shop/firstpurchase/FirstPurchaseService.h"
#include "game/shop/gems/GemPackagesInstaller.h"
#include "game/shop/membership/MembershipInstaller.h"
#include "game/shop/purchases/IapInstaller.h"
#include "game/shop/purchases/IapRewardHandlers.h"
#include "game/shop/special/SpecialShopIapRewardHandlers.h"
#include "game/shop/special/SpecialShopService.h"
#include "game/shop/store/StandInStoreIapService.h"
#include "game/ui/lobby/store/StandInStoreSheet.h"

namespace Quellmark::Core::Composition {

void InstallPurchases(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    auto& data = DataOf(context);
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& time = *Resolved<Tavrik::Services::ITimeService>();
    auto* granter = TryResolvedPointer<IRewardGranter>();

    const auto purchases = Shop::IapInstaller::Install({
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = data,
        .MessageBroker = broker,
        .Time = time,
        .Sync = context.DataAndServer->Sync(),
        .Granter = granter,
    });
    parts.IapHandlers = purchases.Handlers;
    auto& handlers = *purchases.Handlers;

    auto store = bind.BindService<Contracts::IIapService>(std::make_shared<Shop::StandInStoreIapService>(
        *purchases.Catalog, SafeConfigs<StoreListingConfig>(*context.Configs), *purchases.Pipeline, context.Folder));
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        store->SetSheet(bind.Keep(std::make_shared<Ui::StandInStoreSheet>(ui)));
    // Not awaited: it delivers the orders left unconfirmed once the start-up has bound every handler.
    store->InitializeAsync();

    if (parts.Stamina && granter)
        handlers[IapProductKind::StaminaPackage] =
            std::make_shared<Shop::StaminaPackageIapRewardHandler>(parts.Stamina.get(), granter);
    Shop::GemPackagesInstaller::Install({
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = data,
        .Store = *store,
        .IapHandlers = handlers,
        .Granter = granter,
    });
    Shop::MembershipInstaller::Install({
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = data,
        .Time = time,
        .MessageBroker = broker,
        .Entitlements = *purchases.Entitlements,
        .Store = *store,
        .IapHandlers = handlers,
        .Granter = granter,
    });
    // The game's speed steps that a membership opens are read again now that the memberships are bound.
    if (auto* gameTime = TryResolvedPointer<IGameTimeService>())
        gameTime->RefreshSpeedLimit();

    InstallBeginnerPackages(context, parts, *store);
    InstallFirstPurchase(context, parts);
    InstallSpecialShop(context, parts, *store);
    InstallEventShop(context, parts);
}

// The beginner packages sell through the store; their handler records each purchase, from which its days open.
void InstallBeginnerPackages(const Context& context, Parts& parts, Contracts::IIapService& store)
{
    auto packages = std::make_shared<Shop::BeginnerPackageService>(
        SafeConfigs<BeginnerPackageConfig>(*context.Configs),
        SafeConfigs<BeginnerPackageRewardConfig>(*context.Configs),
        Shop::BeginnerPackageService::Dependencies{
            .IapService = &store,
            .RewardGranter = TryResolvedPointer<IRewardGranter>(),
            .SkillCollectionService = TryResolvedPointer<ISkillCollectionService>(),
            .DataService = &DataOf(context),
            .TimeService = TryResolvedPointer<Tavrik::Services::ITimeService>(),
            .MessageBroker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>(),
            .ToastService = TryResolvedPointer<Contracts::IToastService>(),
            .RedDotService = TryResolvedPointer<Contracts::IRedDotService>(),
            .LocalizationService = TryResolvedPointer<ILocalizationService>(),
            .PlayerProfile = parts.Profile.get(),
        });
    parts.Binder.BindService<Contracts::IBeginnerPackageService>(packages);
    packages->Initialize();
    (*parts.IapHandlers)[IapProductKind::BeginnerPackage] =
        std::make_shared<Shop::BeginnerPackageIapRewardHandler>(packages.get());
}

// The first-purchase reward hears every completed purchase on the broker; it sells nothing itself.
void InstallFirstPurchase(const Context& context, Parts& parts)
{
    auto firstPurchase = std::make_shared<Shop::FirstPurchaseService>(
        SafeConfigs<FirstPurchaseConfig>(*context.Configs),
        Shop::FirstPurchaseService::Dependencies{
            .DataService = &DataOf(context),
            .RewardGranter = TryResolvedPointer<IRewardGranter>(),
            .UnitCollectionService = TryResolvedPointer<IUnitCollectionService>(),
            .MessageBroker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>(),
            .ToastService = TryResolvedPointer<Contracts::IToastService>(),
            .RedDotService = TryResolvedPointer<Contracts::IRedDotService>(),
            .LocalizationService = TryResolvedPointer<ILocalizationService>(),
            .WriteBatchGate = TryResolvedPointer<IDataPersistGate>(),
        });
    parts.Binder.BindService<Contracts::IFirstPurchaseService>(firstPurchase);
    firstPurchase->Initialize();
}

// The special shop sells through the store; its two handlers report each purchase back to it.
void InstallSpecialShop(const Context& context, Parts& parts, Contracts::IIapService& store)
{
    auto* granter = TryResolvedPointer<IRewardGranter>();
    auto* units = TryResolvedPointer<IUnitCollectionService>();
    auto rng = parts.Binder.Keep(FeatureRng(context, 3266489917u));
    auto shop = std::make_shared<Shop::SpecialShopService>(Shop::SpecialShopService::Dependencies{
        .Configs = context.Configs.get(),
        .IapService = &store,
        .DataService = &DataOf(context),
        .ToastService = TryResolvedPointer<Contracts::IToastService>(),
        .Localization = TryResolvedPointer<ILocalizationService>(),
        .StageService = parts.Stages.get(),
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
    parts.Binder.BindService<Contracts::ISpecialShopService>(shop);
    shop->Initialize();
    (*parts.IapHandlers)[IapProductKind::SpecialShopPackage] =
        std::make_shared<Shop::SpecialShopIapRewardHandler>(context.Configs.get(), granter, units, shop.get());
    (*parts.IapHandlers)[IapProductKind::SpecialShopPeriodic] =
        std::make_shared<Shop::SpecialShopPeriodicIapRewardHandler>(context.Configs.get(), granter, shop.get());
}

// The event shops sell for game currencies; the Ark's counts go to the Ark record, the others to the shop's own.
void InstallEventShop(const Context& context, Parts& parts)
{
    auto* walletCommands = TryResolvedPointer<ICommandService<WalletModel>>();
    auto* wallet = TryResolvedPointer<IWalletModel>();
    if (!walletCommands || !wallet)
        return;
    auto& data = DataOf(context);
    auto* seasons = TryResolvedPointer<Modes::IArkSeasonService>();
    auto shop = std::make_shared<Shop::EventShopService>(Shop::EventShopService::Dependencies{
        .Configs = context.Configs.get(),
        .WalletCommands = walletCommands,
        .RewardGranter = TryResolvedPointer<IRewardGranter>(),
        .MessageBroker = TryResolvedPointer<Tavrik::Services::IMessageBrokerService>(),
        .DataService = &data,
        .ToastService = TryResolvedPointer<Contracts::IToastService>(),
        .LocalizationService = TryResolvedPointer<ILocalizationService>(),
        .Wallet = wallet,
        .TimeService = TryResolvedPointer<Tavrik::Services::ITimeService>(),
        .SkinSelectionBoxes = TryResolvedPointer<Contracts::ISkinSelectionBoxService>(),
        .ChargeNavigator = TryResolvedPointer<Contracts::ICurrencyChargeNavigator>(),
        .DefaultStore = Shop::MakeDefaultEventShopPurchaseStore(data),
        .ArkStore = Shop::MakeArkEventShopPurchaseStore(data),
        .RedDotService = TryResolvedPointer<Contracts::IRedDotService>(),
        .ArkSchedule = TryResolvedPointer<Contracts::IArkScheduleService>(),
        .HasPendingArkSeasonReward =
            seasons ? std::function<bool()>([seasons] { return seasons->HasPendingSeasonReward(); })
                    : std::function<bool()>(),
        .RandomBoxes = TryResolvedPointer<IRandomBoxService>(),
    });
    parts.Binder.BindService<Contracts::IEventShopService>(shop);
    shop->Initialize();
}

} // namespace Quellmark::Core::Composition
