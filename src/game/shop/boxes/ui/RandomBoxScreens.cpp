/*
 * Registers the random box views and the popup's presenter, after the shared kit screens they are
 * registered along with.
 */
#include "game/shop/boxes/ui/RandomBoxScreens.h"

#include "engine/assets/TemplateClasses.h"
#include "framework/ui/PresenterTypes.h"
#include "game/shop/boxes/ui/RandomBoxDetailPopupPresenter.h"
#include "game/shop/boxes/ui/RandomBoxDetailPopupView.h"
#include "game/shop/boxes/ui/RandomBoxEntryCellView.h"
#include "game/ui/kit/KitScreens.h"

namespace Quellmark::Ui {

void RandomBoxScreens::Register()
{
    // The initializer of a function-local static runs on the first call only, so later calls
    // register nothing again. The value itself carries no information.
    static const bool registered = [] {
        KitScreens::Register();
        Engine::TemplateClasses::Register<RandomBoxDetailPopupView>("RandomBoxDetailPopupView");
        Engine::TemplateClasses::Register<RandomBoxEntryCellView>("RandomBoxEntryCellView");
        Tavrik::UiService::PresenterTypes::Register<RandomBoxDetailPopupPresenter>();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark::Ui
