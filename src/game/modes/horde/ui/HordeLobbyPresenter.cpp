/*
 * Runs the Horde mode's lobby: it shows one theme at a time with its boss, rewards and countdowns,
 * and turns taps into claims, purchases and runs. Opening sorts the themes, draws the screen at
 * once and asks the season service for the week's entry meanwhile. Until that entry succeeds, the
 * start of a run and the ranking stay shut, while rewards can already be claimed. _viewingIndex
 * picks the theme on show, and RefreshAll redraws it from the services after a change. The tick
 * otherwise moves only the countdowns.
 */
#include "game/modes/horde/ui/HordeLobbyPresenter.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/modes/IHordeRunLauncher.h"
#include "game/data/contracts/IHordeService.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/meta/passes/ui/AllPassPopupPresenter.h"
#include "game/modes/horde/HordeConfigRows.h"
#include "game/modes/horde/ui/HordeLobbyRules.h"
#include "game/modes/horde/ui/HordeRankingPopupPresenter.h"
#include "game/modes/horde/ui/HordeRewardItemView.h"
#include "game/modes/horde/ui/HordeRulePopupPresenter.h"
#include "game/modes/horde/ui/HordeSettlementPopupPresenter.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/boxes/ui/RandomBoxDetailBinder.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupPresenter.h"
#include "game/ui/kit/ranking/HordeTierIconView.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<HordeLobbyPresenter> registrar;

std::string Decimal(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace

void HordeLobbyPresenter::BindControls()
{
    auto& view = View();
    Bind(view.CloseButton(), {this, &HordeLobbyPresenter::OnCloseClicked});
    Bind(view.GameStartButton(), {this, &HordeLobbyPresenter::OnGameStartClicked});
    Bind(view.RankingButton(), {this, &HordeLobbyPresenter::OnRankingClicked});
    // The tier icon is a second way into the ranking and passes the same checks as the button.
    if (view.TierIcon())
        Listen(view.TierIcon(), &HordeTierIconView::Clicked, {this, &HordeLobbyPresenter::OnRankingClicked});
    Bind(view.PassButton(), {this, &HordeLobbyPresenter::OnPassClicked});
    Bind(view.RuleButton(), {this, &HordeLobbyPresenter::OnRuleClicked});
    Bind(view.PurchaseChallengeButton(), {this, &HordeLobbyPresenter::OnPurchaseOpenClicked});
    Bind(view.LeftThemeButton(), {this, &HordeLobbyPresenter::OnLeftThemeClicked});
    Bind(view.RightThemeButton(), {this, &HordeLobbyPresenter::OnRightThemeClicked});
    Bind(view.GoToTodayThemeButton(), {this, &HordeLobbyPresenter::OnGoToTodayClicked});
    if (view.ChallengeCountIcon())
        CurrencyDetailBinder::Bind(view.ChallengeCountIcon().TryGet());
    for (const auto& cell : view.RewardItems())
        if (cell)
            Listen(cell, &HordeRewardItemView::Clicked, {this, &HordeLobbyPresenter::OnRewardItemClicked});
}

void HordeLobbyPresenter::ResolveServices()
{
    // A service once found is kept; one that was missing is looked up again at the next opening.
    if (!_hordeService)
        _hordeService = MainInstaller::ResolveOrNull<IHordeService>().get();
    if (!_runLauncher)
        _runLauncher = MainInstaller::ResolveOrNull<Contracts::IHordeRunLauncher>().get();
    if (!_seasonService)
        _seasonService = MainInstaller::ResolveOrNull<Modes::IHordeSeasonService>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_tickService)
        _tickService = MainInstaller::ResolveOrNull<Tavrik::Services::ITickService>();
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    if (!_toastService)
        _toastService = MainInstaller::ResolveOrNull<Contracts::IToastService>().get();
}

