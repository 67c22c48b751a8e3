/*
 * Shows the Ark ranking popup: a board of ranked players with the player's own row, and a tab of
 * rewards by rank. OnOpened builds the reward rows without a rank first, then LoadBoardAsync takes
 * the ranking from the stored season entry or from the server and hands it to ShowRanking.
 * ShowRanking fills the board and builds the reward rows again, now with the own rank to mark. In
 * reward-only mode no ranking is loaded. The opening counter ties each request to the opening that
 * started it.
 */
#include "game/modes/ark/ui/ranking/ArkRankingPopupPresenter.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/data/models/UserProfileModel.h"
#include "game/meta/profile/ui/FrameDescriptionPopupPresenter.h"
#include "game/modes/ark/deck/IArkCardService.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/ark/server/IArkServerGateway.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/modes/ark/ui/ranking/ArkRankingRewardRowView.h"
#include "game/modes/ark/ui/ranking/ArkRankingRules.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ranking/RankingBoardView.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Rules = ArkRankingRules;

namespace {
const Tavrik::UiService::PresenterRegistrar<ArkRankingPopupPresenter> registrar;

// The services live in the locator; the popup only points at them.
template <typename T>
void ResolveOnce(T*& held)
{
    // A pointer already found is kept; a null one is looked up again at the next opening.
    if (!held)
        held = MainInstaller::ResolveOrNull<T>().get();
}
} // namespace

void ArkRankingPopupPresenter::OnInitialized()
{
    // Without the view component there is nothing to bind. OnOpened makes the same check, so the
    // popup then stays idle instead of reaching for a view.
    if (!Owner().GetComponent<ArkRankingPopupView>())
    {
        DevLog::LogError("[Ark] ArkRankingPopupPresenter 에 ArkRankingPopupView 참조가 없습니다.");
        return;
    }
    Bind(View().BoardTabButton(), {this, &ArkRankingPopupPresenter::OnBoardTabClicked});
    Bind(View().RewardTabButton(), {this, &ArkRankingPopupPresenter::OnRewardTabClicked});
    Bind(View().CloseButton(), {this, &ArkRankingPopupPresenter::OnCloseClicked});
    Bind(View().BackgroundCloseButton(), {this, &ArkRankingPopupPresenter::OnCloseClicked});
}

void ArkRankingPopupPresenter::ResolveServices()
{
    ResolveOnce(_seasonService);
    ResolveOnce(_serverGateway);
    ResolveOnce(_localization);
    ResolveOnce(_configsProvider);
    ResolveOnce(_progressService);
    ResolveOnce(_statService);
    ResolveOnce(_cardService);
    ResolveOnce(_cosmetics);
    ResolveOnce(_timeService);
}

void ArkRankingPopupPresenter::OnOpened()
{
    if (!Owner().GetComponent<ArkRankingPopupView>())
        return;
    // Raised before any loading starts, so a request from an earlier opening no longer matches
    // when its answer arrives.
    ++_opening;
    ResolveServices();
    // The lookup is built once per popup. The flag is set only when the cosmetics service is
    // there, so an opening without it leaves the build to a later one.
    if (!_profileLookupsBuilt && _cosmetics)
    {
        _profileLookupsBuilt = true;
        _profileLookup.Build(_cosmetics);
    }
    if (Data().RewardOnly)
    {
        View().SetTabsVisible(false);
        View().SwitchTab(false);
        // Rank 0 stands for no known rank, and since no ranking is loaded in this mode it stays
        // that way.
        BuildRewardRows(0);
        return;
    }
    View().SetTabsVisible(true);
    View().SwitchTab(true);
    // The rewards do not depend on the server, so their tab is filled while the board still loads.
    BuildRewardRows(0);
    LoadBoardAsync();
}

