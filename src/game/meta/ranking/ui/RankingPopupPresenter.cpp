/*
 * Runs the ranking popup: the chosen board type and stage decide what is asked of the ranking
 * service, whose cached rows then become the podium, the list and the player's own row. Opening
 * resolves the services, binds the clicks, draws what needs no server, and starts two tasks, one
 * for the season and its countdown and one for the board. A tab click changes the choice, redraws
 * the tabs and loads the board again. The tasks outlive single calls, so each remembers the
 * opening it began in and stops touching the view once that opening is over.
 */
#include "game/meta/ranking/ui/RankingPopupPresenter.h"

#include "engine/async/Waits.h"
#include "engine/core/Format.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/meta/ranking/RankingService.h"
#include "game/meta/ranking/ui/RankingStageTabView.h"
#include "game/meta/ranking/ui/RankingTexts.h"
#include "game/meta/ranking/ui/SeasonRankingRewardPopupPresenter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"
#include "game/ui/kit/names/MembershipNameComponent.h"
#include "game/ui/kit/ranking/RankingBoardView.h"
#include "game/ui/kit/tabs/TabBarView.h"
#include "game/ui/kit/tabs/TabButtonView.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<RankingPopupPresenter> registrar;

// The pattern keeps at most two decimals and drops trailing zeros: 1,500,000 with the unit 1e6
// gives "1.5M".
std::string Abbreviated(std::int64_t score, double unit, std::string_view suffix)
{
    return Engine::FormatValue(static_cast<double>(score) / unit, "0.##") + std::string(suffix);
}

} // namespace

