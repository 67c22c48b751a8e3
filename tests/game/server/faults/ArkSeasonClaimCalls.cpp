/*
 * Claims the reward of a finished Ark season, in one form with a place on the season's board and
 * in one without. Arrange plays a whole season by hand: it enters on the Sunday, writes the
 * cleared stage into the record, reports a clear if ranked, then enters again a day later so that
 * the reward falls due. TapAsync claims it, while EnterAsync and Offered both go through the
 * season's entry. Start has to come before Arrange, which uses the season service and the gateway.
 */
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/ArkLobbyFakes.h"
#include "game/modes/ark/season/ArkBanService.h"
#include "game/modes/ark/season/ArkScheduleService.h"
#include "game/modes/ark/season/ArkSeasonService.h"
#include "game/modes/ark/server/ArkServerGateway.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/ArkRecords.h"
#include "game/server/wire/ServerEndpoints.h"

namespace Testing::Faults {
namespace {

constexpr std::int64_t Hour = 60LL * 60 * 1000;
// Each schedule plays a season of its own on the shared server, alone on its board.
constexpr std::int64_t Week = 7 * 24 * Hour;

// Last Ark season's claim, once the next season has begun: stage 40 cleared pays 2,000 gold, and a
// ranked season, first on its board, 125,000 gold and 1,350 gems besides. The claim resets the
// season's data on the server; the Ark lobby's entry finishes a claim that a cut-off game left pending.
class ArkSeasonClaimCall final : public FaultCall
{
public:
    explicit ArkSeasonClaimCall(bool ranked)
        : _ranked(ranked)
    {}

    std::vector<std::string> Endpoints() const override
    {
        return {std::string(Quellmark::Server::ServerEndpoints::ArkResetLastSeasonData)};
    }
    RefusalCodes Codes() const override { return {}; }
    // The ranked gold is the sum of both rewards, 125,000 for the rank and 2,000 for the stage, so
    // a change to either row in Prepare must be made here as well.
    Payment Pays() const override { return _ranked ? Payment{.Gold = 127000, .Gems = 1350} : Payment{.Gold = 2000}; }

