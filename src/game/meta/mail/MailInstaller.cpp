/*
 * Resolves the services the mailbox needs, then binds the local mail service and, over it, the
 * mail service. The required services are checked before the first bind, so a missing one leaves
 * both unbound.
 */
#include "game/meta/mail/MailInstaller.h"

#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/mail/LocalMailService.h"
#include "game/meta/mail/MailService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::TryResolvedPointer;

void MailInstaller::Install(const MailInstallerDependencies& context)
{
    auto* time = TryResolvedPointer<Tavrik::Services::ITimeService>();
    auto* granter = TryResolvedPointer<IRewardGranter>();
    auto* toasts = TryResolvedPointer<Contracts::IToastService>();
    auto* localization = TryResolvedPointer<ILocalizationService>();
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();
    auto* cosmetics = TryResolvedPointer<Contracts::IProfileCosmeticService>();
    // These six are dereferenced below, so one null among them ends the install.
    if (!time || !granter || !toasts || !localization || !redDots || !cosmetics)
        return;
    // Not part of the check above: a null here still gives a mailbox, and MailService gets the
    // null pointer.
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    // Bound first because MailService holds a plain reference to it, as to the resolved services;
    // they must all outlive it.
    auto localMail =
        context.Binder.BindService<ILocalMailService>(std::make_shared<LocalMailService>(context.Data, *time));
    // Sync and the persist gate go in as pointers that may be null.
    context.Binder.BindService<IMailService>(
        std::make_shared<MailService>(context.Server, *granter, *toasts, *localization, std::move(ui), *redDots,
                                      *cosmetics, *localMail, context.Sync, TryResolvedPointer<IDataPersistGate>()));
}

} // namespace Quellmark
