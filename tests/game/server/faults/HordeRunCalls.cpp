/*
 * Plays two Horde actions under faults: the end of a run, whose score goes to the server, and the
 * claim of two reward slots. A shared base puts in the config rows and, at each start, builds the
 * gateway, the season and the Horde service over that start's game. The derived calls supply the
 * tap, the lobby's entry and the checks. A run reaches the service as a message on the game's log,
 * and its effects are read back from the service and the progress record. Start must come before
 * any use of the services, and Stop takes them down.
 */
#include "engine/async/Waits.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/records/HordeProgressData.h"
#include "game/modes/horde/HordeFakes.h"
#include "game/modes/horde/HordeSeasonService.h"
#include "game/modes/horde/HordeServerGateway.h"
#include "game/modes/horde/HordeService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/ServerEndpoints.h"
#include "support/CollectionFakes.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

// The published score and the one looked for afterwards, both in the game's high score and on the
// board; the checks compare for equality.
constexpr std::int64_t RunScore = 110000;

// The Horde's outgame rules over one start, with the season beside them: the day's theme, its first
// difficulty, and two reward slots of it, 30 gems at progress 10 and 1,000 gold at 20.
class HordeRunCall : public FaultCall
{
public:
    void Prepare(FaultWorld& world) override
    {
        Quellmark::HordeSettingsConfig settings;
        settings.UnlockCondition = 1;
        settings.DailyChallengeCount = 3;
        settings.ChallengePurchaseGemBase = 50;
        settings.ThemeRotationBaseDateUtc = "2025-09-26";
        // The same 20 that the second slot requires: the score call's run of 15 stays below it,
        // the slots call's run of 20 meets it.
        settings.ClearProgress = 20;
        settings.SeasonResetDayOfWeek = 5;
        PutRows(world.Configs(), std::vector<Quellmark::HordeSettingsConfig>{settings});
        std::vector<Quellmark::HordeThemeConfig> themes;
        std::vector<Quellmark::HordeStageConfig> stages;
        std::vector<Quellmark::HordeWaveRewardConfig> slots;
        // All seven themes get the same stage and slots, so the amounts paid do not depend on
        // which theme Theme() names. Theme 3, for example, has rotation order 2, stage 103 and
        // both slots.
        for (std::int32_t theme = 1; theme <= 7; ++theme)
        {
            themes.push_back({.ThemeId = theme, .RotationOrder = theme - 1, .NameKey = "", .IconAddress = ""});
            Quellmark::HordeStageConfig stage;
            stage.Id = 100 + theme;
            stage.ThemeId = theme;
            stage.Difficulty = 1;
            stages.push_back(stage);
            slots.push_back({.ThemeId = theme,
                             .Difficulty = 1,
                             .SlotIndex = 0,
                             .RequiredProgress = 10,
                             .RewardType = Quellmark::StageRewardType::Gem,
                             .RewardAmount = 30,
                             .RandomBoxId = 0});
            slots.push_back({.ThemeId = theme,
                             .Difficulty = 1,
                             .SlotIndex = 1,
                             .RequiredProgress = 20,
                             .RewardType = Quellmark::StageRewardType::Gold,
                             .RewardAmount = 1000,
                             .RandomBoxId = 0});
        }
        PutRows(world.Configs(), std::move(themes));
        // Stages are keyed by their Id, so the ids 101 to 107 must stay distinct.
        PutRows<Quellmark::HordeStageConfig>(world.Configs(), std::move(stages),
                                             [](const auto& row) { return row.Id; });
        PutRows(world.Configs(), std::move(slots));
    }