    void Prepare(FaultWorld& world) override
    {
        using Quellmark::StageRewardType;
        // One band for ranks 1 to 3 is enough, as the player is alone on the board and comes
        // first.
        PutArkRows(world.Configs(),
                   std::vector<Quellmark::ArkRankingRewardConfig>{{.Id = 1,
                                                                   .StartRanking = 1,
                                                                   .EndRanking = 3,
                                                                   .RewardType1 = StageRewardType::Gold,
                                                                   .RewardType2 = StageRewardType::Gem,
                                                                   .RewardAmount1 = 125000,
                                                                   .RewardAmount2 = 1350}});
        // Stage 10 is the only step, so the 40 stages cleared in Arrange pass it and pay its 2,000
        // gold once.
        PutArkRows(world.Configs(),
                   std::vector<Quellmark::ArkStageRewardConfig>{
                       {.Id = 1, .RequiredStage = 10, .RewardType = StageRewardType::Gold, .RewardAmount = 2000}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _game = &game;
        _gateway = std::make_unique<Quellmark::Modes::ArkServerGateway>(&game.stack.Server());
        _schedule = std::make_unique<Quellmark::Modes::ArkScheduleService>(&game.stack.Time());
        _bans = std::make_unique<Quellmark::Modes::ArkBanService>(&world.Configs());
        // The node is registered on the game's red dots before the season service that receives
        // them is built.
        game.redDots.RegisterNode(std::string(Quellmark::Contracts::RedDotPaths::Lobby_Ark_SeasonReward));
        _season = std::make_shared<Quellmark::Modes::ArkSeasonService>(Quellmark::Modes::ArkSeasonServiceDependencies{
            .ConfigsProvider = &world.Configs(),
            .DataService = &game.stack.Data(),
            .TimeService = &game.stack.Time(),
            .ServerGateway = _gateway.get(),
            .ScheduleService = _schedule.get(),
            .BanService = _bans.get(),
            .ArkWallet = &game.arkWallet,
            .RewardGranter = &game.granter,
            .RedDotService = &game.redDots,
            .ToastService = &game.toasts,
            .LocalizationService = &game.localization,
            .MessageBroker = &game.log,
            .PersistGate = &game.stack.Batching(),
            .SaveSync = &game.stack.Sync(),
        });
    }

    void Stop() override
    {
        // The season service holds plain pointers to the other three, so it is released before
        // them.
        _season.reset();
        _bans.reset();
        _schedule.reset();
        _gateway.reset();
    }

    // The season played on its Sunday, its clear on the board when ranked, and the next one entered on
    // Monday with last season's reward due.
    void Arrange(FaultWorld& world) override
    {
        // Six days here and one more below make exactly one week, so the clock ends on the weekday
        // it began on, and the season entered first is over by then.
        world.ServerClock().Advance(Week - 24 * Hour);
        if (!world.Run(_season->EnterSeasonAsync({})).IsSuccess)
            ADD_FAILURE() << "the season's entry";
        auto& record = Record();
        // Written straight into the record instead of being played, and only after the entry,
        // which is what puts the player in this season.
        record.MaxClearedStage = 40;
        record.HighestClearedStage = 40;
        _game->stack.Data().SaveData<Quellmark::Data::Ark::ArkProgressData>();
        // Without a report the server has no clear to rank, and that alone makes the unranked
        // form.
        if (_ranked)
        {
            Quellmark::Server::ArkClearRequest clear;
            clear.StageId = 6040;
            clear.Atk = 1200;
            clear.CardCount = 3;
            // Sent through the gateway itself, so no progress service is needed to report the
            // clear.
            if (!world.Run(_gateway->ClearAsync(clear, {})).IsSuccess())
                ADD_FAILURE() << "the clear's report";
        }
        world.ServerClock().Advance(24 * Hour);
        const auto entered = world.Run(_season->EnterSeasonAsync({}));
        // Guards the setup: a reward must be due, with rank 1 in the ranked form and 0 in the
        // other. Otherwise a later finding could come from the arrangement and not from the claim.
        if (!entered.HasPendingReward || entered.PreviousSeasonRank != (_ranked ? 1 : 0))
            ADD_FAILURE() << "last season's reward is not due as arranged";
    }

    Engine::Task<bool> TapAsync() override { return Claim(_season); }
    Engine::Task<> EnterAsync() override { return Enter(_season); }
    // Asking is not a mere look: it enters the season again, and an entry can also finish a claim
    // that was left pending.
    bool Offered(FaultWorld& world) override { return world.Run(_season->EnterSeasonAsync({})).HasPendingReward; }
    bool Kept(FaultWorld&) override { return Record().PendingSeasonClaim.Waits(); }

    void Check(FaultWorld&, int, std::vector<std::string>& findings) override
    {
        // Once all is settled no claim may still wait in the record. The count is not used here,
        // since this holds with or without a claim; the sums expected are those stated in Pays.
        if (Record().PendingSeasonClaim.Waits())
            findings.push_back("a season claim is still kept pending");
    }

private:
    Quellmark::Data::Ark::ArkProgressData& Record()
    {
        return *Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::Data::Ark::ArkProgressData>(
            _game->stack.Data());
    }

    // The coroutine holds its own share of the season service, so the service stays alive while
    // the claim waits for its answer, even if Stop has dropped the member.
    static Engine::Task<bool> Claim(std::shared_ptr<Quellmark::Modes::ArkSeasonService> season)
    {
        co_return (co_await season->ClaimPreviousSeasonRewardAsync({})).Success;
    }

    static Engine::Task<> Enter(std::shared_ptr<Quellmark::Modes::ArkSeasonService> season)
    {
        co_await season->EnterSeasonAsync({});
    }

    // Set once by the constructor; it decides the payment, the clear's report and the rank
    // expected, which have to agree with each other.
    bool _ranked;
    FaultGame* _game = nullptr;
    std::unique_ptr<Quellmark::Modes::ArkServerGateway> _gateway;
    std::unique_ptr<Quellmark::Modes::ArkScheduleService> _schedule;
    std::unique_ptr<Quellmark::Modes::ArkBanService> _bans;
    std::shared_ptr<Quellmark::Modes::ArkSeasonService> _season;
};

// Two names for one class, so the ranked and the unranked claim are registered as separate calls.
[[maybe_unused]] const bool Ranked =
    FaultCalls::Register("ark.claim.ranked", [] { return std::make_unique<ArkSeasonClaimCall>(true); });
[[maybe_unused]] const bool Unranked =
    FaultCalls::Register("ark.claim.unranked", [] { return std::make_unique<ArkSeasonClaimCall>(false); });

} // namespace
} // namespace Testing::Faults
