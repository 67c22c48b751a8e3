#include "game/modes/ark/season/ArkSeasonService.h"

#include "engine/core/Numbers.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/modes/IArkGachaService.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/records/ArkProgressData.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"
#include "game/modes/ark/patrol/IArkPatrolService.h"
#include "game/modes/ark/season/ArkScheduleService.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/modes/ark/server/IArkServerGateway.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/PendingOperation.h"

#include <array>
#include <tsl/ordered_map.h>

namespace Quellmark::Modes {
namespace {

using Tavrik::Services::MainInstaller;

template <typename T>
T* Bound()
{
    auto found = MainInstaller::TryResolve<T>();
    return found ? found->get() : nullptr;
}

// The kinds that the reward granter pays: the wallets' currencies, the Ark currencies, experience,
// stamina and the mode tickets.
bool IsGrantable(StageRewardType type)
{
    switch (type)
    {
    case StageRewardType::Experience:
    case StageRewardType::Gold:
    case StageRewardType::Gem:
    case StageRewardType::UnidentifiedSkill:
    case StageRewardType::ReinforcementStone:
    case StageRewardType::RelicKey:
    case StageRewardType::Stamina:
    case StageRewardType::ResearchReset:
    case StageRewardType::ResonanceStone:
    case StageRewardType::SkinRankUpStone:
    case StageRewardType::SkinPassToken:
    case StageRewardType::ArkGold:
    case StageRewardType::ArkGem:
    case StageRewardType::ArkRareKey:
    case StageRewardType::ArkEpicKey:
    case StageRewardType::ArkCore:
    case StageRewardType::SkinRankUpStoneWeapon:
    case StageRewardType::HordeTicket:
    case StageRewardType::TraitReroll:
    case StageRewardType::TraitRerollPremium:
    case StageRewardType::LuckyMinionTicket: return true;
    default: return false;
    }
}

struct RewardSlot
{
    StageRewardType Type;
    std::int32_t Amount;
    std::int32_t RandomBoxId;
};

std::array<RewardSlot, 4> SlotsOf(const ArkRankingRewardConfig& row)
{
    return {{
        {row.RewardType1, row.RewardAmount1, row.RandomBoxId1},
        {row.RewardType2, row.RewardAmount2, row.RandomBoxId2},
        {row.RewardType3, row.RewardAmount3, row.RandomBoxId3},
        {row.RewardType4, row.RewardAmount4, row.RandomBoxId4},
    }};
}

} // namespace

ArkSeasonService::ArkSeasonService(const ArkSeasonServiceDependencies& d)
    : _configs(ArkRequired(d.ConfigsProvider, "configsProvider"))
    , _store(d.DataService, &ArkRequired(d.ToastService, "toastService"),
             &ArkRequired(d.LocalizationService, "localizationService"))
    , _time(ArkRequired(d.TimeService, "timeService"))
    , _gateway(ArkRequired(d.ServerGateway, "serverGateway"))
    , _schedule(ArkRequired(d.ScheduleService, "scheduleService"))
    , _bans(ArkRequired(d.BanService, "banService"))
    , _wallet(ArkRequired(d.ArkWallet, "arkWallet"))
    , _rewards(ArkRequired(d.RewardGranter, "rewardGranter"))
    , _redDots(ArkRequired(d.RedDotService, "redDotService"))
    , _broker(ArkRequired(d.MessageBroker, "messageBroker"))
    , _persistGate(d.PersistGate)
    , _sync(d.SaveSync)
{
    SetSeasonRewardDot(HasPendingSeasonReward());
    RefreshRedDotGate();
}

bool ArkSeasonService::IsNewSeason(std::string_view saved, std::string_view incoming)
{
    if (incoming.empty())
        return false;
    if (saved.empty())
        return true;
    const auto savedStart = ArkScheduleService::ParseIsoUtc(saved);
    const auto incomingStart = ArkScheduleService::ParseIsoUtc(incoming);
    if (savedStart && incomingStart)
        return *savedStart != *incomingStart;
    return saved != incoming;
}

bool ArkSeasonService::HasPendingSeasonReward() const
{
    const auto& progress = _store.Progress();
    if (progress.HasPendingSeasonReward)
        return true;
    // Lights the reward dot between the season's end and the entry that moves its stage aside.
    if (progress.MaxClearedStage <= 0)
        return false;
    const auto start = ArkScheduleService::ParseIsoUtc(progress.LastSeasonStartDate);
    if (!start || !_schedule.HasSeasonEnded(*start))
        return false;
    for (const auto& row : ArkRows<ArkStageRewardConfig>(_configs))
        if (row.RequiredStage <= progress.MaxClearedStage)
            return true;
    return false;
}

bool ArkSeasonService::HasEnteredLobbyThisSeason() const
{
    return _store.Progress().HasEnteredLobbyThisSeason;
}

std::int32_t ArkSeasonService::PrevSeasonMaxClearedStage() const
{
    return _store.Progress().PrevSeasonMaxClearedStage;
}

std::int32_t ArkSeasonService::PrevSeasonRank() const
{
    if (!_lastEnterResponse || !_lastEnterResponse->PrevRankingInfo || !_lastEnterResponse->PrevRankingInfo->MyRankInfo)
        return 0;
    return _lastEnterResponse->PrevRankingInfo->MyRankInfo->Rank;
}

void ArkSeasonService::RefreshRedDotGate()
{
    const bool open = _schedule.HasSchedule() ? _schedule.IsActive() : _schedule.IsWithinWeeklyWindow();
    for (auto path : Contracts::RedDotPaths::ArkEntryGatedNodes)
        _redDots.SetNodeMuted(std::string(path), !open);
}

void ArkSeasonService::MarkLobbyEntered()
{
    auto& progress = _store.Progress();
    if (progress.HasEnteredLobbyThisSeason)
        return;
    progress.HasEnteredLobbyThisSeason = true;
    _store.Save();
}

void ArkSeasonService::SetSeasonRewardDot(bool on)
{
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Ark_SeasonReward), on ? 1 : 0);
}