    // Each schedule plays a week of its own on the shared server.
    void Arrange(FaultWorld& world) override { world.ServerClock().Advance(7LL * 24 * 60 * 60 * 1000); }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _game = &game;
        namespace Paths = Quellmark::Contracts::RedDotPaths;
        for (auto path : {Paths::Lobby_Horde_SeasonReward, Paths::Lobby_Horde_Reward})
            game.redDots.RegisterNode(std::string(path));
        // The gateway comes first, then the season, then the Horde service: each takes raw
        // pointers to the ones before it.
        _gateway = std::make_unique<Quellmark::Modes::HordeServerGateway>(&game.stack.Server());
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
        // The broker is the same log that EndRun publishes to, which is how a run's end gets to
        // this service.
        _horde = std::make_shared<Quellmark::Modes::HordeService>(Quellmark::Modes::HordeServiceDependencies{
            .ConfigsProvider = &world.Configs(),
            .DataService = &game.stack.Data(),
            .TimeService = &game.stack.Time(),
            .MessageBroker = &game.log,
            .WalletModel = &game.wallet,
            .WalletCommandService = &game.walletCommands,
            .ArkWalletCommandService = &game.arkWalletCommands,
            .UserProfile = &game.profile,
            .PassService = &_passes,
            .SeasonService = _season.get(),
            .ServerGateway = _gateway.get(),
            .RedDotService = &game.redDots,
            .ToastService = &game.toasts,
            .LocalizationService = &game.localization,
            .ProfileCosmeticService = &game.cosmetics,
            .SkinEquipService = &_skins,
            .SkillCollectionService = &_skills,
            .PersistGate = &game.stack.Batching(),
        });
    }

    // Dispose comes before the release because a coroutine such as Submitted may still hold a
    // shared pointer, so the reset alone need not end the service. The rest goes in reverse order
    // of building, since the Horde service points at the season and both point at the gateway. The
    // null check lets Stop run when no service is up.
    void Stop() override
    {
        if (_horde)
            _horde->Dispose();
        _horde.reset();
        _season.reset();
        _gateway.reset();
    }

protected:
    std::int32_t Theme() const { return _horde->GetTodayTheme().ThemeId; }
    // Fetched from the running start's data service at each call, so that a check made after a
    // restart reads that start's record and not the one before it.
    Quellmark::HordeProgressData& Record()
    {
        return *Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::HordeProgressData>(_game->stack.Data());
    }
    // IsCleared stays false even for a progress of 20, so the slots open by the progress reached
    // and not by a clear.
    void EndRun(std::int64_t score, std::int32_t progress)
    {
        _game->log.Publish(Quellmark::HordeRunEndedMessage{
            .ThemeId = Theme(), .Difficulty = 1, .Score = score, .ReachedProgress = progress, .IsCleared = false});
    }

    // Waits for the submission to end, whether or not the server took the score. The pointer is
    // taken by value so that the coroutine's frame keeps the service alive while it is suspended,
    // even after Stop has dropped the member.
    static Engine::Task<> Submitted(std::shared_ptr<Quellmark::Modes::HordeService> horde)
    {
        co_await Engine::WaitUntil([horde] { return !horde->IsSubmittingScore(); });
    }

    FaultGame* _game = nullptr;
    RecordingPasses _passes;
    WornSkins _skins;
    NeutralSkillCollection _skills;
    std::unique_ptr<Quellmark::Modes::HordeServerGateway> _gateway;
    std::shared_ptr<Quellmark::Modes::HordeSeasonService> _season;
    std::shared_ptr<Quellmark::Modes::HordeService> _horde;
};

// A Horde run's end: its progress and score kept, and the score sent to the week's ranking; a score the
// server did not take waits and goes again at the lobby's entry.
class HordeScoreCall final : public HordeRunCall
{
public:
    std::vector<std::string> Endpoints() const override
    {
        return {std::string(Quellmark::Server::ServerEndpoints::InfinityStageClear)};
    }
    // A score beyond a run's reach is refused with 400, and dropped.
    RefusalCodes Codes() const override { return {.NotTaken = {400}, .Other = {500}}; }
    Payment Pays() const override { return {}; }

