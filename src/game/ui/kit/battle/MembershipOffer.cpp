/*
 * Holds the battle's pause from before the popup opens until it has closed; the services are taken
 * as shared pointers by value, which keeps them alive across the waits.
 */
#include "game/ui/kit/battle/MembershipOffer.h"

#include "engine/async/Waits.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/time/IGameTimeService.h"

namespace Quellmark::Ui::MembershipOffer {

Engine::Task<> OpenMembershipPopupPausedAsync(std::shared_ptr<IGameTimeService> time,
                                              std::shared_ptr<Tavrik::UiService::IUiService> ui, const void* pauseKey)
{
    const auto membership = Tavrik::UiService::PresenterTypes::Find(PopupName);
    time->RequestPause(pauseKey);
    try
    {
        if (membership && ui)
        {
            co_await ui->OpenUiAsync(*membership);
            // The popup is fetched anew after every frame, so one that is gone ends the wait like
            // a closed one.
            for (auto popup = ui->GetUi(*membership); popup && popup->IsOpen(); popup = ui->GetUi(*membership))
                co_await Engine::NextFrame();
        }
    }
    catch (...)
    {
        time->ReleasePause(pauseKey);
        throw;
    }
    time->ReleasePause(pauseKey);
}

} // namespace Quellmark::Ui::MembershipOffer
