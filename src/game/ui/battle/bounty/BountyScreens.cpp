/*
 * Enters the bounty panel's views and presenter in TemplateClasses under string names, and the
 * popup and toast presenters in PresenterTypes by type alone.
 */
#include "game/ui/battle/bounty/BountyScreens.h"

#include "engine/assets/TemplateClasses.h"
#include "framework/ui/PresenterTypes.h"
#include "game/ui/battle/bounty/BountyPanel.h"
#include "game/ui/battle/bounty/BountyPopups.h"

namespace Quellmark::Ui::BountyScreens {

void Register()
{
    using Engine::TemplateClasses;
    // Each name is a literal separate from the class, so renaming a class does not change the name
    // it is registered under.
    TemplateClasses::Register<BountyButtonView>("BountyButtonView");
    TemplateClasses::Register<BountyPanelView>("BountyPanelView");
    TemplateClasses::Register<BountyPanelPresenter>("BountyPanelPresenter");
    TemplateClasses::Register<BountySummonedPopupView>("BountySummonedPopupView");
    TemplateClasses::Register<BountyDefeatedToastView>("BountyDefeatedToastView");
    Tavrik::UiService::PresenterTypes::Register<BountySummonedPopupPresenter>();
    Tavrik::UiService::PresenterTypes::Register<BountyDefeatedToastPresenter>();
}

} // namespace Quellmark::Ui::BountyScreens