    // Only the first tap ends a run. A later one returns false without publishing, so a score that
    // did not get through is sent again by EnterAsync and not by a second run.
    Engine::Task<bool> TapAsync() override
    {
        if (_ended)
            return Already();
        _ended = true;
        // A progress of 15 lies past the first slot's 10 and short of the second's 20. Nothing
        // here claims a slot, so the call pays nothing.
        EndRun(RunScore, 15);
        return Ended(_horde);
    }
    Engine::Task<> EnterAsync() override
    {
        _horde->RetryPendingScoreSubmit();
        return Submitted(_horde);
    }
    bool Offered(FaultWorld&) override { return false; }
    // A score still waiting in the record will be sent at a later entry.
    bool Kept(FaultWorld&) override { return Record().PendingScoreSubmit > 0; }

    // A run the game kept is on the week's board.
    void Check(FaultWorld& world, int times, std::vector<std::string>& findings) override
    {
        // The high score is the game's own mark of the run, apart from what the server holds.
        const bool kept = _horde->GetHighScore(Theme(), 1) == RunScore;
        if (times == 0 && kept)
            findings.push_back("the run is kept");
        // The board is asked only about a run that counted, that the game kept and that the server
        // did not refuse: a refused score is dropped, so it would rightly be missing there.
        if (times == 0 || !kept || world.Plan().RefusedAsNotTaken)
            return;
        if (Record().PendingScoreSubmit > 0)
            findings.push_back("the run's score is still kept pending");
        // An answer without data is reported as -1, which tells it apart from a board that holds a
        // score of 0.
        const auto board = world.Run(_gateway->GetRankAsync({}));
        if (!board.Data || board.Data->MyScore != RunScore)
            findings.push_back(fmt::format("the week's board holds {} where the kept run scored {}",
                                           board.Data ? board.Data->MyScore : -1, RunScore));
    }

private:
    // True means that the run was ended, not that the server took its score; Check looks into
    // that.
    static Engine::Task<bool> Ended(std::shared_ptr<Quellmark::Modes::HordeService> horde)
    {
        co_await Submitted(horde);
        co_return true;
    }
    static Engine::Task<bool> Already() { co_return false; }

    // Kept by the call and not by a start, so that a restart does not allow a second run.
    bool _ended = false;
};

// The day's first difficulty's two reward slots, opened by a run's progress of 20 and claimed together.
class HordeSlotsCall final : public HordeRunCall
{
public:
    // The claim has no request of its own, so there is no endpoint for the transport's faults to
    // fall on.
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    // Both slots together: the gems of slot 0 and the gold of slot 1.
    Payment Pays() const override { return {.Gold = 1000, .Gems = 30}; }

    void Arrange(FaultWorld& world) override
    {
        // The clock moves first, so that the run is played after the jump, as the claim is. Its
        // progress of 20 meets both requirements, 10 and 20, and its score of 0 leaves the ranking
        // out of it.
        HordeRunCall::Arrange(world);
        EndRun(0, 20);
    }

    Engine::Task<bool> TapAsync() override { return Claim(_horde, Theme()); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    bool Offered(FaultWorld&) override { return _horde->HasClaimableReward(Theme(), 1); }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        // Only a claim that was paid must close the slots; with times at 0 they are rightly still
        // on offer.
        if (times == 1 && _horde->HasClaimableReward(Theme(), 1))
            findings.push_back("a reward slot is still offered");
    }

private:
    // Nothing is awaited: the claim is settled within the one call, and the coroutine only gives
    // it the form of a tap.
    static Engine::Task<bool> Claim(std::shared_ptr<Quellmark::Modes::HordeService> horde, std::int32_t theme)
    {
        co_return horde->TryClaimAvailableRewards(theme, 1).Claimed;
    }
    static Engine::Task<> Nothing() { co_return; }
};

// The variable exists for its initialiser, which registers the call under its name during static
// initialisation; nothing reads the value. The factory makes a fresh call each time, so _ended
// starts out false.
[[maybe_unused]] const bool ScoreRegistered =
    FaultCalls::Register("horde.score", [] { return std::make_unique<HordeScoreCall>(); });
[[maybe_unused]] const bool SlotsRegistered =
    FaultCalls::Register("horde.slots", [] { return std::make_unique<HordeSlotsCall>(); });

} // namespace
} // namespace Testing::Faults
