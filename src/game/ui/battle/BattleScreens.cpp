#include "game/ui/battle/BattleScreens.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/TemplateClasses.h"
#include "framework/ui/PresenterTypes.h"
#include "game/ui/battle/actionbar/ActionBarPresenter.h"
#include "game/ui/battle/actionbar/ActionBarView.h"
#include "game/ui/battle/bounty/BountyScreens.h"
#include "game/ui/battle/combatlog/CombatLogView.h"
#include "game/ui/battle/craft/CraftPanelPresenter.h"
#include "game/ui/battle/craft/CraftPanelView.h"
#include "game/ui/battle/dps/DpsOverlayController.h"
#include "game/ui/battle/dps/DpsOverlaySectionView.h"
#include "game/ui/battle/gameover/GameOverPresenter.h"
#include "game/ui/battle/gameover/GameOverView.h"
#include "game/ui/battle/hud/HudPresenter.h"
#include "game/ui/battle/hud/HudView.h"
#include "game/ui/battle/hud/ResourceGainLabel.h"
#include "game/ui/battle/pause/PauseSettingsPresenter.h"
#include "game/ui/battle/pause/PauseSettingsView.h"
#include "game/ui/battle/popups/BossSpawnedPopup.h"
#include "game/ui/battle/popups/SkillGradeToast.h"
#include "game/ui/battle/popups/WaveStartPopup.h"
#include "game/ui/battle/skills/SkillAcquireVfxPresenter.h"
#include "game/ui/battle/skills/SkillCellView.h"
#include "game/ui/battle/skills/SkillDetailPopup.h"
#include "game/ui/battle/skills/SkillGridPresenter.h"
#include "game/ui/battle/skills/SkillGridView.h"
#include "game/ui/battle/units/UnitButtonView.h"
#include "game/ui/battle/units/UnitInGameSkillSlotView.h"
#include "game/ui/battle/units/UnitInGameTraitSlotView.h"
#include "game/ui/battle/units/UnitInfoPopupPresenter.h"
#include "game/ui/battle/units/UnitInfoPopupView.h"
#include "game/ui/battle/units/UnitPanelPresenter.h"
#include "game/ui/battle/units/UnitPanelView.h"
#include "game/ui/battle/units/UnitSubSkillDetailPopupPresenter.h"
#include "game/ui/battle/units/UnitSubSkillDetailPopupView.h"
#include "game/ui/battle/upgrades/SummonProbabilityPanel.h"
#include "game/ui/battle/upgrades/UpgradePanelPresenter.h"
#include "game/ui/battle/upgrades/UpgradePanelView.h"

namespace Quellmark::Ui {

void BattleScreens::Register()
{
    static const bool registered = [] {
        using Engine::TemplateClasses;
        using Tavrik::UiService::PresenterTypes;
        // The panels' effects are particles.
        Engine::RegisterAnimationElements();
        TemplateClasses::Register<HudView>("HudView");
        TemplateClasses::Register<ResourceGainLabel>("ResourceGainLabel");
        TemplateClasses::Register<CombatLogView>("CombatLogView");
        TemplateClasses::Register<CombatLogEntry>("CombatLogEntry");
        TemplateClasses::Register<SkillGridPresenter>("SkillGridPresenter");
        TemplateClasses::Register<SkillGridView>("SkillGridView");
        TemplateClasses::Register<SkillCellView>("SkillCellView");
        TemplateClasses::Register<SkillAcquireVfxPresenter>("SkillAcquireVfxPresenter");
        TemplateClasses::Register<SkillAcquireLabelView>("SkillAcquireLabelView");
        TemplateClasses::Register<ActionBarPresenter>("ActionBarPresenter");
        TemplateClasses::Register<ActionBarView>("ActionBarView");
        TemplateClasses::Register<WaveStartPopupView>("WaveStartPopupView");
        TemplateClasses::Register<BossSpawnedPopupView>("BossSpawnedPopupView");
        TemplateClasses::Register<SkillGradeToastView>("SkillGradeToastView");
        TemplateClasses::Register<SkillDetailView>("SkillDetailView");
        TemplateClasses::Register<GameOverView>("GameOverView");
        TemplateClasses::Register<PauseSettingsView>("PauseSettingsView");
        TemplateClasses::Register<UnitPanelPresenter>("UnitPanelPresenter");
        TemplateClasses::Register<UnitPanelView>("UnitPanelView");
        TemplateClasses::Register<UnitButtonView>("UnitButtonView");
        TemplateClasses::Register<UnitInfoPopupView>("UnitInfoPopupView");
        TemplateClasses::Register<UnitInGameSkillSlotView>("UnitInGameSkillSlotView");
        TemplateClasses::Register<UnitInGameTraitSlotView>("UnitInGameTraitSlotView");
        TemplateClasses::Register<UnitSubSkillDetailPopupView>("UnitSubSkillDetailPopupView");
        TemplateClasses::Register<UpgradePanelPresenter>("UpgradePanelPresenter");
        TemplateClasses::Register<UpgradePanelView>("UpgradePanelView");
        TemplateClasses::Register<SummonProbabilityPanelPresenter>("SummonProbabilityPanelPresenter");
        TemplateClasses::Register<SummonProbabilityPanelView>("SummonProbabilityPanelView");
        TemplateClasses::Register<CraftPanelPresenter>("CraftPanelPresenter");
        TemplateClasses::Register<CraftPanelView>("CraftPanelView");
        TemplateClasses::Register<DpsOverlayController>("DpsOverlayController");
        TemplateClasses::Register<DpsOverlaySectionView>("DpsOverlaySectionView");
        TemplateClasses::Register<DpsOverlayRowView>("DpsOverlayRowView");
        PresenterTypes::Register<HudPresenter>();
        PresenterTypes::Register<GameOverPresenter>();
        PresenterTypes::Register<IngameAllClearPresenter>();
        PresenterTypes::Register<WaveStartPopupPresenter>();
        PresenterTypes::Register<BossSpawnedPopupPresenter>();
        PresenterTypes::Register<SkillGradeToastPresenter>();
        PresenterTypes::Register<SkillDetailPopupPresenter>();
        PresenterTypes::Register<PauseSettingsPresenter>();
        PresenterTypes::Register<UnitInfoPopupPresenter>();
        PresenterTypes::Register<UnitSubSkillDetailPopupPresenter>();
        BountyScreens::Register();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark::Ui