Engine::Task<ArkSeasonEnterResult> ArkSeasonService::EnterSeasonAsync(Engine::CancellationToken cancellation)
{
    auto answer = co_await _gateway.EnterAsync(std::move(cancellation));
    if (!answer.IsSuccess() || !answer.Data || !answer.Data->SeasonData)
    {
        _schedule.ClearSchedule();
        _bans.Clear();
        _store.Toast(LocalizationKeys::ToastArkEnterFailed);
        co_return ArkSeasonEnterResult::Failure();
    }
    _lastEnterResponse = std::make_shared<Server::ArkEnterResponse>(std::move(*answer.Data));
    // Held here: an entry that overlaps this one's wait below replaces the kept answer.
    const auto entered = _lastEnterResponse;
    const auto& season = *entered->SeasonData;
    _schedule.SetSchedule(&season);
    _bans.SetBans(season);
    co_await FinishPendingClaimAsync();

    auto& progress = _store.Progress();
    const auto& incoming = season.RankingStartDate;
    const bool isNewSeason = IsNewSeason(progress.LastSeasonStartDate, incoming);
    if (isNewSeason)
    {
        // A reward still waiting from an earlier season keeps its stage while this one cleared none.
        if (!(progress.HasPendingSeasonReward && progress.MaxClearedStage == 0))
            progress.PrevSeasonMaxClearedStage = progress.MaxClearedStage;
        ResetSeasonProgress(progress, incoming);
    }
    else if (progress.LastSeasonStartDate != incoming)
        progress.LastSeasonStartDate = incoming;

    if (progress.MaxClearedStage < progress.HighestClearedStage &&
        progress.PrevSeasonHighestClearedStage < progress.HighestClearedStage)
        progress.PrevSeasonHighestClearedStage = progress.HighestClearedStage;

    bool shouldResetPass = isNewSeason;
    if (!isNewSeason)
        shouldResetPass =
            progress.PassResetSeasonId.empty()
                ? progress.PrevSeasonMaxClearedStage >= 1 || progress.MaxClearedStage < progress.HighestClearedStage
                : IsNewSeason(progress.PassResetSeasonId, incoming);
    if (shouldResetPass)
    {
        progress.PassResetSeasonId = incoming;
        progress.PaidPassUnlockUtcBinary = 0;
    }

    progress.HasPendingSeasonReward = TryGetPendingRankingReward().has_value() || progress.PendingSeasonClaim.Waits();
    if (!progress.HasPendingSeasonReward && progress.PrevSeasonMaxClearedStage >= 1)
        progress.HasPendingSeasonReward = !GetPendingStageRewards().empty();
    _store.Save();

    StartPatrolClock(progress);
    SetSeasonRewardDot(HasPendingSeasonReward());
    RefreshRedDotGate();
    _broker.Publish(ArkSeasonStateChangedMessage{.ShouldResetPass = shouldResetPass});

    ArkSeasonEnterResult result;
    result.IsSuccess = true;
    result.IsNewSeason = isNewSeason;
    result.IsScheduleActive = _schedule.IsActive();
    result.HasPendingReward = HasPendingSeasonReward();
    result.PreviousSeasonRank = PrevSeasonRank();
    result.PreviousSeasonMaxStage = _store.Progress().PrevSeasonMaxClearedStage;
    result.Response = _lastEnterResponse;
    co_return result;
}

