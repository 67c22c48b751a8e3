/*
 * Fills the Horde ranking popup at each opening and answers its buttons. An opening looks up the
 * services, shows the ranking tab, then either starts the countdown and asks for this week's board
 * or reads last week's from the pending settlement. Both ways end in ShowBoard, which fills the
 * board, the podium, the player's row and the reward tab. The player's rank, tier and grade must
 * be set before that, since row marks, grade bands and reward highlights read them. A click on a
 * tier button later redraws just the grade slots, from the configs.
 */
#include "game/modes/horde/ui/HordeRankingPopupPresenter.h"

#include "engine/core/Format.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/data/models/UserProfileModel.h"
#include "game/modes/horde/HordeConfigRows.h"
#include "game/modes/horde/IHordeSeasonService.h"
#include "game/modes/horde/ui/HordeRankingRules.h"
#include "game/modes/horde/ui/HordeTierRewardSlotView.h"
#include "game/modes/horde/ui/HordeTierSelectButtonView.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ranking/RankingBoardView.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Rules = HordeRankingRules;

namespace {
// Nothing reads this object by name; its constructor, run as static data is set up, is its whole
// use here.
const Tavrik::UiService::PresenterRegistrar<HordeRankingPopupPresenter> registrar;
} // namespace

void HordeRankingPopupPresenter::BindControls()
{
    Bind(View().RankingTabButton(), {this, &HordeRankingPopupPresenter::OnRankingTabClicked});
    Bind(View().RewardTabButton(), {this, &HordeRankingPopupPresenter::OnRewardTabClicked});
    Bind(View().CloseButton(), {this, &HordeRankingPopupPresenter::OnCloseClicked});
    Bind(View().BackgroundCloseButton(), {this, &HordeRankingPopupPresenter::OnCloseClicked});
}

// A service found once is kept for later openings, and one that was null is looked up again at the
// next. The methods below check for null, so the popup still opens without them, with texts or
// rows left empty.
void HordeRankingPopupPresenter::ResolveServices()
{
    if (!_seasonService)
        _seasonService = MainInstaller::ResolveOrNull<Modes::IHordeSeasonService>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    if (!_tickService)
        _tickService = MainInstaller::ResolveOrNull<Tavrik::Services::ITickService>();
    // Built anew at each opening, unlike the services above, and before any row asks it for an
    // icon or frame.
    _profileLookup.Build(MainInstaller::ResolveOrNull<Contracts::IProfileCosmeticService>().get());
}

// The tick ends with the close by itself.
void HordeRankingPopupPresenter::OnOpened()
{
    if (!HasView())
        return;
    // Numbers this opening, so that an answer asked for by an earlier one can be told apart in
    // LoadBoardAsync.
    ++_opening;
    ResolveServices();
    // The popup starts on the ranking tab even if it was closed on the reward tab.
    View().SwitchTab(true);
    // The ranking tab names the week it shows: the standings of the week that ended, or this week's.
    View().SetRankingTabKey(std::string(Data().UsePreviousSeason ? LocalizationKeys::HordeRankingTabPrev
                                                                 : LocalizationKeys::HordeRankingTabCurrent));
    if (Data().UsePreviousSeason)
        View().SetCountdown({});
    else
    {
        // Only the running week has time left, so last week's standings take no tick at all.
        if (_tickService)
            OnUpdate(_tickService, {this, &HordeRankingPopupPresenter::OnTick});
        // Forced, because the last seconds shown outlive a close: an equal value would otherwise
        // skip the write and leave the view as the previous opening left it.
        RefreshCountdown(true);
    }
    LoadBoardAsync();
}