Engine::Task<> ArkRankingPopupPresenter::LoadBoardAsync()
{
    // The local copy lives in the coroutine and is compared with the member after the wait:
    // opening 1 finds the counter at 2 if the popup was opened again meanwhile.
    const auto opening = _opening;
    // Tells after the wait whether this object still exists. It has to be tested before IsOpen or
    // the counter, which both read the object.
    auto life = Lifetime().Watch();
    if (auto board = View().Board())
    {
        // Rows of an earlier opening are cleared, so they do not stand under the loading text.
        board->ShowRows({});
        board->SetStatus(Text(LocalizationKeys::UiArkRankingLoading));
    }
    if (Data().UsePreviousSeason)
    {
        const auto* entered = _seasonService ? _seasonService->LastEnterResponse() : nullptr;
        // The previous season's ranking came with the response on entering the season, so no
        // request is made. A missing service, response or ranking becomes null, which ShowRanking
        // presents as a failed load.
        ShowRanking(entered && entered->PrevRankingInfo ? &*entered->PrevRankingInfo : nullptr);
        co_return;
    }
    std::optional<Server::ArkRankingResponse> ranking;
    if (_serverGateway)
    {
        auto gateway = _serverGateway;
        Server::ServerResponse<Server::ArkRankingResponse> answer;
        try
        {
            answer = co_await gateway->GetRankAsync(DestroyToken());
        }
        catch (const Engine::CancelledError&)
        {
            // A cancelled request ends without touching the view or showing a failure.
            co_return;
        }
        // Closed meanwhile, or opened again: the later opening shows its own answer.
        if (life.expired() || !IsOpen() || opening != _opening)
            co_return;
        // A failed answer leaves the ranking empty, so it takes the same path as a missing
        // gateway.
        if (answer.IsSuccess())
            ranking = std::move(answer.Data);
    }
    ShowRanking(ranking ? &*ranking : nullptr);
}

// Accepts null for a ranking that could not be had. The pointer is used only during the call, so
// the caller may pass a local.
void ArkRankingPopupPresenter::ShowRanking(const Server::ArkRankingResponse* ranking)
{
    auto board = View().Board();
    const auto ownRank = Rules::OwnRank(ranking);
    const auto* items = ranking && ranking->RankingResult ? &*ranking->RankingResult : nullptr;
    if (board)
    {
        if (items && !items->empty())
        {
            board->SetStatus({});
            // Rows returns a list of its own, so sorting by starting rank does not disturb the
            // config table.
            auto groups = Rows<ArkRankingGroupConfig>();
            std::sort(groups.begin(), groups.end(),
                      [](const auto& a, const auto& b) { return a.StartRanking < b.StartRanking; });
            std::vector<RankingBoardItem> lines;
            // The lines mix group headers with players. A header carries its group, any other line
            // the index of a player in items, so the two must not be read for each other.
            for (const auto& line : Rules::BoardLines(groups, *items))
            {
                RankingBoardItem item;
                if (line.IsHeader)
                {
                    const auto& group = *line.Group;
                    item.IsHeader = true;
                    // An open range ends at the count of ranked players, unless fewer are ranked than it
                    // starts at: "1001~3" would read as nonsense, so it reads "from 1001" then.
                    const auto end = group.EndRanking > 0 ? group.EndRanking : ranking->TotalCount;
                    // A group from 1001 with no end reads 1001 to 2500 when 2500 players are
                    // ranked. A group with a fixed end, such as 11 to 100, keeps it however few
                    // are ranked.
                    item.HeaderRangeText =
                        group.EndRanking <= 0 && end < group.StartRanking
                            ? Text(LocalizationKeys::UiArkRankingRankFromFormat, group.StartRanking)
                            : Text(LocalizationKeys::UiArkRankingGroupFormat, group.StartRanking, end);
                    item.HeaderConditionText =
                        group.MinClearStage > 0
                            ? Text(LocalizationKeys::UiArkRankingMinStageFormat, group.MinClearStage)
                            : std::string();
                }
                else
                    item.Row = RowOf((*items)[line.ItemIndex]);
                lines.push_back(std::move(item));
            }
            board->ShowRows(std::move(lines));
        }
        else
        {
            // An empty board reads as a failed load, as a failed request does.
            board->ShowRows({});
            board->SetStatus(Text(LocalizationKeys::UiArkRankingLoadFailed));
        }
        // Set after a failed load too, since most of the own row comes from local services.
        board->SetMyRow(MyRow(ownRank));
    }
    // Stands outside the board check, so the reward rows are marked even in a template without a
    // board.
    BuildRewardRows(ownRank);
}