void ArkSeasonService::StartPatrolClock(const Data::Ark::ArkProgressData& progress)
{
    if (progress.IsPatrolInitialized)
        return;
    const auto start = ArkScheduleService::ParseIsoUtc(progress.LastSeasonStartDate);
    if (!start)
        return;
    if (auto* patrol = Bound<IArkPatrolService>())
        patrol->InitializeForSeason(*start);
}

void ArkSeasonService::ResetSeasonProgress(Data::Ark::ArkProgressData& progress, const std::string& start)
{
    progress.LastSeasonStartDate = start;
    progress.MaxClearedStage = 0;
    progress.HasEnteredLobbyThisSeason = false;
    progress.AtkLevel = 0;
    progress.AtkPremiumLevel = 0;
    progress.HpLevel = 0;
    progress.HpPremiumLevel = 0;
    progress.UnlockedUnitSlots.clear();
    progress.EquippedUnits.clear();
    progress.UnitRanks.clear();
    progress.OwnedCards.clear();
    progress.UnitConfigurations.clear();
    progress.OwnedModules.clear();
    progress.ActiveModules.clear();
    progress.ShopPurchases.clear();
    progress.EventShopDailyPurchases.clear();
    progress.EventShopSeasonPurchases.clear();
    progress.PendingGachaResults.clear();
    progress.NewCardUnitIds.clear();
    progress.NewModuleIds.clear();
    progress.LastPatrolCheckUtcBinary = 0;
    progress.IsPatrolInitialized = false;
    progress.FastPatrolCharges = 0;
    progress.LastFastPatrolChargeUtcBinary = 0;
    progress.NormalGachaRefreshCount = 0;
    progress.SpecialGachaRefreshCount = 0;
    progress.HasPendingGacha = false;
    progress.PendingGachaUtcBinary = 0;
    progress.PendingGachaId = 0;
    progress.PendingGachaReturnToLobby = false;
    progress.HasPurchasedSkipPackage = false;
    // A clear of the last season no longer counts: the server keeps no clear between seasons, and one sent
    // now would count for the new one.
    progress.PendingClear = {};
    for (auto type :
         {ArkCurrencyType::ArkGold, ArkCurrencyType::ArkGem, ArkCurrencyType::ArkRareKey, ArkCurrencyType::ArkEpicKey})
        _wallet.Field(type).SetValue(0);
    _wallet.Save();
}

std::optional<ArkRankingRewardConfig> ArkSeasonService::TryGetPendingRankingReward() const
{
    return RankingRewardOf(PrevSeasonRank(), PrevSeasonMaxClearedStage());
}