// Clears the board and the player's standing, then fills them from the settlement at once or from
// the service after a wait. An empty `entries` at the end means there was no answer, while an
// empty list inside it means a board without players; ShowBoard tells the two apart.
Engine::Task<> HordeRankingPopupPresenter::LoadBoardAsync()
{
    // Copied before the wait, since the member may have moved on by the time the answer comes.
    const auto opening = _opening;
    auto& board = *View().Board();
    board.ShowRows({});
    board.SetStatus(Text(LocalizationKeys::HordeRankingLoading));
    std::optional<std::vector<Server::HordeRankingItem>> entries;
    std::int64_t myScore = 0;
    // Reset first, so that a rank, tier or grade from an earlier opening can't mark rows of this
    // one when the answer lacks them.
    _myRank = 0;
    _myTier = HordeTier::None;
    _myGrade = 0;
    if (Data().UsePreviousSeason)
    {
        // Without a pending settlement `entries` stays unset, and the board shows the load-failed
        // text.
        if (const auto settlement = _seasonService ? _seasonService->PendingSettlement() : std::nullopt)
        {
            entries = settlement->PrevRankList;
            _myRank = settlement->PrevMyRank;
            myScore = settlement->PrevSeasonScore;
            _myTier = static_cast<HordeTier>(settlement->Tier);
            _myGrade = settlement->Grade;
        }
    }
    else
    {
        std::optional<Server::InfinityRankingGetRankResponse> answer;
        if (_seasonService)
        {
            try
            {
                answer = co_await _seasonService->GetRankAsync(DestroyToken());
            }
            catch (...)
            {
                co_return;
            }
        }
        // Being open isn't enough: if opening 1 is closed and the popup is opened again as 2
        // before the answer comes, IsOpen is true but 1 differs from 2, and the late answer is
        // dropped.
        if (!IsOpen() || opening != _opening)
            co_return;
        bool tierKnown = false;
        if (answer)
        {
            entries = answer->Ranking;
            _myRank = answer->MyRank;
            myScore = answer->MyScore;
            if (answer->HasTier && answer->TierInfo)
            {
                tierKnown = true;
                _myTier = static_cast<HordeTier>(answer->TierInfo->Tier);
                _myGrade = answer->TierInfo->Grade;
            }
        }
        // With no answer, or one without a tier, the tier the service already holds is used, so
        // the tier line and the reward tab can still be right when the board failed.
        if (!tierKnown)
            if (const auto info = _seasonService ? _seasonService->CurrentTierInfo() : std::nullopt)
            {
                _myTier = static_cast<HordeTier>(info->Tier);
                _myGrade = info->Grade;
            }
    }
    View().SetMyTier(_myTier,
                     _myTier == HordeTier::None ? std::string() : Text(LocalizationKeys::HordeTierNameKey(_myTier)));
    ShowBoard(std::move(entries), myScore);
}

// Takes the list by value because the ranks are filled in on it. The order matters: ranks are
// normalised before any row is built, as the player's entry is found by its rank.
void HordeRankingPopupPresenter::ShowBoard(std::optional<std::vector<Server::HordeRankingItem>> entries,
                                           std::int64_t myScore)
{
    auto& board = *View().Board();
    // Stands in for a missing list without a copy, so after a failed load the podium still gets
    // its empty rows and the player's row is still bound.
    static const std::vector<Server::HordeRankingItem> none;
    if (entries)
    {
        board.SetStatus({});
        Rules::NormaliseRanks(*entries);
        BuildBoardRows(*entries);
    }
    else
    {
        board.ShowRows({});
        board.SetStatus(Text(LocalizationKeys::HordeRankingLoadFailed));
    }
    BindTopRankers(entries ? *entries : none);
    BindMyRankRow(entries ? *entries : none, myScore);
    RefreshRewardTab();
}

// Splits the list by the bands of the player's own tier. Without a tier's rows there are no bands,
// and the entries are listed without headers.
void HordeRankingPopupPresenter::BuildBoardRows(const std::vector<Server::HordeRankingItem>& entries)
{
    // Held in a local until the loop ends, because each band points into these rows.
    const auto tierRows = LoadTierRewards(_myTier);
    std::vector<RankingBoardItem> items;
    for (const auto& line : Rules::BoardLines(Rules::Bands(tierRows), entries))
    {
        RankingBoardItem item;
        if (line.IsHeader)
        {
            item.IsHeader = true;
            item.HeaderRangeText = BuildRangeText(line.Band.Start, line.Band.End);
            // `Band.Row` is set on header lines only; entry lines carry an empty band.
            item.HeaderConditionText = ConditionText(line.Band.Row->MinClearPoint);
        }
        else
            item.Row = RowOf(entries[line.EntryIndex]);
        items.push_back(std::move(item));
    }
    View().Board()->ShowRows(std::move(items));
}

// The podium repeats the first entries; the board lists them all.
void HordeRankingPopupPresenter::BindTopRankers(const std::vector<Server::HordeRankingItem>& entries)
{
    const auto& podium = View().TopRankerRows();
    for (std::size_t i = 0; i < podium.size(); ++i)
    {
        if (!podium[i])
            continue;
        // Places without an entry stay visible: with three podium rows and two entries, the third
        // is bound as empty with place 3.
        SetPartActive(podium[i]->OwnerHandle(), true);
        if (i < entries.size())
            podium[i]->Bind(RowOf(entries[i]));
        else
            podium[i]->BindEmpty(static_cast<std::int32_t>(i + 1));
    }
}

