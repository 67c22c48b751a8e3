/*
 * Holds the main tab's scene references and turns the presenter's plain values into label texts
 * and object visibility. The template fills the references through DescribeReferences, and the
 * setters write to them. The view decides nothing about the game: whether the gate is locked or
 * the boost is offered comes in as an argument. Parts that a layout may lack are tested in each
 * setter, which then does nothing for them.
 */
#include "game/ui/lobby/main/MainTabView.h"

#include "game/meta/events/ui/LaunchingEventOpenButton.h"
#include "game/meta/newbie/ui/NewbieTrainingOpenButton.h"
#include "game/meta/passes/ui/PassOpenButton.h"
#include "game/meta/quests/ui/DailyQuestOpenButton.h"
#include "game/meta/ranking/ui/RankingOpenButton.h"
#include "game/modes/ark/ui/lobby/ArkLobbyOpenButton.h"
#include "game/ui/lobby/membership/AdRemovalIconView.h"
#include "game/ui/lobby/membership/MembershipOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/lobby/milestones/WaveMilestoneSectionPresenter.h"

#include <array>

namespace Quellmark::Ui {

// The split is a contract with the setters: the Required labels are written to without a null
// test, while the Optional parts are tested first. Turning a Required label into an Optional one
// calls for a test in its setter.
void MainTabView::DescribeReferences(Engine::ReferenceList<MainTabView>& list)
{
    list.Required("battleButton", &MainTabView::_battleButton);
    list.Optional("skillGachaButton", &MainTabView::_skillGachaButton);
    list.Optional("stageSelectButton", &MainTabView::_stageSelectButton);
    list.Optional("adSpeedBoostButton", &MainTabView::_adSpeedBoostButton);
    list.Optional("dungeonButton", &MainTabView::_dungeonButton);
    list.Optional("dungeonLockOverlay", &MainTabView::_dungeonLockOverlay);
    list.Optional("dungeonRedDot", &MainTabView::_dungeonRedDot);
    list.Optional("dungeonUnlockLevelText", &MainTabView::_dungeonUnlockLevelText);
    list.Optional("membershipButton", &MainTabView::_membershipButton);
    list.Optional("rankingButton", &MainTabView::_rankingButton);
    list.Optional("passButton", &MainTabView::_passButton);
    list.Optional("dailyQuestButton", &MainTabView::_dailyQuestButton);
    list.Optional("arkLobbyButton", &MainTabView::_arkLobbyButton);
    list.Optional("newbieTrainingButton", &MainTabView::_newbieTrainingButton);
    list.Optional("launchingEventButton", &MainTabView::_launchingEventButton);
    list.Optional("adIcon", &MainTabView::_adIcon);
    list.Optional("adSpeedBoostTimerText", &MainTabView::_adSpeedBoostTimerText);
    list.Required("battleCostText", &MainTabView::_battleCostText);
    list.Required("battleCaptionText", &MainTabView::_battleCaptionText);
    list.Required("highestWaveText", &MainTabView::_highestWaveText);
    list.Required("stageNameText", &MainTabView::_stageNameText);
    list.Required("milestoneSection", &MainTabView::_milestoneSection);
}

void MainTabView::Awake()
{
    // The reference names the object that carries the badge, so the component has to be looked up
    // on it.
    if (_dungeonRedDot)
        _dungeonRedDotView = _dungeonRedDot->GetComponent<RedDotView>();
}

// The view formats this text itself and takes a bare number. While no localization is registered
// the label keeps its old text.
void MainTabView::SetHighestWave(std::int32_t wave)
{
    auto localization = Tavrik::Services::MainInstaller::TryResolve<ILocalizationService>();
    if (!localization || !*localization)
        return;
    _highestWaveText->SetText(
        (*localization)->Get(LocalizationKeys::UiMainHighestWaveFormat, std::array{Engine::FormatArg(wave)}));
}

void MainTabView::SetStageName(const std::string& name)
{
    _stageNameText->SetText(name);
}

void MainTabView::SetAdSpeedBoostVisible(bool visible)
{
    if (_adSpeedBoostButton)
        _adSpeedBoostButton->Owner().SetActive(visible);
}

void MainTabView::SetAdSpeedBoostTimer(const std::string& text)
{
    if (!_adSpeedBoostTimerText)
        return;
    _adSpeedBoostTimerText->SetText(text);
    // The text decides the visibility too, so callers end the countdown by passing an empty string
    // and need no second call.
    _adSpeedBoostTimerText->Owner().SetActive(!text.empty());
}

void MainTabView::SetBattleCost(std::int32_t cost)
{
    _battleCostText->SetText(std::to_string(cost));
}

} // namespace Quellmark::Ui

namespace Quellmark::Ui {

void MainTabView::SetBattleCaption(const std::string& text)
{
    _battleCaptionText->SetText(text);
}

void MainTabView::SetLaunchingEventVisible(bool visible)
{
    if (_launchingEventButton)
        _launchingEventButton->Owner().SetActive(visible);
}

// Lock and badge are opposites: the locked gate shows its overlay and hides the badge, the open
// one does the reverse. Each part is handled separately, since a layout may have one without the
// others.
void MainTabView::SetDungeonLocked(bool locked, const std::string& conditionText)
{
    if (_dungeonLockOverlay)
        _dungeonLockOverlay->SetActive(locked);
    if (_dungeonRedDot)
        _dungeonRedDot->SetActive(!locked);
    if (!_dungeonUnlockLevelText)
        return;
    // The label needs both a lock and a text. Locked with an empty text hides it, and so does open
    // with any text; a hidden label isn't rewritten.
    const bool shown = locked && !conditionText.empty();
    _dungeonUnlockLevelText->Owner().SetActive(shown);
    if (shown)
        _dungeonUnlockLevelText->SetText(conditionText);
}

// The presenter may ask before the view has woken.
void MainTabView::SetDungeonRedDotPath(const std::string& path)
{
    // Running Awake twice does no harm as long as it only looks up the badge, so anything added
    // there must bear repetition. Without a badge object the view stays null and the path is
    // dropped.
    if (!_dungeonRedDotView)
        Awake();
    if (_dungeonRedDotView)
        _dungeonRedDotView->SetNodePath(path);
}

} // namespace Quellmark::Ui