void HordeLobbyPresenter::OnOpened()
{
    if (!HasView())
        return;
    // Numbers this opening, so that EnterSeasonAsync can tell a late answer to an earlier one
    // apart.
    ++_opening;
    ResolveServices();
    BuildThemes();
    // Reads _themes, so it has to follow BuildThemes.
    BuildThemeBossMap();
    // Clears the tier of an earlier opening; RefreshTier fills it in once the entry has succeeded.
    View().SetTier(HordeTier::None, {});
    ShowTodayTheme();
    RefreshAll();
    if (_tickService)
        OnUpdate(_tickService, {this, &HordeLobbyPresenter::OnTick});
    _enterError = Modes::HordeSeasonEnterError::None;
    // Set before the call, since the entry may finish without suspending and clear the flag
    // itself. Set afterwards, it would shut the gate again on an entry already answered.
    _enterPending = true;
    EnterSeasonAsync();
}

// The tick ends with the close by itself; the entry flags are reset only by the next opening.
void HordeLobbyPresenter::OnClosed()
{
    if (HasView())
        ClearBossVisual();
}

void HordeLobbyPresenter::BuildThemes()
{
    // Without a configs provider the list stays empty, which the rest of the lobby takes as no
    // theme to show.
    _themes.clear();
    if (_configsProvider)
        _themes = Modes::HordeRows<HordeThemeConfig>(*_configsProvider);
    // In rotation order, rows of equal order as the table has them.
    std::vector<std::size_t> order(_themes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // std::sort may swap equal rows, so the table index breaks the tie: rotation orders 2, 1, 1
    // give the indices 1, 2, 0.
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return _themes[a].RotationOrder != _themes[b].RotationOrder
                   ? _themes[a].RotationOrder < _themes[b].RotationOrder
                   : a < b;
    });
    std::vector<HordeThemeConfig> sorted;
    sorted.reserve(order.size());
    for (const auto i : order)
        sorted.push_back(_themes[i]);
    _themes = std::move(sorted);
}

void HordeLobbyPresenter::BuildThemeBossMap()
{
    // Cleared before the early return, so that no boss of an earlier list is left behind.
    _themeBossEnemyIds.clear();
    if (!_configsProvider || _themes.empty())
        return;
    _themeBossEnemyIds =
        HordeLobbyRules::ThemeBossEnemyIds(_themes, Modes::HordeRows<HordeStageConfig>(*_configsProvider),
                                           Modes::HordeRows<HordeWaveConfig>(*_configsProvider));
}

void HordeLobbyPresenter::RefreshBossVisual(std::int32_t themeId)
{
    const auto boss = _themeBossEnemyIds.find(themeId);
    const auto enemy = boss != _themeBossEnemyIds.end() && _configsProvider
                           ? _configsProvider->TryGetConfig<EnemyConfig>(boss->second)
                           : std::nullopt;
    // A theme without a known boss, or a boss without a row, shows an empty frame rather than the
    // previous theme's figure.
    if (!enemy)
    {
        ClearBossVisual();
        return;
    }
    // RefreshAll comes here after claims and purchases too. The same boss is left alone, or each
    // of them would drop the figure and load it again.
    if (boss->second == _shownBossEnemyId)
        return;
    _bossVisualCts.Cancel();
    // The new source ends with the lobby's destruction as well as with the next boss or the close,
    // which cancel it directly.
    _bossVisualCts = Engine::CancellationSource::Linked({DestroyToken()});
    _shownBossEnemyId = boss->second;
    // Not awaited: the rest of the refresh goes on while the figure loads.
    View().ShowBossVisualAsync(*enemy, _bossVisualCts.Token());
}

void HordeLobbyPresenter::ClearBossVisual()
{
    _bossVisualCts.Cancel();
    View().ReleaseBossVisual();
    // Forgets the boss as well, or the next opening would take it as still shown and load nothing.
    _shownBossEnemyId = 0;
}

void HordeLobbyPresenter::ShowTodayTheme()
{
    // Kept so that OnTick can notice when the service moves on to another theme.
    _todayThemeId = _hordeService ? _hordeService->GetTodayTheme().ThemeId : 0;
    const auto found = std::find_if(_themes.begin(), _themes.end(),
                                    [this](const auto& theme) { return theme.ThemeId == _todayThemeId; });
    // A theme of the day that is not in the list falls back to the first one.
    _viewingIndex = found == _themes.end() ? 0 : static_cast<std::int32_t>(found - _themes.begin());
}