RankingRowData ArkRankingPopupPresenter::RowOf(const Server::ArkRankingItem& item) const
{
    // The columns are attack, card count and time since the last update, in that order, and MyRow
    // fills the same three places. The player's own entry in the list is not marked here.
    return RankingRowData{
        .Rank = item.Rank,
        .NickName = item.NickName,
        .ScoreText = Rules::StageText(item.StageId),
        .Columns = {Text(LocalizationKeys::UiArkRankingAtkFormat, item.Atk),
                    Text(LocalizationKeys::UiArkRankingCardsFormat, item.CardCount), ElapsedText(item.UpdatedAt)},
        .ProfileIconAddress = _profileLookup.ResolveIcon(item.ProfileIcon),
        .ProfileFrameAddress = _profileLookup.ResolveFrame(item.ProfileBorder),
        .IsMine = false,
        .Tier = std::nullopt,
        .BodySkinId = 0,
        .WeaponSkinId = 0,
    };
}

RankingRowData ArkRankingPopupPresenter::MyRow(std::int32_t ownRank) const
{
    RankingRowData mine;
    mine.Rank = ownRank;
    mine.IsMine = true;
    // A rank below 1 means unranked, and the text saying so takes the place of the nickname.
    if (ownRank < 1)
        mine.NickName = Text(LocalizationKeys::UiArkRankingNoRank);
    else
    {
        auto profile = MainInstaller::ResolveOrNull<IUserProfileModel>();
        const auto name = profile ? profile->Nickname().Value() : std::string();
        mine.NickName = name.empty() ? "-" : name;
    }
    // The stage the game knows, not the server's.
    const auto cleared = _progressService ? _progressService->MaxClearedStage() : 0;
    mine.ScoreText = cleared >= 1 ? std::to_string(cleared) : "-";
    // Adds up copies, not different cards: counts of 3, 1 and 2 give 6. The sum is 64 bits wide,
    // so many counts can be added without overflowing.
    std::int64_t cards = 0;
    if (_cardService)
        for (const auto& owned : _cardService->OwnedCards())
            cards += owned.Count;
    // The last column stays empty because the own row has no update time, but it is kept so the
    // columns line up with the other rows.
    mine.Columns = {Text(LocalizationKeys::UiArkRankingAtkFormat, _statService ? _statService->TechPower() : 0),
                    Text(LocalizationKeys::UiArkRankingCardsFormat, cards), ""};
    mine.ProfileIconAddress = _profileLookup.ResolveMyIcon();
    mine.ProfileFrameAddress = _profileLookup.ResolveMyFrame();
    return mine;
}

