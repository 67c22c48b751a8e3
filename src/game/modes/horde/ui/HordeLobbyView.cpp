/*
 * Binds the lobby's parts to the template by key and writes ready-made texts, flags and amounts
 * into them. The references are described as optional, so a part is tested before it is called
 * directly, while plain texts and visibility go through shared helpers. Awake fills the reward
 * cells from their bound row, so that list stays empty until it has run. The boss figure is handed
 * on to its own view, which does the loading and the release.
 */
#include "game/modes/horde/ui/HordeLobbyView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/modes/horde/ui/HordeBossVisualView.h"
#include "game/modes/horde/ui/HordeRewardItemView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ranking/HordeTierIconView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

void HordeLobbyView::DescribeReferences(Engine::ReferenceList<HordeLobbyView>& list)
{
    // The strings are the keys that the template's references are matched by, so renaming a member
    // is free but changing a key breaks its binding.
    list.Optional("closeButton", &HordeLobbyView::_closeButton);
    list.Optional("bossVisual", &HordeLobbyView::_bossVisual);
    list.Optional("gameStartButton", &HordeLobbyView::_gameStartButton);
    list.Optional("rankingButton", &HordeLobbyView::_rankingButton);
    list.Optional("passButton", &HordeLobbyView::_passButton);
    list.Optional("ruleButton", &HordeLobbyView::_ruleButton);
    list.Optional("purchaseChallengeButton", &HordeLobbyView::_purchaseChallengeButton);
    list.Optional("gameStartButtonText", &HordeLobbyView::_gameStartButtonText);
    list.Optional("leftThemeButton", &HordeLobbyView::_leftThemeButton);
    list.Optional("rightThemeButton", &HordeLobbyView::_rightThemeButton);
    list.Optional("goToTodayThemeButton", &HordeLobbyView::_goToTodayThemeButton);
    list.Optional("tierIcon", &HordeLobbyView::_tierIcon);
    list.Optional("tierNameText", &HordeLobbyView::_tierNameText);
    list.Optional("tierRoot", &HordeLobbyView::_tierRoot);
    list.Optional("todayThemePanel", &HordeLobbyView::_todayThemePanel);
    list.Optional("notTodayThemePanel", &HordeLobbyView::_notTodayThemePanel);
    list.Optional("themeNameText", &HordeLobbyView::_themeNameText);
    list.Optional("openTimeText", &HordeLobbyView::_openTimeText);
    list.Optional("difficultyText", &HordeLobbyView::_difficultyText);
    list.Optional("bestScoreText", &HordeLobbyView::_bestScoreText);
    list.Optional("challengeCountText", &HordeLobbyView::_challengeCountText);
    list.Optional("challengeCountIcon", &HordeLobbyView::_challengeCountIcon);
    list.Optional("challengeCountRoot", &HordeLobbyView::_challengeCountRoot);
    list.Optional("weeklyCountdownText", &HordeLobbyView::_weeklyCountdownText);
    // This key binds the row object and not the cells; the vector of cells is filled from it in
    // Awake.
    list.Optional("rewardItems", &HordeLobbyView::_rewardItemRoot);
}

// The track's cells are the cells under their row, in order.
void HordeLobbyView::Awake()
{
    // The emptiness test keeps a list that is already filled, so a repeated call does not gather
    // the cells again.
    if (_rewardItemRoot && _rewardItems.empty())
        _rewardItems = _rewardItemRoot->GetComponentsInChildren<HordeRewardItemView>(true);
}

// With HordeTier::None the whole tier block is hidden and the method stops there, leaving the old
// icon and name in place under the hidden root. They are overwritten the next time a real tier is
// set.
void HordeLobbyView::SetTier(HordeTier tier, const std::string& tierName)
{
    const bool shown = tier != HordeTier::None;
    SetPartActive(_tierRoot, shown);
    if (!shown)
        return;
    if (_tierIcon)
        _tierIcon->SetTier(tier);
    SetPlainText(_tierNameText, tierName);
}

void HordeLobbyView::SetTodayPanels(bool isToday)
{
    SetPartActive(_todayThemePanel, isToday);
    SetPartActive(_notTodayThemePanel, !isToday);
    // The button's owner object is switched, not the button itself, and reaching it goes through
    // the handle, hence the test first.
    if (_goToTodayThemeButton)
        SetPartActive(_goToTodayThemeButton->OwnerHandle(), !isToday);
}

void HordeLobbyView::SetThemeName(const std::string& text)
{
    SetPlainText(_themeNameText, text);
}

void HordeLobbyView::SetDifficulty(const std::string& text)
{
    SetPlainText(_difficultyText, text);
}

void HordeLobbyView::SetBestScore(const std::string& text)
{
    SetPlainText(_bestScoreText, text);
}

void HordeLobbyView::SetGameStartLabel(const std::string& label)
{
    SetPlainText(_gameStartButtonText, label);
}

void HordeLobbyView::SetWeeklyCountdown(const std::string& text)
{
    SetPlainText(_weeklyCountdownText, text);
}

void HordeLobbyView::SetOpenTime(const std::string& text)
{
    SetPlainText(_openTimeText, text);
}

// The icon leaves a zero amount blank, so the count label says it; it is cleared again with a count
// above zero, which the icon shows itself.
void HordeLobbyView::SetChallengeCount(std::int32_t remaining, bool visible)
{
    // The root is switched before the early return, so a hidden counter keeps its last amount and
    // ignores the new one.
    SetPartActive(_challengeCountRoot, visible);
    if (!visible)
        return;
    if (_challengeCountIcon)
        _challengeCountIcon->SetData(StageRewardType::HordeTicket, remaining);
    // A count below zero also reads as "0" here, though the icon is given the raw number. With 3
    // left the icon gets 3 and the label is emptied, so the amount is not written twice.
    SetPlainText(_challengeCountText, remaining <= 0 ? std::string(ZeroCountText) : std::string());
}

// The config and the token are taken by value because a coroutine's reference parameters could
// dangle once the caller moves on. Both are then moved along, as nothing here needs them again.
Engine::Task<> HordeLobbyView::ShowBossVisualAsync(EnemyConfig config, Engine::CancellationToken token)
{
    if (!_bossVisual)
        co_return;
    // This copy lives in the coroutine's frame for the whole wait, whatever happens to the member
    // meanwhile.
    auto visual = _bossVisual;
    co_await visual->ShowAsync(std::move(config), std::move(token));
}

// This only forwards the release and touches no token; cancelling a load in flight is up to
// whoever holds the source of the token given to ShowBossVisualAsync.
void HordeLobbyView::ReleaseBossVisual()
{
    if (_bossVisual)
        _bossVisual->ReleaseVisual();
}

} // namespace Quellmark::Ui
