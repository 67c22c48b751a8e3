#include "game/modes/horde/HordeSeasonService.h"

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IDataService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/HordeProgressData.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"
#include "game/modes/horde/HordeConfigRows.h"
#include "game/modes/horde/HordeRewardMerge.h"
#include "game/modes/horde/HordeSettings.h"
#include "game/modes/horde/IHordeServerGateway.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/PendingOperation.h"

#include <memory>

namespace Quellmark::Modes {
namespace {

std::int32_t DayNumber(Engine::DayOfWeek day)
{
    return static_cast<std::int32_t>(day);
}

// The claim's mark, cleared however the claim ends.
using ClaimUnderWay = std::unique_ptr<bool, void (*)(bool*)>;

ClaimUnderWay MarkClaimUnderWay(bool& claiming)
{
    claiming = true;
    return ClaimUnderWay(&claiming, [](bool* mark) { *mark = false; });
}

// The server took nothing only when it says that the account has no settlement of the week; any other
// failure, a refusal of another code included, may have followed a claim that it took.
bool ClaimNotTaken(const Server::UntypedServerResponse& answer)
{
    return answer.ErrorKind == Server::ServerErrorKind::Server &&
           answer.Code == HordeSeasonService::ServerCodeNoSettlement;
}

} // namespace

HordeSeasonService::HordeSeasonService(const HordeSeasonServiceDependencies& d)
    : _configs(RequiredArgument(d.ConfigsProvider, "configsProvider"))
    , _records(d.DataService, d.ToastService, d.LocalizationService)
    , _time(RequiredArgument(d.TimeService, "timeService"))
    , _gateway(RequiredArgument(d.ServerGateway, "serverGateway"))
    , _walletCommands(RequiredArgument(d.WalletCommandService, "walletCommandService"))
    , _arkWalletCommands(RequiredArgument(d.ArkWalletCommandService, "arkWalletCommandService"))
    , _redDots(RequiredArgument(d.RedDotService, "redDotService"))
    , _sync(d.SaveSync)
    , _persistGate(d.PersistGate)
{}

std::int32_t HordeSeasonService::ResetDayOfWeek() const
{
    return ReadHordeSettings(_configs).SeasonResetDayOfWeek;
}

std::string HordeSeasonService::GetCurrentWeekStartUtcDate() const
{
    const auto today = _time.DateTimeUtcNow().Date();
    const auto back = ((DayNumber(today.DayOfWeek()) - ResetDayOfWeek()) % 7 + 7) % 7;
    return today.AddDays(-back).ToString("yyyy-MM-dd");
}

std::int32_t HordeSeasonService::GetSecondsUntilSeasonReset() const
{
    const auto now = _time.DateTimeUtcNow();
    const auto today = now.Date();
    const auto ahead = ((ResetDayOfWeek() - DayNumber(today.DayOfWeek())) % 7 + 7) % 7;
    auto next = today.AddDays(ahead);
    if (next <= now)
        next = next.AddDays(7);
    return static_cast<std::int32_t>((next - now).Ticks() / Engine::TimeSpan::TicksPerSecond);
}

void HordeSeasonService::MarkPlayedThisWeek()
{
    auto& weekly = _records.Progress().WeeklyPlayed;
    weekly.HasPlayedThisWeek = true;
    weekly.WeekStartUtcDate = GetCurrentWeekStartUtcDate();
    _records.Save();
}

void HordeSeasonService::EnsureWeeklyStateFresh()
{
    auto& weekly = _records.Progress().WeeklyPlayed;
    const auto week = GetCurrentWeekStartUtcDate();
    if (weekly.WeekStartUtcDate == week)
        return;
    weekly.HasPlayedThisWeek = false;
    weekly.WeekStartUtcDate = week;
    _records.Save();
}

bool HordeSeasonService::CanOpenRanking() const
{
    // Compared with the week of now, so the ranking closes at the reset even before the next entry.
    const auto& weekly = _records.Progress().WeeklyPlayed;
    return weekly.HasPlayedThisWeek && weekly.WeekStartUtcDate == GetCurrentWeekStartUtcDate();
}

std::optional<Server::HordeTierInfo> HordeSeasonService::CurrentTierInfo() const
{
    return _lastEnterResponse ? _lastEnterResponse->TierInfo : std::nullopt;
}

std::optional<Server::HordePrevTierInfo> HordeSeasonService::PendingSettlement() const
{
    return _lastEnterResponse ? _lastEnterResponse->PrevSeasonSettlement : std::nullopt;
}

bool HordeSeasonService::IsDisplayable(const Server::HordePrevTierInfo& settlement)
{
    return settlement.PrevMyRank >= 1 || settlement.MyInfo.has_value();
}

bool HordeSeasonService::HasPendingSettlement() const
{
    const auto pending = PendingSettlement();
    return pending && IsDisplayable(*pending);
}

Engine::Task<HordeSeasonEnterResult> HordeSeasonService::EnterAsync(Engine::CancellationToken cancellation)
{
    co_await FinishPendingClaimAsync(cancellation);
    auto answer = co_await _gateway.EnterAsync(false, std::move(cancellation));
    if (answer.IsSuccess() && answer.Data)
    {
        _lastEnterResponse = answer.Data;
        EnsureWeeklyStateFresh();
        const bool pending = HasPendingSettlement();
        SetSeasonRewardDot(pending);
        co_return HordeSeasonEnterResult{.IsSuccess = true,
                                         .Error = HordeSeasonEnterError::None,
                                         .ServerCode = 0,
                                         .HasPendingSettlement = pending,
                                         .Response = answer.Data};
    }
    if (answer.Code == ServerCodeSettlementInProgress)
    {
        _records.Toast(LocalizationKeys::HordeToastSettlementInProgress);
        co_return HordeSeasonEnterResult::Failure(HordeSeasonEnterError::SettlementInProgress, answer.Code);
    }
    if (answer.Code == ServerCodeContentEnded)
    {
        _records.Toast(LocalizationKeys::HordeToastContentEnded);
        co_return HordeSeasonEnterResult::Failure(HordeSeasonEnterError::ContentEnded, answer.Code);
    }
    _records.Toast(LocalizationKeys::HordeToastEnterFailed);
    co_return HordeSeasonEnterResult::Failure(HordeSeasonEnterError::Failed, answer.Code);
}

Engine::Task<HordeSettlementClaimResult>
HordeSeasonService::ClaimSettlementAsync(Engine::CancellationToken cancellation)
{
    const auto pending = PendingSettlement();
    if (!pending || _claiming)
    {
        _records.Toast(LocalizationKeys::HordeToastSeasonClaimFailed);
        co_return HordeSettlementClaimResult::Failure();
    }
    HordePendingSeasonClaim claim{.SeasonStartTime = _lastEnterResponse->PrevSeasonStartTime,
                                  .Tier = pending->Tier,
                                  .Grade = pending->Grade,
                                  .OpId = Server::PendingOperation::NewId()};
    // The same week asked again, after a failure that kept it, is that claim under its own id.
    if (const auto& kept = _records.Progress().PendingSeasonClaim;
        !claim.SeasonStartTime.empty() && kept.SeasonStartTime == claim.SeasonStartTime && !kept.OpId.empty())
        claim.OpId = kept.OpId;
    const ClaimUnderWay underWay = MarkClaimUnderWay(_claiming);
    // The claim reaches the server's copy of the record before it goes out, so that a game cut off after
    // the server took it finds it at the next entry; a claim that cannot be kept is not sent.
    if (!claim.SeasonStartTime.empty())
    {
        _records.Progress().PendingSeasonClaim = claim;
        _records.Save();
        bool stored = false;
        bool cancelled = false;
        try
        {
            stored = co_await Server::PendingOperation::StoreFirstAsync(
                _sync, Tavrik::Services::TypeKey::Of<HordeProgressData>(), cancellation);
        }
        catch (const Engine::CancelledError&)
        {
            cancelled = true;
        }
        if (!stored || cancelled)
        {
            DropPendingClaim();
            if (cancelled)
                throw Engine::CancelledError();
            _records.Toast(LocalizationKeys::HordeToastSeasonClaimFailed);
            co_return HordeSettlementClaimResult::Failure();
        }
    }
    // Once sent, the claim's answer is taken whatever becomes of the caller.
    auto answer = co_await _gateway.ClaimSeasonRewardAsync({claim.SeasonStartTime, claim.OpId}, {});
    if (!answer.IsSuccess())
    {
        // Only the server's word that the week has no settlement ends the claim; after any other failure it
        // stays pending for the next entry.
        if (ClaimNotTaken(answer))
            DropPendingClaim();
        _records.Toast(LocalizationKeys::HordeToastSeasonClaimFailed);
        co_return HordeSettlementClaimResult::Failure();
    }
    HordeSettlementClaimResult result;
    result.Success = true;
    PayClaim(claim, result);
    if (_lastEnterResponse)
        _lastEnterResponse->PrevSeasonSettlement.reset();
    SetSeasonRewardDot(false);
    // A settlement without a reward row still counts as claimed; the player is told that nothing came.
    if (result.GrantedItems.empty() && result.BoxResults.empty())
        _records.Toast(LocalizationKeys::HordeToastSeasonClaimFailed);
    co_return result;
}

// The same week claimed again is answered as claimed, whether or not the first claim reached the server.
Engine::Task<> HordeSeasonService::FinishPendingClaimAsync(Engine::CancellationToken cancellation)
{
    HordePendingSeasonClaim claim = _records.Progress().PendingSeasonClaim;
    if (claim.SeasonStartTime.empty() || _claiming)
        co_return;
    const ClaimUnderWay underWay = MarkClaimUnderWay(_claiming);
    if (claim.OpId.empty())
    {
        // A claim kept by an older game goes out under an id of its own from now on; its week keeps it once.
        claim.OpId = Server::PendingOperation::NewId();
        _records.Progress().PendingSeasonClaim.OpId = claim.OpId;
        _records.Save();
    }
    auto answer =
        co_await _gateway.ClaimSeasonRewardAsync({claim.SeasonStartTime, claim.OpId}, std::move(cancellation));
    if (answer.IsSuccess())
    {
        HordeSettlementClaimResult paid;
        PayClaim(claim, paid);
    }
    else if (ClaimNotTaken(answer))
        DropPendingClaim();
}

void HordeSeasonService::PayClaim(const HordePendingSeasonClaim& claim, HordeSettlementClaimResult& result)
{
    // The rewards and the drop of the pending record land together: a quit between them would lose the
    // rewards, or leave the record pending to be sent and paid again at the next start.
    const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    GrantTierRewards(claim.Tier, claim.Grade, result);
    auto& progress = _records.Progress();
    if (progress.HighestAchievedTier == HordeProgressData::NoTier || progress.HighestAchievedTier < claim.Tier)
        progress.HighestAchievedTier = claim.Tier;
    progress.PendingSeasonClaim = {};
    _records.Save();
}

void HordeSeasonService::DropPendingClaim()
{
    _records.Progress().PendingSeasonClaim = {};
    _records.Save();
}

void HordeSeasonService::GrantTierRewards(std::int32_t tier, std::int32_t grade, HordeSettlementClaimResult& result)
{
    std::optional<HordeTierRewardConfig> row;
    for (const auto& candidate : HordeRows<HordeTierRewardConfig>(_configs))
        if (static_cast<std::int32_t>(candidate.Tier) == tier && candidate.Grade == grade)
        {
            row = candidate;
            break;
        }
    if (!row)
        return;
    HordeRewardMerge merged;
    merged.Add(row->RewardType1, row->RewardAmount1, row->RandomBoxId1);
    merged.Add(row->RewardType2, row->RewardAmount2, row->RandomBoxId2);
    merged.Add(row->RewardType3, row->RewardAmount3, row->RandomBoxId3);
    merged.Grant(
        [this](StageRewardType type, std::int32_t amount) {
            return WalletRewardCommandDispatcher::TryGrant(_walletCommands, &_arkWalletCommands, type, amount);
        },
        result.GrantedItems, result.BoxResults);
}

Engine::Task<std::optional<Server::InfinityRankingGetRankResponse>>
HordeSeasonService::GetRankAsync(Engine::CancellationToken cancellation)
{
    if (!CanOpenRanking())
    {
        _records.Toast(LocalizationKeys::HordeToastRankingLocked);
        co_return std::nullopt;
    }
    auto answer = co_await _gateway.GetRankAsync(std::move(cancellation));
    if (!answer.IsSuccess() || !answer.Data)
    {
        _records.Toast(LocalizationKeys::HordeToastRankingFailed);
        co_return std::nullopt;
    }
    co_return answer.Data;
}

void HordeSeasonService::SetSeasonRewardDot(bool on)
{
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_Horde_SeasonReward), on ? 1 : 0);
}

} // namespace Quellmark::Modes