std::string RankingPopupPresenter::AbbreviateScore(std::int64_t score)
{
    // The sign is split off and the rest formatted as a positive score, so -2,500,000 gives
    // "-2.5M". The lowest 64-bit value has no positive counterpart, and negating it would
    // overflow, so the highest value stands in for it.
    if (score < 0)
        return "-" + AbbreviateScore(score == INT64_MIN ? INT64_MAX : -score);
    // Tested from the largest unit down, since a score in the billions would pass the smaller
    // tests as well.
    if (score >= 1'000'000'000)
        return Abbreviated(score, 1e9, "B");
    if (score >= 1'000'000)
        return Abbreviated(score, 1e6, "M");
    if (score >= ScoreAbbreviateThreshold)
        return Abbreviated(score, 1e3, "K");
    return std::to_string(score);
}

// Keeps raw pointers only, so the presenter does not own these services. It runs first on each
// opening because the steps after it use them.
void RankingPopupPresenter::ResolveServices()
{
    _ranking = MainInstaller::Resolve<IRankingService>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
    _stages = MainInstaller::Resolve<Contracts::IStageService>().get();
    _cosmetics = MainInstaller::Resolve<Contracts::IProfileCosmeticService>().get();
    _time = MainInstaller::Resolve<Tavrik::Services::ITimeService>().get();
}

// Every binding ends with the close; the list is emptied then as well.
void RankingPopupPresenter::OnOpened()
{
    ResolveServices();
    // Marks this opening. A task that was waiting when the popup closed may wake after it has been
    // opened again, when IsOpen is true once more; the changed number tells it that its own
    // opening has ended.
    ++_opening;
    _profiles.Build(_cosmetics);
    auto& view = View();
    Bind(view.CloseButton(), {this, &RankingPopupPresenter::OnCloseClicked});
    Bind(view.SeasonRewardButton(), {this, &RankingPopupPresenter::OnSeasonRewardClicked});
    // Held in named values because the same callbacks are needed again to remove them when the
    // bindings end.
    const Engine::Callback<void(int)> rankTypeClicked{this, &RankingPopupPresenter::OnRankTypeClicked};
    const Engine::Callback<void(int)> stageClicked{this, &RankingPopupPresenter::OnStageTabSelected};
    view.RankTypeTabs().TabClicked.Add(rankTypeClicked);
    view.StageTabs().Tabs().TabClicked.Add(stageClicked);
    AddBinding([this, rankTypeClicked, stageClicked] {
        View().RankTypeTabs().TabClicked.Remove(rankTypeClicked);
        View().StageTabs().Tabs().TabClicked.Remove(stageClicked);
        View().Board().ShowRows({});
    });

    // The order matters: OnRankTypeClicked casts a tab's index straight to RankType, so each label
    // must stand at the index of its type.
    const std::array boardLabels{LocalizationKeys::RankingTabSeason, LocalizationKeys::RankingTabTotal,
                                 LocalizationKeys::RankingTabBest};
    for (std::size_t i = 0; i < boardLabels.size(); ++i)
        if (auto tab = view.RankTypeTabs().ButtonAt(static_cast<int>(i)))
            tab->SetLabel(_localization->Get(boardLabels[i]));

    // Type and stage are set before the tabs, texts and board, which all read them. Each opening
    // starts over with the best board, whatever was chosen last time.
    _currentRankType = RankType::Best;
    _currentStageId = HighestUnlockedStage();
    BuildStageTabs();
    ApplyRankType();
    // Neither task is awaited, so opening does not wait for the server.
    RunSeasonTimerAsync();
    RefreshBoardAsync();
}

std::vector<std::int32_t> RankingPopupPresenter::UnlockedStagesDescending() const
{
    std::vector<std::int32_t> ids;
    for (const auto id : _stages->GetCatalogStageIds())
    {
        const auto state = _stages->GetState(id);
        // The selected stage has a state of its own, so testing for Unlocked alone would leave it
        // out of the tabs.
        if (state == Contracts::StageButtonState::Unlocked || state == Contracts::StageButtonState::Selected)
            ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end(), std::greater<>());
    return ids;
}

std::int32_t RankingPopupPresenter::HighestUnlockedStage() const
{
    const auto unlocked = UnlockedStagesDescending();
    // The list is sorted from the highest down, so its front is the highest. With no unlocked
    // stage, or none above 0, the stage service's selected one is used.
    return !unlocked.empty() && unlocked.front() > 0 ? unlocked.front() : _stages->SelectedStageId();
}

void RankingPopupPresenter::BuildStageTabs()
{
    _stageTabIds = UnlockedStagesDescending();
    // The highlighted tab is passed as an index: for stages 5, 4, 3 with 4 current it is 1. It is
    // -1 when the current stage is not in the list, which the fallback in HighestUnlockedStage can
    // cause.
    const auto current = std::find(_stageTabIds.begin(), _stageTabIds.end(), _currentStageId);
    View().StageTabs().Build(_stageTabIds, RankingTexts::StageTabLabels(*_localization, _stageTabIds),
                             current == _stageTabIds.end() ? -1 : static_cast<int>(current - _stageTabIds.begin()));
}

// Redraws what depends on the type alone and needs no request; the callers start the board's load
// separately.
void RankingPopupPresenter::ApplyRankType()
{
    auto& view = View();
    view.SetRankTypeTab(_currentRankType);
    view.SetSeasonRewardVisible(_currentRankType == RankType::Season);
    view.SetScoreDescription(_localization->Get(
        _currentRankType == RankType::Best ? LocalizationKeys::RankingBestDesc : LocalizationKeys::RankingWaveSumDesc));
    RefreshTitle();
    RefreshRemainingTime();
}

void RankingPopupPresenter::RefreshTitle()
{
    std::string title;
    switch (_currentRankType)
    {
    case RankType::Best: title = _localization->Get(LocalizationKeys::RankingTitleBest); break;
    case RankType::Total: title = _localization->Get(LocalizationKeys::RankingTitleTotal); break;
    default:
    {
        // Until the season's start is known, the title shows the present UTC year and month;
        // LoadSeasonTitleAsync draws it again after the answer.
        const auto start = _ranking->SeasonStartUtc().value_or(Engine::DateTime::UtcNow());
        title = _localization->Get(LocalizationKeys::RankingTitleSeasonFormat,
                                   std::array{Engine::FormatArg(start.ToString("yy.MM"))});
    }
    }
    View().SetTitle(std::move(title));
}

void RankingPopupPresenter::RefreshRemainingTime()
{
    const bool season = _currentRankType == RankType::Season;
    View().SetRemainingTimeVisible(season);
    // The timer calls this on the other boards too, where there is no countdown to write.
    if (!season)
        return;
    View().SetRemainingTime(
        RankingTexts::SeasonRemaining(*_localization, _time->DateTimeUtcNow(), _ranking->SeasonEndUtc()));
}

Engine::Task<> RankingPopupPresenter::RefreshBoardAsync()
{
    const auto opening = _opening;
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    // The spinner's opening is awaited before the load starts, so the close further down comes
    // after it has opened.
    if (ui)
        co_await ui->OpenUiAsync<LoadingSpinnerPopupPresenter>();
    bool loaded = false;
    std::exception_ptr failure;
    try
    {
        loaded = co_await _ranking->LoadRankingAsync(_currentRankType, _currentStageId, DestroyToken());
    }
    catch (...)
    {
        // Held back rather than thrown on at once, so that the spinner is closed after a failure
        // or cancellation as well as after success.
        failure = std::current_exception();
    }
    if (ui)
        ui->CloseUi<LoadingSpinnerPopupPresenter>();
    if (failure)
        std::rethrow_exception(failure);
    // The popup may have closed, or closed and opened again, during the load; this result then
    // belongs to an opening that is over and must not be drawn.
    if (!IsOpen() || opening != _opening)
        co_return;
    // After a failed load the rows already shown stay, and the service has shown its toast.
    if (loaded)
        BuildBoard();
}

void RankingPopupPresenter::BuildBoard()
{
    const auto& rows = _ranking->CachedRanking();
    auto& view = View();
    // Slots beyond the last row are cleared explicitly, or they would keep players of the previous
    // board. With two rows, indices 0 and 1 get ranks 1 and 2, and any later slot gets nullopt.
    for (std::size_t i = 0; i < RankingPopupView::TopRankCount; ++i)
        view.SetTopSlot(i, i < rows.size() ? std::optional(TopSlotOf(rows[i], static_cast<std::int32_t>(i + 1)))
                                           : std::nullopt);
    std::vector<RankingBoardItem> items;
    items.reserve(rows.size());
    // Starts at the first row again, so the podium's players are in the list too.
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        RankingBoardItem item;
        item.Row = RowOf(rows[i], static_cast<std::int32_t>(i + 1));
        items.push_back(std::move(item));
    }
    view.Board().ShowRows(std::move(items));

    const auto& mine = _ranking->MyRankingInfo();
    const auto myRank = _ranking->MyRanking();
    std::optional<RankingRowData> myRow;
    // Both the rank and the row are needed. Without either, the empty value is still passed on
    // below, which replaces the row of the board before.
    if (myRank && mine)
    {
        myRow = RowOf(*mine, *myRank);
        myRow->MembershipType =
            MembershipNameComponent::PlayerType(MainInstaller::ResolveOrNull<Contracts::IMembershipService>().get());
    }
    view.Board().SetMyRow(myRow);
}

