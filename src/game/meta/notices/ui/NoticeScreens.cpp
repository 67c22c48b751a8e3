/*
 * Registers the classes behind the notice popup and board cell, after those of the shared kit.
 */
#include "game/meta/notices/ui/NoticeScreens.h"

#include "engine/assets/TemplateClasses.h"
#include "framework/ui/PresenterTypes.h"
#include "game/meta/notices/ui/NoticeCellView.h"
#include "game/meta/notices/ui/NoticePopupPresenter.h"
#include "game/meta/notices/ui/NoticePopupView.h"
#include "game/ui/kit/KitScreens.h"

namespace Quellmark::Ui {

void NoticeScreens::Register()
{
    // A function-local static is initialised on the first call alone, so the lambda runs once and
    // later calls register nothing again.
    static const bool registered = [] {
        KitScreens::Register();
        Engine::TemplateClasses::Register<NoticePopupView>("NoticePopupView");
        Engine::TemplateClasses::Register<NoticeCellView>("NoticeCellView");
        Tavrik::UiService::PresenterTypes::Register<NoticePopupPresenter>();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark::Ui
