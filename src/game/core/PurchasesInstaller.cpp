// The purchases group: what a completed purchase grants, the store between it and the features that
// sell through it, among them the Ark's shop side.
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/shop/IIapCatalog.h"
#include "game/core/CompositionParts.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/modes/ark/ArkShopSideInstaller.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/time/IGameTimeService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/ServerSession.h"
#include "game/shop/beginner/BeginnerPackagesInstaller.h"
#include "game/shop/firstpurchase/FirstPurchaseInstaller.h"
#include "game/shop/gems/GemPackagesInstaller.h"
#include "game/shop/membership/MembershipInstaller.h"
#include "game/shop/purchases/IapInstaller.h"
#include "game/shop/purchases/IapRewardHandlers.h"
#include "game/shop/special/SpecialShopInstaller.h"
#include "game/shop/store/StandInStoreIapService.h"
#include "game/ui/lobby/store/StandInStoreSheet.h"

namespace Quellmark::Core::Composition {

// Parts carries results between groups: the stamina model, stages, profile and ads are read from
// it, and the handler table is left in it. The order inside matters too, because the feature
// installers take the store and the handler table made in the first steps.
void InstallPurchases(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    auto& data = DataOf(context);
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& time = *Resolved<Tavrik::Services::ITimeService>();
    // Null when no granter is bound. It is then passed on as null, and the stamina package gets no
    // handler.
    auto* granter = TryResolvedPointer<IRewardGranter>();

    // Comes first because its catalog and pipeline go into the store, its entitlements into the
    // memberships, and its handler table into the features that sell something.
    const auto purchases = Shop::IapInstaller::Install({
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = data,
        .MessageBroker = broker,
        .Time = time,
        .Sync = context.DataAndServer->Sync(),
        .Session = context.DataAndServer->Session(),
        .Granter = granter,
    });
    // Parts shares this table rather than a copy, so a handler that ServiceInstaller::Install adds
    // after this group, such as the one for LuckyMinion, lands in the same table as those added
    // here.
    parts.IapHandlers = purchases.Handlers;
    auto& handlers = *purchases.Handlers;

    // The session is passed by address from the data and server stack, since the server services
    // are bound in the locator later than this group runs.
    auto store = bind.BindService<Contracts::IIapService>(std::make_shared<Shop::StandInStoreIapService>(
        *purchases.Catalog, SafeConfigs<StoreListingConfig>(*context.Configs), *purchases.Pipeline, context.Folder,
        &context.DataAndServer->Session()));
    // Without a UI service the store simply gets no sheet.
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        store->SetSheet(bind.Keep(std::make_shared<Ui::StandInStoreSheet>(ui)));
    // Passed on even when null, unlike the language below, which is handed over after a null
    // check.
    store->SetAnalytics(TryResolvedPointer<IAnalyticsService>());
    if (auto* localization = TryResolvedPointer<ILocalizationService>())
        store->FollowMarket(localization->CurrentLanguage());
    // Not awaited: it delivers the orders left unconfirmed once the start-up has bound every handler.
    store->InitializeAsync();

    // Needs both the model to refill and the granter. If either is absent, this group adds no
    // handler for the product kind.
    if (parts.Stamina && granter)
        handlers[IapProductKind::StaminaPackage] =
            std::make_shared<Shop::StaminaPackageIapRewardHandler>(parts.Stamina.get(), granter);
    // Takes the store by reference, so the store has to be made before this point.
    Shop::GemPackagesInstaller::Install({
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = data,
        .Store = *store,
        .IapHandlers = handlers,
        .Granter = granter,
    });
    // Gets the handler table as a shared pointer, where its neighbours get a reference; both lead
    // to the same table.
    Modes::ArkShopSideInstaller::Install({.Binder = bind,
                                          .Configs = context.Configs,
                                          .IapHandlers = parts.IapHandlers,
                                          .MediationAds = parts.MediationAds});
    // Stages must already be in Parts, which is why Install puts the stages before the purchases.
    Shop::SpecialShopInstaller::Install({
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = data,
        .Store = *store,
        .IapHandlers = handlers,
        .Stages = parts.Stages.get(),
        .Rng = FeatureRng(3266489917u),
    });
    // Has to come before the speed limit is refreshed below, which reads what the memberships
    // open.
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

    Shop::BeginnerPackagesInstaller::Install({
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = data,
        .Store = *store,
        .IapHandlers = handlers,
        .Profile = parts.Profile.get(),
    });
    Shop::FirstPurchaseInstaller::Install({.Binder = bind, .Configs = *context.Configs, .Data = data});
}

} // namespace Quellmark::Core::Composition
