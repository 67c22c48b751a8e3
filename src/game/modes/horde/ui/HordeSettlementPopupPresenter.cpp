/*
 * Fills the settlement popup from the season service's pending settlement and runs the claim. Each
 * opening looks up the services still missing, closes when nothing is pending, and otherwise draws
 * the tier, the player's row, the podium and the rewards. The claim is a coroutine: _isClaiming
 * turns away further claims and the close button while the answer is awaited, and a successful
 * answer opens the reward popup and closes this one.
 */
#include "game/modes/horde/ui/HordeSettlementPopupPresenter.h"

#include "engine/core/Format.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/modes/horde/HordeConfigRows.h"
#include "game/modes/horde/IHordeSeasonService.h"
#include "game/modes/horde/ui/HordeRankingPopupPresenter.h"
#include "game/modes/horde/ui/HordeRankingRules.h"
#include "game/modes/horde/ui/HordeRewardIconRowView.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/ranking/RankingRowView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Rules = HordeRankingRules;

namespace {
const Tavrik::UiService::PresenterRegistrar<HordeSettlementPopupPresenter> registrar;
} // namespace

// The base calls this only when the root carries the view, so View() needs no test here.
void HordeSettlementPopupPresenter::BindControls()
{
    Bind(View().ClaimButton(), {this, &HordeSettlementPopupPresenter::OnClaimClicked});
    Bind(View().RankingButton(), {this, &HordeSettlementPopupPresenter::OnRankingClicked});
    Bind(View().CloseButton(), {this, &HordeSettlementPopupPresenter::OnCloseClicked});
}

void HordeSettlementPopupPresenter::OnOpened()
{
    // OnOpened also runs for a screen whose root lacks the view, and everything below draws
    // through View().
    if (!HasView())
        return;
    // The services are kept as plain pointers after the first successful lookup. One that was not
    // found stays null, is tried again at the next opening, and is tested wherever it is used.
    if (!_seasonService)
        _seasonService = MainInstaller::ResolveOrNull<Modes::IHordeSeasonService>().get();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    const auto settlement = _seasonService ? _seasonService->PendingSettlement() : std::nullopt;
    if (!settlement)
    {
        Close(false);
        return;
    }
    // Built anew at each opening, before the rows below ask it for icon and frame addresses.
    _profileLookup.Build(MainInstaller::ResolveOrNull<Contracts::IProfileCosmeticService>().get());
    // The flag and the button are reset together, so nothing left by an earlier opening blocks a
    // new claim.
    _isClaiming = false;
    auto& view = View();
    view.SetClaimInteractable(true);

    const auto tier = static_cast<HordeTier>(settlement->Tier);
    // Tier None has no name to look up and shows an empty text.
    view.SetTier(tier, tier == HordeTier::None ? std::string() : Text(LocalizationKeys::HordeTierNameKey(tier)));
    view.SetRankText(_localization ? _localization->Get(LocalizationKeys::HordeRankingRankFormat,
                                                        std::array{Engine::FormatArg(settlement->PrevMyRank)})
                                   : std::string());
    if (const auto& mine = view.MyResultRow())
    {
        RankingRowData row;
        row.Rank = settlement->PrevMyRank;
        // MyInfo may be absent: the name is then empty, while the rank and the score still come
        // from the settlement itself.
        row.NickName = settlement->MyInfo ? settlement->MyInfo->NickName : std::string();
        row.ScoreText = Rules::ScoreText(settlement->PrevSeasonScore);
        row.ProfileIconAddress = _profileLookup.ResolveMyIcon();
        row.ProfileFrameAddress = _profileLookup.ResolveMyFrame();
        row.IsMine = true;
        row.Tier = tier;
        // The looks the week's board gave the player, as the podium shows them; else the ones worn now,
        // so that one player never shows with two bunkers.
        if (settlement->MyInfo)
        {
            row.BodySkinId = settlement->MyInfo->EquipBody;
            row.WeaponSkinId = settlement->MyInfo->EquipWeapon;
        }
        else if (auto skins = MainInstaller::ResolveOrNull<Contracts::ISkinEquipService>())
        {
            row.BodySkinId = skins->GetEquipped(Data::Skins::SkinSlotType::Body);
            row.WeaponSkinId = skins->GetEquipped(Data::Skins::SkinSlotType::Weapon);
        }
        mine->Bind(row);
    }

    // A missing ranking list counts as an empty one, so each podium row falls to BindEmpty. Being
    // static, the empty list outlives the reference taken to it below.
    static const std::vector<Server::HordeRankingItem> none;
    const auto& list = settlement->PrevRankList ? *settlement->PrevRankList : none;
    const auto& podium = view.TopRankerRows();
    for (std::size_t i = 0; i < podium.size(); ++i)
    {
        if (!podium[i])
            continue;
        SetPartActive(podium[i]->OwnerHandle(), true);
        // Places count from 1. With two entries and three podium rows, i = 2 lies past the list,
        // so the third row is bound as the empty place 3.
        const auto place = static_cast<std::int32_t>(i + 1);
        if (i >= list.size())
        {
            podium[i]->BindEmpty(place);
            continue;
        }
        const auto& entry = list[i];
        // An entry with a rank below 1 takes the place of its position: rank 0 at i = 1 shows as
        // 2. The tier is the settlement's own, the same for each row.
        podium[i]->Bind(RankingRowData{
            .Rank = entry.Rank < 1 ? place : entry.Rank,
            .NickName = entry.NickName,
            .ScoreText = Rules::ScoreText(entry.PrevSeasonScore),
            .Columns = {},
            .ProfileIconAddress = _profileLookup.ResolveIcon(entry.ProfileIcon),
            .ProfileFrameAddress = _profileLookup.ResolveFrame(entry.ProfileBorder),
            .IsMine = false,
            .Tier = tier,
            .BodySkinId = entry.EquipBody,
            .WeaponSkinId = entry.EquipWeapon,
        });
    }

    if (const auto& icons = view.RewardIcons())
    {
        // The first config row matching both tier and grade gives the rewards. With no configs or
        // no match the list stays empty and is still passed on, so the row does not keep icons
        // from an earlier opening.
        std::vector<RewardItem> rewards;
        if (_configsProvider)
            for (const auto& row : Modes::HordeRows<HordeTierRewardConfig>(*_configsProvider))
                if (row.Tier == tier && row.Grade == settlement->Grade)
                {
                    rewards = Rules::MergedGradeRewards(row);
                    break;
                }
        icons->SetRewards(rewards);
    }
}