// Builds the whole reward list anew for the given rank. Called with 0 before the rank is known and
// again from ShowRanking.
void ArkRankingPopupPresenter::BuildRewardRows(std::int32_t ownRank)
{
    auto rows = Rows<ArkRankingRewardConfig>();
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
    const std::vector<ProfileFrameConfig> none;
    const auto& frames = _cosmetics ? _cosmetics->GetFrames() : none;
    // The row callback borrows rows, frames and ownRank by reference, so it may run only while
    // this method does. Keeping it for later rows would need copies of all three.
    View().SetRewardRows(static_cast<std::int32_t>(rows.size()),
                         {this, [&](ArkRankingRewardRowView& view, std::int32_t index) {
                              const auto& row = rows[static_cast<std::size_t>(index)];
                              std::string range;
                              // An end below 1 is an open range: 1001 with end 0 reads as from
                              // 1001. Equal ends read as a single rank, so 1 to 1 is just rank 1,
                              // and 2 to 10 reads as a range.
                              if (row.EndRanking < 1)
                                  range = Text(LocalizationKeys::UiArkRankingRankFromFormat, row.StartRanking);
                              else if (row.EndRanking == row.StartRanking)
                                  range = Text(LocalizationKeys::UiArkRankingRankFormat, row.StartRanking);
                              else
                                  range =
                                      Text(LocalizationKeys::UiArkRankingGroupFormat, row.StartRanking, row.EndRanking);
                              const auto condition =
                                  row.MinClearStage >= 1
                                      ? Text(LocalizationKeys::UiArkRankingMinStageFormat, row.MinClearStage)
                                      : std::string();
                              std::string frameAddress;
                              auto rarity = RewardRarity::Normal;
                              // A reward without a frame, or with an id not in the list, keeps the
                              // empty address and normal rarity. The search runs to the end, so of
                              // several frames with one id the last counts.
                              if (row.RewardFrameId > 0)
                                  for (const auto& frame : frames)
                                      if (frame.Id == row.RewardFrameId)
                                      {
                                          frameAddress = frame.SpriteAddressable;
                                          rarity = frame.Rarity;
                                      }
                              view.Bind(row.StartRanking, std::move(range), condition, Rules::RewardsOf(row),
                                        Rules::IsMyRankRange(row, ownRank), std::move(frameAddress), rarity,
                                        row.RewardFrameId, {this, &ArkRankingPopupPresenter::OpenFrameDescription});
                          }});
}

std::string ArkRankingPopupPresenter::ElapsedText(const std::string& updatedAt) const
{
    // Without the time service the age is measured by the device's own clock.
    const auto now = _timeService ? _timeService->DateTimeUtcNow() : Engine::DateTime::UtcNow();
    const auto elapsed = Rules::ElapsedSince(updatedAt, now);
    // An update time that yields no elapsed value leaves the column blank.
    return elapsed ? Text(elapsed->Key, elapsed->Value) : std::string();
}

void ArkRankingPopupPresenter::OpenFrameDescription(std::int32_t frameId)
{
    // Rows without a frame pass an id of 0 or less, and a tap on them opens nothing.
    if (frameId < 1)
        return;
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<FrameDescriptionPopupPresenter>(FrameDescriptionData{.FrameId = frameId}, DestroyToken());
}

void ArkRankingPopupPresenter::OnBoardTabClicked()
{
    // Switching tabs loads nothing; both were filled by the opening.
    View().SwitchTab(true);
}

void ArkRankingPopupPresenter::OnRewardTabClicked()
{
    View().SwitchTab(false);
}

void ArkRankingPopupPresenter::OnCloseClicked()
{
    Close();
}

template <typename Row>
std::vector<Row> ArkRankingPopupPresenter::Rows() const
{
    if (!_configsProvider)
        return {};
    try
    {
        return _configsProvider->GetConfigsList<Row>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // A table missing from the configs counts as an empty one, so the popup opens with fewer
        // rows instead of failing.
        return {};
    }
}

std::string ArkRankingPopupPresenter::Text(std::string_view key) const
{
    // Without localization the key itself is shown, which keeps the text visible. The overloads
    // below do the same and leave their numbers out.
    return _localization ? _localization->Get(key) : std::string(key);
}

std::string ArkRankingPopupPresenter::Text(std::string_view key, std::int64_t value) const
{
    return _localization ? _localization->Get(key, std::array{Engine::FormatArg(value)}) : std::string(key);
}

std::string ArkRankingPopupPresenter::Text(std::string_view key, std::int64_t first, std::int64_t second) const
{
    return _localization ? _localization->Get(key, std::array{Engine::FormatArg(first), Engine::FormatArg(second)})
                         : std::string(key);
}

} // namespace Quellmark::Ui
