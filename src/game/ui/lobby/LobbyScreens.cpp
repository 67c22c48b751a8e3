#include "game/ui/lobby/LobbyScreens.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/assets/UiElements.h"
#include "framework/ui/PresenterTypes.h"
#include "game/meta/notices/ui/NoticeScreens.h"
#include "game/ui/kit/KitScreens.h"
#include "game/ui/lobby/account/AccountDataComparisonPopupPresenter.h"
#include "game/ui/lobby/account/AccountDataComparisonPopupView.h"
#include "game/ui/lobby/account/AccountDeleteInputPopupPresenter.h"
#include "game/ui/lobby/account/AccountDeleteInputPopupView.h"
#include "game/ui/lobby/account/AccountManagementPopupPresenter.h"
#include "game/ui/lobby/account/AccountManagementPopupView.h"
#include "game/ui/lobby/frame/LobbyPresenter.h"
#include "game/ui/lobby/frame/LobbyView.h"
#include "game/ui/lobby/hud/OutgameHudPresenter.h"
#include "game/ui/lobby/hud/OutgameHudView.h"
#include "game/ui/lobby/main/MainTabPresenter.h"
#include "game/ui/lobby/main/MainTabView.h"
#include "game/ui/lobby/milestones/BunkerView.h"
#include "game/ui/lobby/milestones/LobbyBunkerSkinView.h"
#include "game/ui/lobby/milestones/WaveMilestoneBlockView.h"
#include "game/ui/lobby/milestones/WaveMilestoneSectionView.h"
#include "game/ui/lobby/review/ReviewPromptPopupPresenter.h"
#include "game/ui/lobby/review/ReviewPromptPopupView.h"
#include "game/ui/lobby/review/ReviewStarButton.h"
#include "game/ui/lobby/settings/LanguageSelectionPresenter.h"
#include "game/ui/lobby/settings/LanguageSelectionView.h"
#include "game/ui/lobby/settings/OutgameSettingsPresenter.h"
#include "game/ui/lobby/settings/OutgameSettingsView.h"
#include "game/ui/lobby/stages/StageSelectCellView.h"
#include "game/ui/lobby/stages/StageSelectPopupPresenter.h"
#include "game/ui/lobby/stages/StageSelectPopupView.h"
#include "game/ui/lobby/stages/StageUnlockCellCinematicView.h"
#include "game/ui/lobby/stages/StageUnlockPopupPresenter.h"
#include "game/ui/lobby/stages/StageUnlockPopupView.h"
#include "game/ui/lobby/stamina/StaminaDetailPopupPresenter.h"
#include "game/ui/lobby/stamina/StaminaDetailPopupView.h"

namespace Quellmark::Ui {

void LobbyScreens::Register()
{
    static const bool registered = [] {
        Engine::UiElements::Register();
        Engine::RegisterAnimationElements();
        // The popups are built of the kit's elements and open its spinner.
        KitScreens::Register();
        NoticeScreens::Register();
        using Engine::TemplateClasses;
        TemplateClasses::Register<LobbyView>("LobbyView");
        TemplateClasses::Register<OutgameHudView>("OutgameHudView");
        TemplateClasses::Register<OutgameHudPresenter>("OutgameHudPresenter");
        TemplateClasses::Register<MainTabView>("MainTabView");
        TemplateClasses::Register<MainTabPresenter>("MainTabPresenter");
        TemplateClasses::Register<WaveMilestoneSectionView>("WaveMilestoneSectionView");
        TemplateClasses::Register<WaveMilestoneBlockView>("WaveMilestoneBlockView");
        TemplateClasses::Register<BunkerView>("BunkerView");
        TemplateClasses::Register<LobbyBunkerSkinView>("LobbyBunkerSkinView");
        TemplateClasses::Register<OutgameSettingsView>("OutgameSettingsView");
        TemplateClasses::Register<LanguageSelectionView>("LanguageSelectionView");
        TemplateClasses::Register<StaminaDetailPopupView>("StaminaDetailPopupView");
        TemplateClasses::Register<StageSelectPopupView>("StageSelectPopupView");
        TemplateClasses::Register<StageSelectCellView>("StageSelectCellView");
        TemplateClasses::Register<StageUnlockPopupView>("StageUnlockPopupView");
        TemplateClasses::Register<StageUnlockCellCinematicView>("StageUnlockCellCinematicView");
        TemplateClasses::Register<AccountManagementPopupView>("AccountManagementPopupView");
        TemplateClasses::Register<AccountDataComparisonPopupView>("AccountDataComparisonPopupView");
        TemplateClasses::Register<AccountDeleteInputPopupView>("AccountDeleteInputPopupView");
        TemplateClasses::Register<ReviewPromptPopupView>("ReviewPromptPopupView");
        TemplateClasses::Register<ReviewStarButton>("ReviewStarButton");
        Tavrik::UiService::PresenterTypes::Register<LobbyPresenter>();
        Tavrik::UiService::PresenterTypes::Register<OutgameSettingsPresenter>();
        Tavrik::UiService::PresenterTypes::Register<LanguageSelectionPresenter>();
        Tavrik::UiService::PresenterTypes::Register<StaminaDetailPopupPresenter>();
        Tavrik::UiService::PresenterTypes::Register<StageSelectPopupPresenter>();
        Tavrik::UiService::PresenterTypes::Register<StageUnlockPopupPresenter>();
        Tavrik::UiService::PresenterTypes::Register<AccountManagementPopupPresenter>();
        Tavrik::UiService::PresenterTypes::Register<AccountDataComparisonPopupPresenter>();
        Tavrik::UiService::PresenterTypes::Register<AccountDeleteInputPopupPresenter>();
        Tavrik::UiService::PresenterTypes::Register<ReviewPromptPopupPresenter>();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark::Ui