HordeThemeConfig HordeLobbyPresenter::GetViewingTheme() const
{
    // Has to come before the clamp, whose upper bound would be -1 for an empty list, below its
    // lower bound of 0.
    if (_themes.empty())
        return {};
    const auto index = std::clamp(_viewingIndex, 0, static_cast<std::int32_t>(_themes.size()) - 1);
    return _themes[static_cast<std::size_t>(index)];
}

void HordeLobbyPresenter::RefreshAll()
{
    // With no theme to describe, only the weekly countdown is brought up to date.
    if (_themes.empty() || !_hordeService)
    {
        RefreshCountdowns(true);
        return;
    }
    auto& view = View();
    const auto theme = GetViewingTheme();
    const auto themeId = theme.ThemeId;
    const bool isToday = _hordeService->IsTodayTheme(themeId);
    const auto difficulty = _hordeService->GetCurrentDifficulty(themeId);
    const auto statuses = _hordeService->GetRewardSlotStatuses(themeId, difficulty);
    const bool hasClaimable = _hordeService->HasClaimableReward(themeId, difficulty);
    // A negative RequiredProgress marks the slot for clearing the difficulty, as opposed to one
    // reached by score.
    const bool clearSlotReady = std::any_of(statuses.begin(), statuses.end(), [](const auto& status) {
        return status.RequiredProgress < 0 && status.State == HordeRewardSlotState::Claimable;
    });

    view.SetTodayPanels(isToday);
    view.SetThemeName(Text(theme.NameKey));
    RefreshBossVisual(themeId);
    // With the clear reward waiting at difficulty 3 this reads "3 >> 4".
    if (clearSlotReady)
        view.SetDifficulty(Decimal(difficulty) + " >> " + Decimal(difficulty + 1));
    else
        view.SetDifficulty(
            Format(LocalizationKeys::HordeLobbyDifficultyFormat, std::array{Engine::FormatArg(difficulty)}));
    // The best score and the challenge count belong to today's theme; for the others the score is
    // blank and the count is 0.
    view.SetBestScore(isToday ? Format(LocalizationKeys::HordeLobbyBestScoreFormat,
                                       std::array{Engine::FormatArg(_hordeService->GetHighScore(themeId, difficulty))})
                              : std::string());
    const auto remaining = isToday ? _hordeService->GetRemainingChallengeCount() : 0;
    view.SetChallengeCount(remaining, isToday);

    const auto& cells = view.RewardItems();
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const auto& cell = cells[i];
        if (!cell)
            continue;
        // There may be more cells than slots: with 5 cells and 3 slots, the cells at 3 and 4 are
        // hidden.
        const bool shown = i < statuses.size();
        SetPartActive(cell->OwnerHandle(), shown);
        if (!shown)
            continue;
        const auto& status = statuses[i];
        const bool hasNext = i + 1 < statuses.size();
        const auto label = status.RequiredProgress < 0 ? Text(LocalizationKeys::HordeLobbyClearSlotLabel)
                                                       : Decimal(status.RequiredProgress);
        // The last argument tells whether the next slot is past its locked state. hasNext is
        // tested first, which keeps i + 1 within the list.
        cell->Bind(status, label, hasNext, hasNext && statuses[i + 1].State != HordeRewardSlotState::Locked);
    }

    std::string_view startKey;
    // A waiting reward comes first, as it does in OnGameStartClicked, so the label promises the
    // claim that a tap will make, on any theme.
    if (hasClaimable)
        startKey = LocalizationKeys::HordeLobbyClaimReward;
    else if (isToday)
        startKey = remaining > 0 ? LocalizationKeys::HordeLobbyStart : LocalizationKeys::HordeLobbyNoChallenge;
    else
        startKey = LocalizationKeys::HordeLobbyTodayTheme;
    view.SetGameStartLabel(Text(startKey));
    RefreshCountdowns(true);
}

