/*
 * Registers the sheet's view and presenter through a function-local static, so repeated or
 * concurrent calls register them once, and an exception lets the next call try again.
 */
#include "game/platform/ads/AdScreens.h"

#include "engine/assets/TemplateClasses.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/ads/RewardedAdSheetPresenter.h"
#include "game/platform/ads/RewardedAdSheetView.h"

namespace Quellmark {

void AdScreens::Register()
{
    static const bool registered = [] {
        Engine::TemplateClasses::Register<RewardedAdSheetView>("RewardedAdSheetView");
        Tavrik::UiService::PresenterTypes::Register<RewardedAdSheetPresenter>();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