// Binds the row for an unranked player too, with a "no rank" text in place of the name and no
// score.
void HordeRankingPopupPresenter::BindMyRankRow(const std::vector<Server::HordeRankingItem>& entries,
                                               std::int64_t myScore)
{
    RankingRowData mine;
    mine.Rank = _myRank;
    mine.IsMine = true;
    mine.Tier = _myTier;
    mine.ProfileIconAddress = _profileLookup.ResolveMyIcon();
    mine.ProfileFrameAddress = _profileLookup.ResolveMyFrame();
    // The player's own looks: those the board shows for the player's entry, else the ones worn now, so
    // that one player never shows with two bunkers.
    const auto own = std::find_if(entries.begin(), entries.end(), [this](const Server::HordeRankingItem& entry) {
        // A rank below 1 means unranked and matches nothing, so the search then falls through to
        // the worn skins.
        return _myRank >= 1 && entry.Rank == _myRank;
    });
    if (own != entries.end())
    {
        mine.BodySkinId = own->EquipBody;
        mine.WeaponSkinId = own->EquipWeapon;
    }
    else if (auto skins = MainInstaller::ResolveOrNull<Contracts::ISkinEquipService>())
    {
        mine.BodySkinId = skins->GetEquipped(Data::Skins::SkinSlotType::Body);
        mine.WeaponSkinId = skins->GetEquipped(Data::Skins::SkinSlotType::Weapon);
    }
    if (_myRank >= 1)
    {
        auto profile = MainInstaller::ResolveOrNull<IUserProfileModel>();
        const auto name = profile ? profile->Nickname().Value() : std::string();
        // A missing profile or an empty nickname shows as a dash rather than a blank.
        mine.NickName = name.empty() ? "-" : name;
        mine.ScoreText = Rules::ScoreText(myScore);
    }
    else
        mine.NickName = Text(LocalizationKeys::HordeRankingNoRank);
    View().Board()->SetMyRow(mine);
}

// Turns a server entry into row data for both the board and the podium, so the same player looks
// alike in both. For last week it takes the entry's previous score and gives every row the
// player's tier instead of the entry's own.
RankingRowData HordeRankingPopupPresenter::RowOf(const Server::HordeRankingItem& entry) const
{
    const bool previous = Data().UsePreviousSeason;
    return RankingRowData{
        .Rank = entry.Rank,
        .NickName = entry.NickName,
        .ScoreText = Rules::ScoreText(previous ? entry.PrevSeasonScore : entry.Score),
        .Columns = {},
        .ProfileIconAddress = _profileLookup.ResolveIcon(entry.ProfileIcon),
        .ProfileFrameAddress = _profileLookup.ResolveFrame(entry.ProfileBorder),
        .IsMine = _myRank >= 1 && entry.Rank == _myRank,
        .Tier = previous ? _myTier : static_cast<HordeTier>(entry.Tier),
        .BodySkinId = entry.EquipBody,
        .WeaponSkinId = entry.EquipWeapon,
    };
}

// Words a band as open, single or closed: 11 and 0 give the "from 11" form, 4 and 4 the single
// rank 4, and 4 and 10 the range. The open end is tested first, as 0 there is a mark and not a
// rank.
std::string HordeRankingPopupPresenter::BuildRangeText(std::int32_t start, std::int32_t end) const
{
    if (!_localization)
        return {};
    if (end <= 0)
        return _localization->Get(LocalizationKeys::HordeRankingRangeFromFormat, std::array{Engine::FormatArg(start)});
    if (start == end)
        return _localization->Get(LocalizationKeys::HordeRankingRankFormat, std::array{Engine::FormatArg(start)});
    return _localization->Get(LocalizationKeys::HordeRankingRangeFormat,
                              std::array{Engine::FormatArg(start), Engine::FormatArg(end)});
}

// A least score of 0 or less means no condition, and gives an empty text.
std::string HordeRankingPopupPresenter::ConditionText(std::int32_t minClearPoint) const
{
    if (minClearPoint <= 0 || !_localization)
        return {};
    // Written as every score of the ranking is, with its thousands separated.
    return _localization->Get(LocalizationKeys::HordeRankingMinPointFormat,
                              std::array{Engine::FormatArg(Rules::ScoreText(minClearPoint))});
}

