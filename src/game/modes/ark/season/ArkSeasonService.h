#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/season/IArkSeasonService.h"

#include <memory>
#include <string>

namespace Quellmark {
class ArkWalletModel;
class IArkWalletModel;
namespace Contracts {
class IArkScheduleService;
} // namespace Contracts
namespace Data::Ark {
struct ArkPendingSeasonClaim;
}
namespace Server {
struct ArkEnterResponse;
} // namespace Server
} // namespace Quellmark

namespace Quellmark::Modes {

class IArkBanService;
class IArkServerGateway;

struct ArkSeasonServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    const Tavrik::Services::ITimeService* TimeService = nullptr;
    IArkServerGateway* ServerGateway = nullptr;
    Contracts::IArkScheduleService* ScheduleService = nullptr;
    IArkBanService* BanService = nullptr;
    IArkWalletModel* ArkWallet = nullptr;
    IRewardGranter* RewardGranter = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
    // Without it a claim's mark and its rewards are written one by one.
    IDataPersistGate* PersistGate = nullptr;
    // Without it a claim is kept on the device alone before it goes out.
    Server::IServerSaveSyncService* SaveSync = nullptr;
};

// Enters the weekly season through the server on every opening of the Ark lobby and keeps its answer.
// A season whose start is new against the saved one resets the season's progress at once, the deck,
// cards, modules, upgrades, shop counts, patrol and the four currencies, and keeps what the last season
// earned until the claim pays it: the ranking row of the final rank and the stage rows of the best
// stage, granted once, after the server has reset the last season's data.
class ArkSeasonService final : public IArkSeasonService, public std::enable_shared_from_this<ArkSeasonService>
{
public:
    explicit ArkSeasonService(const ArkSeasonServiceDependencies& dependencies);

    const Server::ArkEnterResponse* LastEnterResponse() const override { return _lastEnterResponse.get(); }
    bool HasPendingSeasonReward() const override;
    bool HasEnteredLobbyThisSeason() const override;
    std::int32_t PrevSeasonMaxClearedStage() const override;
    std::int32_t PrevSeasonRank() const override;
    std::optional<std::int32_t> DevPrevSeasonRankOverride() const override { return _devPrevSeasonRankOverride; }
    void SetDevPrevSeasonRankOverride(std::optional<std::int32_t> rank) override { _devPrevSeasonRankOverride = rank; }
    void RefreshRedDotGate() override;
    void MarkLobbyEntered() override;
    Engine::Task<ArkSeasonEnterResult> EnterSeasonAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<ArkSeasonClaimResult> ClaimPreviousSeasonRewardAsync(Engine::CancellationToken cancellation) override;
    std::optional<ArkRankingRewardConfig> TryGetPendingRankingReward() const override;
    std::vector<ArkStageRewardConfig> GetPendingStageRewards() const override;

    // Whether `incoming` names another season than `saved`: by instant when both read as dates.
    static bool IsNewSeason(std::string_view saved, std::string_view incoming);

    // The save sync through which its claims reach the server before they are sent; none only where
    // it was made without one.
    Server::IServerSaveSyncService* SaveSync() const { return _sync; }

private:
    struct ClaimInFlight
    {
        bool& Flag;
        ~ClaimInFlight() { Flag = false; }
    };

    void ResetSeasonProgress(Data::Ark::ArkProgressData& progress, const std::string& start);
    std::optional<ArkRankingRewardConfig> RankingRewardOf(std::int32_t rank, std::int32_t stage) const;
    std::vector<ArkStageRewardConfig> StageRewardsOf(std::int32_t stage) const;
    // Sends a waiting claim's reset again and pays it on success; false while the server cannot be reached.
    // Sends the claim's reset, naming its season and under its id; true once the server has taken it.
    Engine::Task<bool> ResendPendingClaimAsync(Data::Ark::ArkPendingSeasonClaim claim);
    // Pushes the kept claim to the server's copy of the save; false when it did not get there.
    Engine::Task<bool> PushPendingClaimAsync(Engine::CancellationToken cancellation);
    // Pays a waiting claim and drops it, with the marks of a paid season, in one write batch.
    ArkSeasonClaimResult PayPendingClaim(const Data::Ark::ArkPendingSeasonClaim& claim);
    // At an entry, finishes a claim whose answer was lost: sent again while the server still offers its
    // season, else paid as it stands, the server having taken it or moved on to a later season.
    Engine::Task<> FinishPendingClaimAsync();
    void GrantRewards(const std::optional<ArkRankingRewardConfig>& ranking,
                      const std::vector<ArkStageRewardConfig>& stages, ArkSeasonClaimResult& result);
    void GrantRankingFrame(const ArkRankingRewardConfig& ranking, const std::string& previousEnd,
                           ArkSeasonClaimResult& result);
    void StartPatrolClock(const Data::Ark::ArkProgressData& progress);
    void SetSeasonRewardDot(bool on);

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    ArkProgressStore _store;
    const Tavrik::Services::ITimeService& _time;
    IArkServerGateway& _gateway;
    Contracts::IArkScheduleService& _schedule;
    IArkBanService& _bans;
    IArkWalletModel& _wallet;
    IRewardGranter& _rewards;
    Contracts::IRedDotService& _redDots;
    Tavrik::Services::IMessageBrokerService& _broker;
    std::shared_ptr<Server::ArkEnterResponse> _lastEnterResponse;
    std::optional<std::int32_t> _devPrevSeasonRankOverride;
    // A claim awaits the server; cleared however the claim ends, also when its task is dropped.
    bool _isClaiming = false;
    IDataPersistGate* _persistGate;
    Server::IServerSaveSyncService* _sync;
};

} // namespace Quellmark::Modes
