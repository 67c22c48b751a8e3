/*
 * Builds the membership service, binds it and has it set its first red dots, then wraps the
 * entitlement handler in the shared map. It has to run after that map is filled, and once per map,
 * since a second wrapper would apply each purchase again.
 */
#include "game/shop/membership/MembershipInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IIapService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/membership/MembershipService.h"

namespace Quellmark::Shop {

using Contracts::SafeConfigs;
using Contracts::TryResolvedPointer;

void MembershipInstaller::Install(const MembershipInstallerDependencies& context)
{
    auto memberships = context.Binder.BindService<Contracts::IMembershipService>(std::make_shared<MembershipService>(
        SafeConfigs<MembershipConfig>(context.Configs), SafeConfigs<MembershipDailyRewardConfig>(context.Configs),
        &context.Entitlements, &context.Store, context.Granter, &context.Data, &context.Time, &context.MessageBroker,
        TryResolvedPointer<Contracts::IToastService>(), TryResolvedPointer<ILocalizationService>(),
        TryResolvedPointer<Contracts::IRedDotService>(), TryResolvedPointer<IDataPersistGate>()));
    memberships->Initialize();
    // The old handler is copied into the new one before the assignment replaces it. Were the entry
    // missing, operator[] would insert null, and the new handler would answer false to every
    // purchase.
    context.IapHandlers[IapProductKind::Entitlement] =
        std::make_shared<MembershipRewardHandler>(context.IapHandlers[IapProductKind::Entitlement], *memberships);
}

} // namespace Quellmark::Shop