void HordeLobbyPresenter::RefreshCountdowns(bool force)
{
    if (!_seasonService)
        return;
    const auto s = _seasonService->GetSecondsUntilSeasonReset();
    // Ticks come more often than the text changes, so the labels are written once for each new
    // second. A refresh forces it, because the theme on show may have changed within the same
    // second.
    if (!force && s == _lastCountdownSeconds)
        return;
    _lastCountdownSeconds = s;
    auto& view = View();
    // The hours are not split into days: 90061 seconds give 25, 1 and 1.
    view.SetWeeklyCountdown(
        Format(LocalizationKeys::HordeLobbyWeeklyCountdownFormat,
               std::array{Engine::FormatArg(s / 3600), Engine::FormatArg((s % 3600) / 60), Engine::FormatArg(s % 60)}));
    // The opening time is only for a theme that is not today's; an empty text clears what another
    // theme left there.
    if (_themes.empty() || !_hordeService)
    {
        view.SetOpenTime({});
        return;
    }
    const auto theme = GetViewingTheme();
    if (_hordeService->IsTodayTheme(theme.ThemeId))
    {
        view.SetOpenTime({});
        return;
    }
    // The wait is worked out from the two places in the rotation, its length and the time left
    // until the next theme.
    const auto t = HordeLobbyRules::SecondsUntilThemeOpen(
        theme.RotationOrder, _hordeService->GetTodayTheme().RotationOrder, static_cast<std::int32_t>(_themes.size()),
        _hordeService->GetSecondsUntilNextTheme());
    // Whole days and the whole hours left over: 93600 seconds give 1 and 2. Minutes are dropped.
    view.SetOpenTime(Format(LocalizationKeys::HordeLobbyOpenTimeFormat,
                            std::array{Engine::FormatArg(t / HordeLobbyRules::SecondsPerDay),
                                       Engine::FormatArg((t % HordeLobbyRules::SecondsPerDay) / 3600)}));
}

void HordeLobbyPresenter::OnTick(float)
{
    if (!IsOpen())
        return;
    // Compares the service's theme with the one noted by ShowTodayTheme. On a change the view
    // jumps to the new theme even if the player was looking at another.
    if (!_themes.empty() && _hordeService && _hordeService->GetTodayTheme().ThemeId != _todayThemeId)
    {
        // The UTC day has rolled over: today's theme is another.
        ShowTodayTheme();
        RefreshAll();
        // RefreshAll has already forced the countdowns.
        return;
    }
    RefreshCountdowns(false);
}

Engine::Task<> HordeLobbyPresenter::EnterSeasonAsync()
{
    const auto opening = _opening;
    // Without the season nothing answers the entry, so the gate stays pending.
    if (!_seasonService)
        co_return;
    Modes::HordeSeasonEnterResult result;
    try
    {
        // The token ends with the presenter's destruction, not with a close, so the answer can
        // still arrive after the lobby has closed.
        result = co_await _seasonService->EnterAsync(DestroyToken());
    }
    catch (...)
    {
        // Leaves without touching any member, as the cancellation may come from the presenter's
        // own destruction. The entry stays pending until a later opening asks again.
        co_return;
    }
    // Drops an answer that comes after the close, or after a close and a new opening: the call
    // noted 1, say, while _opening is now 2. The newer call settles the flags.
    if (!IsOpen() || opening != _opening)
        co_return;
    _enterPending = false;
    if (!result.IsSuccess)
    {
        _enterError = result.Error;
        // Only the end of the content closes the lobby. After the other errors it stays open, and
        // TryPassEnterGate gives the reason at the next tap.
        if (_enterError == Modes::HordeSeasonEnterError::ContentEnded)
            Close();
        co_return;
    }
    _enterError = Modes::HordeSeasonEnterError::None;
    RefreshTier();
    // A score left unsent is tried again only here, once the week's entry has succeeded.
    if (_hordeService)
        _hordeService->RetryPendingScoreSubmit();
    // Offers the settlement that the entry reported, on top of the lobby.
    if (result.HasPendingSettlement)
        if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
            ui->OpenUiAsync<HordeSettlementPopupPresenter>(DestroyToken());
}

void HordeLobbyPresenter::RefreshTier()
{
    const auto info = _seasonService ? _seasonService->CurrentTierInfo() : std::nullopt;
    // No tier is known before an entry, so the icon shows none and the name is blank.
    if (!info)
    {
        View().SetTier(HordeTier::None, {});
        return;
    }
    const auto tier = static_cast<HordeTier>(info->Tier);
    View().SetTier(tier, Text(LocalizationKeys::HordeTierNameKey(tier)));
}