std::vector<HordeTierRewardConfig> HordeRankingPopupPresenter::LoadTierRewards(HordeTier tier) const
{
    if (!_configsProvider)
        return {};
    return Rules::TierRows(Modes::HordeRows<HordeTierRewardConfig>(*_configsProvider), tier);
}

// Sets up the tier buttons and picks the player's tier, or Bronze for a player without one. It
// runs after each board load, so a tier picked while the board was loading is replaced.
void HordeRankingPopupPresenter::RefreshRewardTab()
{
    const auto& buttons = View().TierSelectButtons();
    if (buttons.empty())
        return;
    const auto initial = _myTier == HordeTier::None ? HordeTier::Bronze : _myTier;
    // Forgotten before the loop, so that it stays null if no button stands for the tier.
    _selectedTierButton = nullptr;
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        const auto& button = buttons[i];
        if (!button)
            continue;
        // A button's place in the list is its tier's number, so the order of the buttons in the
        // view must follow the enum.
        const auto tier = static_cast<std::int32_t>(i);
        // Marks the player's real tier, which is not the selected one when Bronze is only the
        // fallback.
        button->Initialize(tier, tier == static_cast<std::int32_t>(_myTier),
                           {this, &HordeRankingPopupPresenter::OnTierButtonSelected});
        const bool selected = tier == static_cast<std::int32_t>(initial);
        button->SetSelected(selected);
        if (selected)
            _selectedTierButton = button.TryGet();
    }
    RefreshGradeSlots(initial);
}

void HordeRankingPopupPresenter::OnTierButtonSelected(HordeTierSelectButtonView* button)
{
    if (!button)
        return;
    // The old button is cleared before the new one is set, so that clicking the selected button
    // again leaves it selected.
    if (_selectedTierButton)
        _selectedTierButton->SetSelected(false);
    _selectedTierButton = button;
    button->SetSelected(true);
    RefreshGradeSlots(button->Tier());
}

// Shows one slot for each grade band of the tier and switches the others off. With five slots and
// three bands, slots 0 to 2 are bound and 3 and 4 hidden; bands beyond the last slot aren't shown.
void HordeRankingPopupPresenter::RefreshGradeSlots(HordeTier tier)
{
    const auto& slots = View().GradeSlots();
    if (slots.empty())
        return;
    const auto rows = LoadTierRewards(tier);
    // The bands point into `rows`, which must live until the last slot is bound.
    const auto bands = Rules::Bands(rows);
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        if (!slots[i])
            continue;
        const bool shown = i < bands.size();
        SetPartActive(slots[i]->OwnerHandle(), shown);
        if (!shown)
            continue;
        const auto& row = *bands[i].Row;
        // Grade numbers repeat from tier to tier, so the player's grade is marked only while the
        // player's own tier is shown.
        slots[i]->Bind(BuildRangeText(bands[i].Start, bands[i].End), ConditionText(row.MinClearPoint),
                       Rules::GradeRewards(row), tier == _myTier && row.Grade == _myGrade);
    }
}

// Ticks come far more often than the seconds change, so an unforced call writes only a new value.
// Without the service the time is 0, which gives an empty text and hides the countdown.
void HordeRankingPopupPresenter::RefreshCountdown(bool force)
{
    const auto seconds = _seasonService ? _seasonService->GetSecondsUntilSeasonReset() : 0;
    if (!force && seconds == _lastCountdownSeconds)
        return;
    _lastCountdownSeconds = seconds;
    View().SetCountdown(Rules::FormatRemaining(seconds));
}

void HordeRankingPopupPresenter::OnTick(float)
{
    if (IsOpen())
        RefreshCountdown(false);
}

void HordeRankingPopupPresenter::OnRankingTabClicked()
{
    View().SwitchTab(true);
}

void HordeRankingPopupPresenter::OnRewardTabClicked()
{
    View().SwitchTab(false);
}

void HordeRankingPopupPresenter::OnCloseClicked()
{
    Close();
}

// Gives an empty text without the localisation service, so callers needn't check for it.
std::string HordeRankingPopupPresenter::Text(std::string_view key) const
{
    return _localization ? _localization->Get(key) : std::string();
}

} // namespace Quellmark::Ui
