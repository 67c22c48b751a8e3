#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/modes/horde/HordeRecordStore.h"
#include "game/modes/horde/IHordeSeasonService.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {
class ArkWalletModel;
class WalletModel;
struct HordePendingSeasonClaim;
struct HordeProgressData;
} // namespace Quellmark

namespace Quellmark::Modes {

class IHordeServerGateway;

struct HordeSeasonServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    const Tavrik::Services::ITimeService* TimeService = nullptr;
    IHordeServerGateway* ServerGateway = nullptr;
    Tavrik::Services::Commands::ICommandService<WalletModel>* WalletCommandService = nullptr;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>* ArkWalletCommandService = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    // Optional: without it a claim goes out without its pending record being stored first.
    Server::IServerSaveSyncService* SaveSync = nullptr;
    // Without it a claim's rewards and the drop of its pending record are written one by one.
    IDataPersistGate* PersistGate = nullptr;
};

// Enters the week's season through the server and keeps its answer, keeps the played mark that opens
// the week's ranking, fetches the ranking and claims the last week's settlement with its tier rewards.
// Weeks start at 00:00 UTC on the settings' reset day and are named by that date. A claim names its week
// and is kept as pending in the stored record before it goes out; its rewards drop it in the same write,
// and an entry first finishes a claim that a game cut off left pending. Each claim carries an id of its
// own, kept with it, and only the server's word that the week has no settlement drops it unpaid.
class HordeSeasonService final : public IHordeSeasonService, public std::enable_shared_from_this<HordeSeasonService>
{
public:
    static constexpr std::int32_t ServerCodeContentEnded = 6000;
    static constexpr std::int32_t ServerCodeSettlementInProgress = 6001;
    // The claim's one answer that took nothing: the account has no settlement of the week named.
    static constexpr std::int32_t ServerCodeNoSettlement = 404;
    static constexpr float ToastDuration = HordeRecordStore::ToastDuration;

    explicit HordeSeasonService(const HordeSeasonServiceDependencies& dependencies);

    const std::optional<Server::InfinityRankingEnterResponse>& LastEnterResponse() const override
    {
        return _lastEnterResponse;
    }
    std::optional<Server::HordeTierInfo> CurrentTierInfo() const override;
    bool HasPendingSettlement() const override;
    std::optional<Server::HordePrevTierInfo> PendingSettlement() const override;
    bool CanOpenRanking() const override;
    Engine::Task<HordeSeasonEnterResult> EnterAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<HordeSettlementClaimResult> ClaimSettlementAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<> FinishPendingClaimAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<std::optional<Server::InfinityRankingGetRankResponse>>
    GetRankAsync(Engine::CancellationToken cancellation) override;
    std::int32_t GetSecondsUntilSeasonReset() const override;
    void MarkPlayedThisWeek() override;

    // Whether a settlement is one the player took part in.
    static bool IsDisplayable(const Server::HordePrevTierInfo& settlement);
    // The "yyyy-MM-dd" of the week's first day that holds the instant.
    std::string GetCurrentWeekStartUtcDate() const;

    // The save sync through which its claims reach the server before they are sent; none only where
    // it was made without one.
    Server::IServerSaveSyncService* SaveSync() const { return _sync; }

private:
    std::int32_t ResetDayOfWeek() const;
    void EnsureWeeklyStateFresh();
    void GrantTierRewards(std::int32_t tier, std::int32_t grade, HordeSettlementClaimResult& result);
    // Grants the claimed week's rewards, raises the best tier and drops the pending claim, in one write.
    void PayClaim(const HordePendingSeasonClaim& claim, HordeSettlementClaimResult& result);
    void DropPendingClaim();
    void SetSeasonRewardDot(bool on);

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    HordeRecordStore _records;
    const Tavrik::Services::ITimeService& _time;
    IHordeServerGateway& _gateway;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>& _arkWalletCommands;
    Contracts::IRedDotService& _redDots;
    Server::IServerSaveSyncService* _sync;
    IDataPersistGate* _persistGate;
    std::optional<Server::InfinityRankingEnterResponse> _lastEnterResponse;
    // A claim, or a pending one sent again, is under way: one claim of a week is sent at a time, so that
    // the server's answer to its repeat does not pay it twice.
    bool _claiming = false;
};

} // namespace Quellmark::Modes