// Tells the player by toast why the way is shut, so a caller only has to return on false.
bool HordeLobbyPresenter::TryPassEnterGate() const
{
    // Tested before the error, which is still None while the answer is awaited and would let the
    // player through.
    if (_enterPending)
    {
        Toast(LocalizationKeys::HordeToastEnterPending);
        return false;
    }
    switch (_enterError)
    {
    case Modes::HordeSeasonEnterError::None: return true;
    case Modes::HordeSeasonEnterError::SettlementInProgress:
        Toast(LocalizationKeys::HordeToastSettlementInProgress);
        return false;
    case Modes::HordeSeasonEnterError::ContentEnded: Toast(LocalizationKeys::HordeToastContentEnded); return false;
    default: Toast(LocalizationKeys::HordeToastEnterFailed); return false;
    }
}

void HordeLobbyPresenter::OnCloseClicked()
{
    Close(false);
}

// One button claims, buys or starts, in that order of checks, which RefreshAll's label follows.
void HordeLobbyPresenter::OnGameStartClicked()
{
    if (_themes.empty() || !_hordeService)
        return;
    const auto themeId = GetViewingTheme().ThemeId;
    const auto difficulty = _hordeService->GetCurrentDifficulty(themeId);
    // Comes before the test for today and before the gate, so a reward can be claimed on any theme
    // and without a season entry.
    if (_hordeService->HasClaimableReward(themeId, difficulty))
    {
        ClaimRewards(themeId, difficulty);
        return;
    }
    if (!_hordeService->IsTodayTheme(themeId))
        return;
    if (!TryPassEnterGate())
        return;
    // With no challenge left, the tap leads to the purchase instead of a run.
    if (_hordeService->GetRemainingChallengeCount() < 1)
    {
        OnPurchaseOpenClicked();
        return;
    }
    // On success the game flow takes the player into the battle.
    if (!_runLauncher || !_runLauncher->TryStartRun())
        RefreshAll();
}

void HordeLobbyPresenter::ClaimRewards(std::int32_t themeId, std::int32_t difficulty)
{
    auto claim = _hordeService->TryClaimAvailableRewards(themeId, difficulty);
    if (!claim.Claimed)
        return;
    std::optional<std::vector<RewardItem>> rewards(claim.GrantedItems);
    // Adds what the opened boxes gave to the directly granted items, so that one popup shows both.
    RandomBoxRewardItemBuilder::Append(rewards, claim.BoxResults);
    if (rewards && !rewards->empty())
        if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        {
            RewardPopupData data;
            data.Rewards = *rewards;
            data.TitleKey = std::string(LocalizationKeys::HordeRewardTitle);
            ui->OpenUiAsync<RewardPopupPresenter>(std::move(data), DestroyToken());
        }
    // A claim changes the slots and may change the difficulty, so the whole view is read again,
    // even when no popup was opened.
    RefreshAll();
}

void HordeLobbyPresenter::OnRewardItemClicked(HordeRewardItemView* cell)
{
    if (!cell || !_hordeService)
        return;
    const auto& status = cell->Status();
    // A tap on a claimable slot claims whatever is available at this difficulty, since
    // ClaimRewards is not told which slot was tapped. Any other slot only shows what it holds.
    if (status.State == HordeRewardSlotState::Claimable)
    {
        if (_themes.empty())
            return;
        const auto themeId = GetViewingTheme().ThemeId;
        ClaimRewards(themeId, _hordeService->GetCurrentDifficulty(themeId));
        return;
    }
    // An id below 1 means that the slot pays a currency. A box is shown with a count of at least
    // 1, even if its row says 0.
    if (status.RandomBoxId < 1)
        CurrencyDetailBinder::Show(status.RewardType, status.RewardAmount);
    else
        RandomBoxDetailBinder::Show(status.RandomBoxId, std::max(1, status.RewardAmount), false);
}

