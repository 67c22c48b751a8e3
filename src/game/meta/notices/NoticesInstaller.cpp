/*
 * Creates one NoticeService and binds it under two interfaces, one for the board and alerts and
 * one for the popup's actions.
 */
#include "game/meta/notices/NoticesInstaller.h"

#include "framework/services/ITimeService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/meta/notices/NoticePrefs.h"
#include "game/meta/notices/NoticeService.h"

namespace Quellmark {

using Contracts::TryResolvedPointer;

void NoticesInstaller::Install(const NoticesInstallerDependencies& context)
{
    if (context.Preferences == nullptr)
        return;
    auto& bind = context.Binder;
    // The red dot service is looked up once, here; NoticeService accepts null and then sets no
    // dot.
    auto notices = bind.BindService<INoticeService>(std::make_shared<NoticeService>(
        context.Server, TryResolvedPointer<Contracts::IRedDotService>(), NoticeReadPrefs(*context.Preferences),
        NoticeAlertStopTodayPrefs(*context.Preferences, TryResolvedPointer<Tavrik::Services::ITimeService>()),
        NoticeLinkOpener(context.Links)));
    // The same object is bound again, so the popup's silencing reaches the preferences helper that
    // filters the alerts.
    bind.BindHeld<INoticePopupActions>(std::shared_ptr<INoticePopupActions>(notices));
}

} // namespace Quellmark
