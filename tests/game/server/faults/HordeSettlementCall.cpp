/*
 * Plays the claim of a finished week's Horde settlement under faults. Arrange sends a score, moves
 * the server's clock on a week and enters the season, after which the settlement must be on offer;
 * the tap then claims it. A claim that was cut off stays in the progress record as a pending one,
 * which the lobby's entry finishes after a restart. Kept and Check both read that record, while
 * Offered asks the season service again.
 */
#include "game/data/configs/HordeConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/HordeProgressData.h"
#include "game/modes/horde/HordeFakes.h"
#include "game/modes/horde/HordeSeasonService.h"
#include "game/modes/horde/HordeServerGateway.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/HordeRecords.h"
#include "game/server/wire/ServerEndpoints.h"

namespace Testing::Faults {
namespace {

// In milliseconds: an hour is 3,600,000 and the week below 604,800,000, the unit in which the
// server's clock is advanced.
constexpr std::int64_t Hour = 60LL * 60 * 1000;
// The next week, whose first call settles the week of the score: each schedule plays a week of its own
// on the shared server, its score the week's only one.
constexpr std::int64_t Week = 7 * 24 * Hour;

// Last week's Horde settlement, the week's only score in Bronze grade 1: 100 gems and 8,000 gold. The
// lobby's entry finishes a claim that a cut-off game left pending; the Horde lobby's entry offers it.
class HordeSettlementCall final : public FaultCall
{
public:
    // Only the claim is listed, so the score that Arrange sends is not a request of the call under
    // test.
    std::vector<std::string> Endpoints() const override
    {
        return {std::string(Quellmark::Server::ServerEndpoints::InfinityRankingClaimSeasonReward)};
    }
    // A 404 counts as the server's word that it took nothing, so a claim refused with it must not
    // have been paid.
    RefusalCodes Codes() const override { return {.NotTaken = {404}}; }
    // These must match the two rewards of the row that Prepare puts in; change them together.
    Payment Pays() const override { return {.Gold = 8000, .Gems = 100}; }
    // A pending claim's tier of 10^12, beside the tier the player reached.
    std::optional<DamagedTable> Damaged() const override
    {
        // A tier of 10^12 is beyond a 32-bit integer, whose largest value is 2,147,483,647, while
        // the 3 beside it is an ordinary value. The last string has no space after its colon,
        // unlike the table above it, so it matches that member in compactly written JSON.
        return DamagedTable{
            "horde",
            R"({"highestAchievedTier": 3, "pendingSeasonClaim": {"seasonStartTime": "2026-12-18", "tier": 1000000000000, "grade": 1}})",
            R"("highestAchievedTier":3)"};
    }

    void Prepare(FaultWorld& world) override
    {
        using Quellmark::StageRewardType;
        // The only tier row, with a cutline and a least clear point of 0, so the week's single
        // score falls into it. The third reward is left empty and no random box is given, which
        // keeps the payment to a fixed 100 gems and 8,000 gold.
        PutRows(world.Configs(), std::vector<Quellmark::HordeTierRewardConfig>{{.Tier = Quellmark::HordeTier::Bronze,
                                                                                .Grade = 1,
                                                                                .RankingCutline = 0,
                                                                                .MinClearPoint = 0,
                                                                                .RewardType1 = StageRewardType::Gem,
                                                                                .RewardAmount1 = 100,
                                                                                .RewardType2 = StageRewardType::Gold,
                                                                                .RewardAmount2 = 8000,
                                                                                .RewardType3 = {},
                                                                                .RewardAmount3 = 0,
                                                                                .RandomBoxId1 = 0,
                                                                                .RandomBoxId2 = 0,
                                                                                .RandomBoxId3 = 0}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        // Kept and Check read the progress record through this pointer, so each start must set it
        // to its own game.
        _game = &game;
        _gateway = std::make_unique<Quellmark::Modes::HordeServerGateway>(&game.stack.Server());
        game.redDots.RegisterNode(std::string(Quellmark::Contracts::RedDotPaths::Lobby_Horde_SeasonReward));
        // The season is built without a Horde service beside it: the score goes straight through
        // the gateway and no run is played.
        _season =
            std::make_shared<Quellmark::Modes::HordeSeasonService>(Quellmark::Modes::HordeSeasonServiceDependencies{
                .ConfigsProvider = &world.Configs(),
                .DataService = &game.stack.Data(),
                .TimeService = &game.stack.Time(),
                .ServerGateway = _gateway.get(),
                .WalletCommandService = &game.walletCommands,
                .ArkWalletCommandService = &game.arkWalletCommands,
                .RedDotService = &game.redDots,
                .ToastService = &game.toasts,
                .LocalizationService = &game.localization,
                .SaveSync = &game.stack.Sync(),
                .PersistGate = &game.stack.Batching(),
            });
    }

    void Stop() override
    {
        // The season goes first because it holds a raw pointer to the gateway.
        _season.reset();
        _gateway.reset();
    }

    // A week's score, then the next week's entry, which offers its settlement.
    void Arrange(FaultWorld& world) override
    {
        Quellmark::Server::InfinityStageClearRequest clear;
        clear.Score = 110000;
        // A failure here is recorded but does not stop the test, so the steps after it still run
        // and may report failures that follow from this one.
        if (!world.Run(_gateway->SubmitClearAsync(clear, {})).IsSuccess())
            ADD_FAILURE() << "the week's score";
        // The clock must move between the score and the entry: the week has to be over before it
        // can be settled.
        world.ServerClock().Advance(Week);
        if (!world.Run(_season->EnterAsync({})).HasPendingSettlement)
            ADD_FAILURE() << "no settlement offered";
    }

    Engine::Task<bool> TapAsync() override { return Claim(_season); }
    // Only finishes a claim already pending; a settlement that was never tapped is left for the
    // player to claim.
    Engine::Task<> EnterAsync() override { return _season->FinishPendingClaimAsync({}); }
    // Enters the season again and runs the world until the answer is there, so asking is itself a
    // round of work and not a plain read.
    bool Offered(FaultWorld& world) override { return world.Run(_season->EnterAsync({})).HasPendingSettlement; }
    bool Kept(FaultWorld&) override
    {
        // A season start time in the pending claim is what marks it as pending; an empty one means
        // that none is.
        return !Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::HordeProgressData>(_game->stack.Data())
                    ->PendingSeasonClaim.SeasonStartTime.empty();
    }

    // The count of payments does not matter here: whether the claim was paid or not, none may be
    // left pending at the end.
    void Check(FaultWorld&, int, std::vector<std::string>& findings) override
    {
        if (!Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::HordeProgressData>(_game->stack.Data())
                 ->PendingSeasonClaim.SeasonStartTime.empty())
            findings.push_back("a settlement claim is still kept pending");
    }

private:
    // Takes the shared pointer by value so that the season lives as long as the claim does, even
    // if Stop resets the member meanwhile.
    static Engine::Task<bool> Claim(std::shared_ptr<Quellmark::Modes::HordeSeasonService> season)
    {
        co_return (co_await season->ClaimSettlementAsync({})).Success;
    }

    FaultGame* _game = nullptr;
    std::unique_ptr<Quellmark::Modes::HordeServerGateway> _gateway;
    std::shared_ptr<Quellmark::Modes::HordeSeasonService> _season;
};

// Registers the call during static initialisation; the variable itself is never read.
[[maybe_unused]] const bool Registered =
    FaultCalls::Register("horde.settlement", [] { return std::make_unique<HordeSettlementCall>(); }, "coupon");

} // namespace
} // namespace Testing::Faults