void HordeSettlementPopupPresenter::OnClaimClicked()
{
    if (_isClaiming || !_seasonService)
        return;
    ClaimAsync();
}

Engine::Task<> HordeSettlementPopupPresenter::ClaimAsync()
{
    // Set before the co_await, so a tap that comes while the answer is pending finds the flag and
    // returns.
    _isClaiming = true;
    View().SetClaimInteractable(false);
    Modes::HordeSettlementClaimResult result;
    // The claim runs to its end when the popup goes meanwhile: its token would drop an answer whose
    // settlement the server has already marked claimed, and the rewards with it.
    const Engine::CancellationToken destroyed = DestroyToken();
    try
    {
        result = co_await _seasonService->ClaimSettlementAsync({});
    }
    catch (...)
    {
        co_return;
    }
    // The popup may have closed or been destroyed during the wait. The token is a local of the
    // coroutine and is tested first, so IsOpen() is not called on a destroyed presenter.
    if (destroyed.IsCancellationRequested() || !IsOpen())
        co_return;
    // A claim the server did not grant leaves the popup open and frees the button for another try.
    if (!result.Success)
    {
        _isClaiming = false;
        View().SetClaimInteractable(true);
        co_return;
    }
    std::optional<std::vector<RewardItem>> rewards(result.GrantedItems);
    // Box results go in before the emptiness test below, so that they count towards it.
    RandomBoxRewardItemBuilder::Append(rewards, result.BoxResults);
    if (rewards && !rewards->empty())
        if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        {
            RewardPopupData data;
            data.Rewards = *rewards;
            data.TitleKey = std::string(LocalizationKeys::HordeSettlementRewardTitle);
            // The reward popup is not tied to this popup's DestroyToken, since this one closes
            // just below.
            ui->OpenUiAsync<RewardPopupPresenter>(std::move(data));
        }
    _isClaiming = false;
    Close(false);
}

void HordeSettlementPopupPresenter::OnRankingClicked()
{
    // Opens the board of the previous season, the one this settlement is about, and passes this
    // popup's token along with the request.
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<HordeRankingPopupPresenter>(HordeRankingPopupData{.UsePreviousSeason = true}, DestroyToken());
}

void HordeSettlementPopupPresenter::OnCloseClicked()
{
    // While a claim is pending the button does nothing, which keeps the popup there to receive the
    // answer.
    if (!_isClaiming)
        Close(false);
}

std::string HordeSettlementPopupPresenter::Text(std::string_view key) const
{
    // Without a localization service the text is empty, so callers need no test of their own.
    return _localization ? _localization->Get(key) : std::string();
}

} // namespace Quellmark::Ui