std::optional<ArkRankingRewardConfig> ArkSeasonService::RankingRewardOf(std::int32_t rank, std::int32_t stage) const
{
    if (rank < 1)
        return std::nullopt;
    for (const auto& row : ArkRows<ArkRankingRewardConfig>(_configs))
    {
        if (rank < row.StartRanking || (row.EndRanking != 0 && row.EndRanking < rank))
            continue;
        if (stage >= row.MinClearStage)
            return row;
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<ArkStageRewardConfig> ArkSeasonService::GetPendingStageRewards() const
{
    return StageRewardsOf(PrevSeasonMaxClearedStage());
}

std::vector<ArkStageRewardConfig> ArkSeasonService::StageRewardsOf(std::int32_t stage) const
{
    std::vector<ArkStageRewardConfig> rows;
    if (stage <= 0)
        return rows;
    for (const auto& row : ArkRows<ArkStageRewardConfig>(_configs))
        if (row.RequiredStage <= stage)
            rows.push_back(row);
    return rows;
}

Engine::Task<ArkSeasonClaimResult>
ArkSeasonService::ClaimPreviousSeasonRewardAsync(Engine::CancellationToken cancellation)
{
    // One claim at a time: the server answers a repeat with success too, so a second claim while the
    // first waits (from a lobby opened again meanwhile) would pay the season twice.
    if (_isClaiming)
        co_return ArkSeasonClaimResult::Failure();
    // The caller's token only keeps a claim from going out; see the reset call below.
    cancellation.ThrowIfCancellationRequested();
    _isClaiming = true;
    const ClaimInFlight inFlight{_isClaiming};

    // What the claim pays is fixed and kept before the server is asked, whatever the answer changes
    // meanwhile: the server takes the reset even when its answer is lost, and no longer offers the
    // season's board after it.
    auto& progress = _store.Progress();
    auto claim = progress.PendingSeasonClaim;
    if (!claim.Waits())
    {
        if (_lastEnterResponse)
        {
            claim.SeasonStartTime = _lastEnterResponse->PrevSeasonStartTime;
            claim.SeasonEndTime = _lastEnterResponse->PrevSeasonEndTime;
        }
        claim.Stage = std::max(PrevSeasonMaxClearedStage(), 0);
        if (TryGetPendingRankingReward())
            claim.Rank = PrevSeasonRank();
        claim.ClaimedInSeason = progress.LastSeasonStartDate;
        claim.OpId = Server::PendingOperation::NewId();
        // The claim reaches the server's copy of the save before it goes out, so that a game cut off
        // after the server took it finds it at the next start; a claim that cannot be kept is not sent.
        if (claim.Waits())
        {
            progress.PendingSeasonClaim = claim;
            _store.Save();
            if (!co_await PushPendingClaimAsync(cancellation))
            {
                _store.Progress().PendingSeasonClaim = {};
                _store.Save();
                _store.Toast(LocalizationKeys::ToastArkSeasonClaimFailed);
                co_return ArkSeasonClaimResult::Failure();
            }
        }
    }

    // Once sent, the claim's answer is taken and paid whatever becomes of the caller: the server keeps a
    // reset it has taken, so a claim cut off by the lobby's closing would lose the season's rewards.
    if (!co_await ResendPendingClaimAsync(claim))
    {
        _store.Toast(LocalizationKeys::ToastArkSeasonClaimFailed);
        co_return ArkSeasonClaimResult::Failure();
    }
    co_return PayPendingClaim(claim);
}

Engine::Task<bool> ArkSeasonService::PushPendingClaimAsync(Engine::CancellationToken cancellation)
{
    try
    {
        co_return co_await Server::PendingOperation::StoreFirstAsync(
            _sync, Tavrik::Services::TypeKey::Of<Data::Ark::ArkProgressData>(), std::move(cancellation));
    }
    catch (const Engine::CancelledError&)
    {
        co_return false;
    }
}

Engine::Task<bool> ArkSeasonService::ResendPendingClaimAsync(Data::Ark::ArkPendingSeasonClaim claim)
{
    // The reset names the claimed season: a retry that goes out after the next season has ended must not
    // reset that one, whose board the server would offer next.
    auto answer = co_await _gateway.ResetLastSeasonDataAsync({claim.SeasonStartTime, claim.OpId}, {});
    co_return answer.IsSuccess();
}

Engine::Task<> ArkSeasonService::FinishPendingClaimAsync()
{
    auto claim = _store.Progress().PendingSeasonClaim;
    if (!claim.Waits() || _isClaiming)
        co_return;
    if (claim.OpId.empty())
    {
        // A claim kept by an older game goes out under an id of its own from now on.
        claim.OpId = Server::PendingOperation::NewId();
        _store.Progress().PendingSeasonClaim.OpId = claim.OpId;
        _store.Save();
    }
    const auto offered = _lastEnterResponse ? _lastEnterResponse->PrevSeasonStartTime : std::string();
    // A reset sent now would mark whatever season the server offers; only the claimed one may be marked.
    if (!claim.SeasonStartTime.empty() && !offered.empty() && !IsNewSeason(claim.SeasonStartTime, offered))
    {
        _isClaiming = true;
        const ClaimInFlight inFlight{_isClaiming};
        if (co_await ResendPendingClaimAsync(claim))
            PayPendingClaim(claim);
        co_return;
    }
    PayPendingClaim(claim);
}

ArkSeasonClaimResult ArkSeasonService::PayPendingClaim(const Data::Ark::ArkPendingSeasonClaim& claim)
{
    // The claim's mark, the drop of the kept claim and what it pays land together: a quit between them
    // would lose the reward or pay it again. No wait comes inside the batch.
    const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    auto& progress = _store.Progress();
    progress.PendingSeasonClaim = {};
    // This season's stage stays: it is the season reset's to clear, and a claim after the season's
    // end would otherwise lose what it earned. A later season moved in since the claim was sent keeps
    // its own stage and board for its own claim.
    const bool sameSeason = claim.ClaimedInSeason == progress.LastSeasonStartDate;
    const auto offered = _lastEnterResponse ? _lastEnterResponse->PrevSeasonStartTime : std::string();
    const bool sameBoard =
        claim.SeasonStartTime.empty() || offered.empty() || !IsNewSeason(claim.SeasonStartTime, offered);
    if (sameSeason)
        progress.PrevSeasonMaxClearedStage = 0;
    if (_lastEnterResponse && sameBoard)
    {
        _lastEnterResponse->PrevRankingInfo.reset();
        _lastEnterResponse->PrevSeasonStartTime.clear();
        _lastEnterResponse->PrevSeasonEndTime.clear();
    }
    progress.HasPendingSeasonReward =
        !sameSeason && (TryGetPendingRankingReward().has_value() || !GetPendingStageRewards().empty());
    _store.Save();
    SetSeasonRewardDot(progress.HasPendingSeasonReward);
    if (auto* gacha = Bound<Contracts::IArkGachaService>())
        gacha->RefreshRedDots();
    _broker.Publish(ArkSeasonStateChangedMessage{.ShouldResetPass = false});

    ArkSeasonClaimResult result;
    result.Success = true;
    const auto ranking = claim.Rank > 0 ? RankingRewardOf(claim.Rank, claim.Stage) : std::nullopt;
    GrantRewards(ranking, StageRewardsOf(claim.Stage), result);
    if (ranking)
        GrantRankingFrame(*ranking, claim.SeasonEndTime, result);
    return result;
}

void ArkSeasonService::GrantRewards(const std::optional<ArkRankingRewardConfig>& ranking,
                                    const std::vector<ArkStageRewardConfig>& stages, ArkSeasonClaimResult& result)
{
    RewardAmounts sums;
    tsl::ordered_map<std::int32_t, std::int32_t> boxes;
    auto add = [&](StageRewardType type, std::int32_t amount, std::int32_t boxId) {
        if (boxId >= 1)
            boxes[boxId] = Engine::SaturatingAdd(boxes[boxId], amount < 2 ? 1 : amount);
        else if (type != StageRewardType::None && amount > 0)
            sums[type] = Engine::SaturatingAdd(sums[type], amount);
    };
    if (ranking)
        for (const auto& slot : SlotsOf(*ranking))
            add(slot.Type, slot.Amount, slot.RandomBoxId);
    for (const auto& row : stages)
        add(row.RewardType, row.RewardAmount, row.RandomBoxId);

    // Every kind the granter pays goes through it, experience, stamina and the tickets as well.
    RewardAmounts granted;
    for (const auto& [type, amount] : sums)
        if (IsGrantable(type))
        {
            granted[type] = amount;
            result.GrantedRewards.push_back({type, amount});
        }
    _rewards.GrantAll(granted);
    for (const auto& [boxId, count] : boxes)
    {
        std::vector<RandomBoxOpenResult> draws;
        if (!WalletRewardCommandDispatcher::TryGrantRandomBox(boxId, count, draws))
            continue;
        result.GrantedBoxes.push_back({boxId, count});
        for (auto& draw : draws)
            result.BoxResults.push_back(std::move(draw));
    }
}

void ArkSeasonService::GrantRankingFrame(const ArkRankingRewardConfig& ranking, const std::string& previousEnd,
                                         ArkSeasonClaimResult& result)
{
    auto* cosmetics = Bound<Contracts::IProfileCosmeticService>();
    if (ranking.RewardFrameId <= 0 || !cosmetics)
        return;
    cosmetics->GrantOwnership(true, ranking.RewardFrameId);
    result.GrantedFrameId = ranking.RewardFrameId;
    if (ranking.RewardFrameDurationDays < 1)
    {
        result.FrameEffectExpiryUtc = Engine::DateTime::MaxValue();
        return;
    }
    const auto base = ArkScheduleService::ParseIsoUtc(previousEnd).value_or(_time.DateTimeUtcNow());
    const auto expiry = base.AddDays(ranking.RewardFrameDurationDays);
    if (cosmetics->GrantFrameEffect(ranking.RewardFrameId, expiry))
        result.FrameEffectExpiryUtc = expiry;
}

} // namespace Quellmark::Modes