void HordeLobbyPresenter::OnPurchaseOpenClicked()
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui || !_hordeService)
        return;
    ShopItemQuantityData data;
    data.RewardKind = DailyShopRewardKind::Currency;
    data.RewardType = StageRewardType::HordeTicket;
    data.RewardAmount = 1;
    if (_configsProvider)
        data.CustomDisplayName = ShopRewardHelper::ResolveDisplayName(*_configsProvider, StageRewardType::HordeTicket);
    data.RewardId = 0;
    data.CostType = StageRewardType::Gem;
    // The price of the next single challenge. The total for a chosen quantity comes from
    // ChallengeCost, so the service can price a series as it likes, not just as a multiple.
    data.CostAmount = _hordeService->GetNextChallengePurchaseGemCost();
    data.TotalCostResolver = {this, &HordeLobbyPresenter::ChallengeCost};
    // The limit is read when the popup opens; TryPurchaseChallenge still has the last word on the
    // confirmed quantity.
    data.MaxQuantity = _hordeService->GetMaxPurchasableChallengeCount();
    data.OnConfirm = {this, &HordeLobbyPresenter::OnPurchaseQuantityConfirmed};
    ui->OpenUiAsync<ShopItemQuantityPopupPresenter>(std::move(data), DestroyToken());
}

std::int32_t HordeLobbyPresenter::ChallengeCost(std::int32_t quantity)
{
    return _hordeService ? _hordeService->GetChallengePurchaseGemCost(quantity) : 0;
}

void HordeLobbyPresenter::OnPurchaseQuantityConfirmed(std::int32_t quantity)
{
    // The purchase is tried before IsOpen is asked, so a confirmation still buys after the lobby
    // has closed; only the redraw is left out.
    if (_hordeService && _hordeService->TryPurchaseChallenge(quantity) && IsOpen())
        RefreshAll();
}

void HordeLobbyPresenter::OnRankingClicked()
{
    if (!TryPassEnterGate())
        return;
    // Even with a good entry the ranking stays locked until the season service opens it, and a
    // missing service counts as locked.
    if (!_seasonService || !_seasonService->CanOpenRanking())
    {
        Toast(LocalizationKeys::HordeToastRankingLocked);
        return;
    }
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<HordeRankingPopupPresenter>(HordeRankingPopupData{.UsePreviousSeason = false}, DestroyToken());
}

void HordeLobbyPresenter::OnPassClicked()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<AllPassPopupPresenter>(AllPassPopupData{.PassId = HordePassId}, DestroyToken());
}

void HordeLobbyPresenter::OnRuleClicked()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<HordeRulePopupPresenter>(DestroyToken());
}

void HordeLobbyPresenter::OnLeftThemeClicked()
{
    if (_themes.empty())
        return;
    // Only the viewed index moves. _todayThemeId stays, so browsing does not look like a change of
    // day to OnTick.
    _viewingIndex = HordeLobbyRules::StepIndex(_viewingIndex, -1, static_cast<std::int32_t>(_themes.size()));
    RefreshAll();
}

void HordeLobbyPresenter::OnRightThemeClicked()
{
    if (_themes.empty())
        return;
    _viewingIndex = HordeLobbyRules::StepIndex(_viewingIndex, 1, static_cast<std::int32_t>(_themes.size()));
    RefreshAll();
}

void HordeLobbyPresenter::OnGoToTodayClicked()
{
    // Asks the service afresh, so the jump is right even if the tick has not yet seen the day
    // change.
    ShowTodayTheme();
    RefreshAll();
}

std::string HordeLobbyPresenter::Text(std::string_view key) const
{
    // Without the localization the key itself is shown, which keeps the label from being blank.
    return _localization ? _localization->Get(key) : std::string(key);
}

std::string HordeLobbyPresenter::Format(std::string_view key, std::span<const Engine::FormatArg> args) const
{
    // The fallback is the bare key here too, and the arguments are left out.
    return _localization ? _localization->Get(key, args) : std::string(key);
}

void HordeLobbyPresenter::Toast(std::string_view key) const
{
    // Without a toast service the message is dropped, and the caller's refusal stands all the
    // same.
    if (_toastService)
        _toastService->Show(Text(key), ToastDuration);
}

} // namespace Quellmark::Ui