// The rank comes from the caller: the position in the list for board rows, the server's number for
// the player's own row.
RankingRowData RankingPopupPresenter::RowOf(const Server::RankingItemDto& item, std::int32_t rank) const
{
    return RankingRowData{
        .Rank = rank,
        .NickName = item.NickName,
        .ScoreText = ScoreText(item),
        .Columns = {},
        .ProfileIconAddress = _profiles.ResolveIcon(item.ProfileIcon),
        .ProfileFrameAddress = _profiles.ResolveFrame(item.ProfileBorder),
        .IsMine = false,
        .Tier = std::nullopt,
        .BodySkinId = 0,
        .WeaponSkinId = 0,
    };
}

// A podium place adds the player's level to the row.
RankingRowData RankingPopupPresenter::TopSlotOf(const Server::RankingItemDto& item, std::int32_t rank) const
{
    auto row = RowOf(item, rank);
    row.Columns = {std::to_string(item.UserLevel)};
    return row;
}

std::string RankingPopupPresenter::ScoreText(const Server::RankingItemDto& item) const
{
    // The best board shows the stage and wave reached; the other two show one abbreviated number.
    if (_currentRankType == RankType::Best)
        return _localization->Get(
            LocalizationKeys::RankingBestScoreFormat,
            std::array{Engine::FormatArg(_localization->Get(LocalizationKeys::StagePlanetKey(item.BestStageId))),
                       Engine::FormatArg(item.BestWave)});
    return _localization->Get(LocalizationKeys::RankingWaveScoreFormat,
                              std::array{Engine::FormatArg(AbbreviateScore(item.Score))});
}

Engine::Task<> RankingPopupPresenter::RunSeasonTimerAsync()
{
    const auto opening = _opening;
    // Not awaited, so the countdown starts at once with the season end known so far and picks up a
    // newer one on a later pass.
    LoadSeasonTitleAsync();
    // Checked after each wait; without the opening number, closing and reopening within one wait
    // would leave two loops running.
    while (IsOpen() && opening == _opening)
    {
        RefreshRemainingTime();
        co_await Engine::RealDelay(TimerRefreshSeconds, DestroyToken());
    }
}

Engine::Task<> RankingPopupPresenter::LoadSeasonTitleAsync()
{
    const auto opening = _opening;
    co_await _ranking->LoadSeasonMetaAsync(DestroyToken());
    // The result of the load is not looked at, as the texts are drawn from whatever dates the
    // service now holds.
    if (!IsOpen() || opening != _opening)
        co_return;
    RefreshTitle();
    RefreshRemainingTime();
}

void RankingPopupPresenter::OnRankTypeClicked(int tab)
{
    const auto type = static_cast<RankType>(tab);
    // A click on the board already shown causes no second load, and an index outside the known
    // types is dropped before it is stored.
    if (type == _currentRankType || tab < 0 || tab > static_cast<int>(RankType::Best))
        return;
    _currentRankType = type;
    ApplyRankType();
    RefreshBoardAsync();
}

void RankingPopupPresenter::OnStageTabSelected(int tab)
{
    // Tab indices refer to the list that BuildStageTabs stored last, so a click is checked against
    // that list.
    if (tab < 0 || tab >= static_cast<int>(_stageTabIds.size()))
        return;
    const auto stageId = _stageTabIds[static_cast<std::size_t>(tab)];
    if (stageId == _currentStageId)
        return;
    _currentStageId = stageId;
    // Built again to move the highlight: with stages 5, 4, 3, a click on tab 2 makes stage 3
    // current and passes index 2.
    BuildStageTabs();
    RefreshBoardAsync();
}

void RankingPopupPresenter::OnSeasonRewardClicked()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<SeasonRankingRewardPopupPresenter>();
}

void RankingPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
