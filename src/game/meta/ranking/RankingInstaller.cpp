/*
 * Looks up the ranking's collaborators among the bound services, builds one RankingService from
 * them and the given server, and binds that single object under two interfaces.
 */
#include "game/meta/ranking/RankingInstaller.h"

#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/meta/ranking/RankingService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/notifications/ILocalNotificationGateway.h"

namespace Quellmark {

using Contracts::TryResolvedPointer;

void RankingInstaller::Install(const RankingInstallerDependencies& context)
{
    auto* toasts = TryResolvedPointer<Contracts::IToastService>();
    auto* localization = TryResolvedPointer<ILocalizationService>();
    auto* notifications = TryResolvedPointer<ILocalNotificationGateway>();
    auto* cosmetics = TryResolvedPointer<Contracts::IProfileCosmeticService>();
    auto* skins = TryResolvedPointer<Contracts::ISkinEquipService>();
    auto* skills = TryResolvedPointer<ISkillCollectionService>();
    // The service's constructor throws on a null collaborator, so a partial set has to stop here;
    // nothing is bound then.
    if (!toasts || !localization || !notifications || !cosmetics || !skins || !skills)
        return;
    auto ranking = context.Binder.BindService<IRankingService>(std::make_shared<RankingService>(
        &context.Server, toasts, localization, notifications, cosmetics, skins, skills));
    // The same instance goes under the base interface, so records sent through it and boards
    // loaded through the other share one service.
    context.Binder.BindHeld<Contracts::IRankingService>(ranking);
    ranking->Initialize();
}

} // namespace Quellmark
