/*
 * Runs the horde service against in-memory stores and scripted fakes, checking the daily theme,
 * difficulties, reward slots, bought challenges and score submission. The fixture owns the fakes
 * and a clock that the tests move by hand, and each test starts its own service over them. A run
 * enters as a published message, so the service has to exist before `EndRun` is called; results
 * are then read from the progress record, wallet, gateway and toasts. A gateway answer has to be
 * queued before the run or retry that uses it, because a call with no queued answer stays open
 * until the test completes it.
 */
#include "engine/core/DateTime.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/HordeProgressData.h"
#include "game/data/support/BatchLog.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/modes/horde/HordeFakes.h"
#include "game/modes/horde/HordeService.h"
#include "game/modes/horde/IHordeSeasonService.h"
#include "game/platform/FakeLocalization.h"
#include "support/CollectionFakes.h"

#include "engine/core/Error.h"
#include "game/shop/support/PurchaseFakes.h"

#include <gtest/gtest.h>

#include <exception>
#include <limits>
#include <map>
#include <stdexcept>

namespace Quellmark::Modes {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

// A season that only notes the week's played mark.
class PlayedMark final : public IHordeSeasonService
{
public:
    // Counts calls instead of holding a flag, so a test can tell one mark from a repeated one, and
    // can see that a failed or refused score added none.
    int Marks = 0;
    const std::optional<Server::InfinityRankingEnterResponse>& LastEnterResponse() const override { return _none; }
    std::optional<Server::HordeTierInfo> CurrentTierInfo() const override { return std::nullopt; }
    bool HasPendingSettlement() const override { return false; }
    std::optional<Server::HordePrevTierInfo> PendingSettlement() const override { return std::nullopt; }
    bool CanOpenRanking() const override { return Marks > 0; }
    // This and the other coroutines below finish with an empty result and await nothing, so the
    // season cannot hold up a flow under test.
    Engine::Task<HordeSeasonEnterResult> EnterAsync(Engine::CancellationToken) override
    {
        co_return HordeSeasonEnterResult{};
    }
    Engine::Task<> FinishPendingClaimAsync(Engine::CancellationToken) override { co_return; }
    Engine::Task<HordeSettlementClaimResult> ClaimSettlementAsync(Engine::CancellationToken) override
    {
        co_return HordeSettlementClaimResult{};
    }
    Engine::Task<std::optional<Server::InfinityRankingGetRankResponse>> GetRankAsync(Engine::CancellationToken) override
    {
        co_return std::nullopt;
    }
    std::int32_t GetSecondsUntilSeasonReset() const override { return 1; }
    void MarkPlayedThisWeek() override { ++Marks; }

private:
    // `LastEnterResponse` returns a reference, so the empty optional has to live as long as the
    // object; a temporary would dangle.
    std::optional<Server::InfinityRankingEnterResponse> _none;
};

HordeThemeConfig Theme(std::int32_t id, std::int32_t order)
{
    return {.ThemeId = id, .RotationOrder = order, .NameKey = "", .IconAddress = ""};
}

// Sets the three fields that the tests vary and leaves the rest at the config's own defaults.
HordeStageConfig Stage(std::int32_t id, std::int32_t theme, std::int32_t difficulty)
{
    HordeStageConfig row;
    row.Id = id;
    row.ThemeId = theme;
    row.Difficulty = difficulty;
    return row;
}

// `progress` is the threshold that a run's reached progress is held against; -1 stands for the
// clear progress from the settings. `box` stays 0 for rows that pay a plain amount.
HordeWaveRewardConfig Slot(std::int32_t theme, std::int32_t difficulty, std::int32_t index, std::int32_t progress,
                           StageRewardType type, std::int32_t amount, std::int32_t box = 0)
{
    return {.ThemeId = theme,
            .Difficulty = difficulty,
            .SlotIndex = index,
            .RequiredProgress = progress,
            .RewardType = type,
            .RewardAmount = amount,
            .RandomBoxId = box};
}

class HordeServiceTest : public ::testing::Test
{
protected:
    HordeServiceTest()
    {
        // The tests' expected numbers derive from these settings: 3 challenges a day, a price step
        // of 50 gems, a clear at progress 20 and 1 point of pass 300 per entry. Changing one here
        // shifts sums in several tests.
        HordeSettingsConfig settings;
        settings.UnlockCondition = 7;
        settings.DailyChallengeCount = 3;
        settings.ChallengePurchaseGemBase = 50;
        settings.ThemeRotationBaseDateUtc = "2025-09-26";
        settings.ClearProgress = 20;
        settings.SeasonResetDayOfWeek = 5;
        settings.PassId = 300;
        settings.EntryPassXp = 1;
        ::Testing::PutSingle(configs, settings);
        // Orders run from 0 to 6 while ids run from 1 to 7, so a theme's id is its order plus one.
        // That keeps a mix-up of id and order visible in the checks.
        SetThemes({Theme(1, 0), Theme(2, 1), Theme(3, 2), Theme(4, 3), Theme(5, 4), Theme(6, 5), Theme(7, 6)});
        SetStages({Stage(101, 1, 1), Stage(102, 1, 2), Stage(103, 1, 3)});
        for (const auto* leaf : {&Contracts::RedDotPaths::Lobby_Horde_Reward})
            redDots.RegisterNode(std::string(*leaf));
    }

    // Replaces the whole table. Tests call the setters after the service has started as well,
    // which works because it reads the configs again on later calls.
    void SetThemes(std::vector<HordeThemeConfig> rows) { ::Testing::PutRows(configs, std::move(rows)); }
    void SetStages(std::vector<HordeStageConfig> rows)
    {
        ::Testing::PutRows<HordeStageConfig>(configs, std::move(rows), [](const auto& row) { return row.Id; });
    }
    void SetSlots(std::vector<HordeWaveRewardConfig> rows) { ::Testing::PutRows(configs, std::move(rows)); }

    // Builds the service without a save sync, so scores go out with no storing step before them.
    // Passing false leaves out the pass service, which the constructor rejects with
    // `ArgumentNullError`.
    std::shared_ptr<HordeService> Start(bool withPasses = true)
    {
        return std::make_shared<HordeService>(HordeServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &store,
            .TimeService = &clock,
            .MessageBroker = &log,
            .WalletModel = &wallet,
            .WalletCommandService = &walletCommands,
            .ArkWalletCommandService = &arkWalletCommands,
            .UserProfile = &profile,
            .PassService = withPasses ? &passes : nullptr,
            .SeasonService = &season,
            .ServerGateway = &gateway,
            .RedDotService = &redDots,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .ProfileCosmeticService = &cosmetics,
            .SkinEquipService = &skins,
            .SkillCollectionService = &skills,
            .PersistGate = &batches,
            .SaveSync = nullptr,
        });
    }

    // The same wiring as in `Start`, but with a save sync, and returned as plain dependencies so
    // that the test builds the service itself. A new dependency has to be added in both lists, at
    // the place that matches its declaration order, as designated initializers require. `sync` has
    // to outlive the service, which gets its address.
    HordeServiceDependencies WithSync(Server::IServerSaveSyncService& sync)
    {
        HordeServiceDependencies d{
            .ConfigsProvider = &configs,
            .DataService = &store,
            .TimeService = &clock,
            .MessageBroker = &log,
            .WalletModel = &wallet,
            .WalletCommandService = &walletCommands,
            .ArkWalletCommandService = &arkWalletCommands,
            .UserProfile = &profile,
            .PassService = &passes,
            .SeasonService = &season,
            .ServerGateway = &gateway,
            .RedDotService = &redDots,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .ProfileCosmeticService = &cosmetics,
            .SkinEquipService = &skins,
            .SkillCollectionService = &skills,
            .PersistGate = &batches,
            .SaveSync = &sync,
        };
        return d;
    }

    // Gives the live record, not a copy: a test that writes through it changes what the service
    // reads next, as when it lowers the challenge count by hand.
    HordeProgressData& Record() { return *store.GetData<HordeProgressData>(); }
    // `IsCleared` stays false even for runs that reach progress 20, so a clear slot that opens in
    // these tests does so on the progress alone.
    void EndRun(std::int32_t theme, std::int32_t difficulty, std::int64_t score, std::int32_t progress)
    {
        log.Publish(HordeRunEndedMessage{.ThemeId = theme,
                                         .Difficulty = difficulty,
                                         .Score = score,
                                         .ReachedProgress = progress,
                                         .IsCleared = false});
    }

    // Members are built in this order and several take earlier ones: the store needs the
    // preferences, the batches and wallets need the store, and the commands need a wallet and the
    // log. Moving one above what it uses would hand it an object not yet built. The clock starts
    // at 23:59 UTC, one minute before the day turns, so a one-minute step is enough to reach a new
    // day.
    Engine::MemoryPreferences preferences;
    ::Testing::RecordStore store{preferences};
    ::Testing::BatchLog batches{store};
    ::Testing::MessageLog log;
    ::Testing::FixedClock clock{DateTime::FromParts(2025, 10, 5, 23, 59, 0, 0, DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    ArkWalletModel arkWallet{store};
    Tavrik::Services::CommandService<ArkWalletModel> arkWalletCommands{arkWallet, log};
    UserProfileModel profile{store, configs};
    PlayedMark season;
    ::Testing::ScriptedHordeGateway gateway;
    ::Testing::RecordingPasses passes;
    ::Testing::RecordingRedDots redDots;
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
    ::Testing::WornCosmetics cosmetics;
    ::Testing::WornSkins skins;
    ::Testing::NeutralSkillCollection skills;
};

TEST_F(HordeServiceTest, TheThemeOfTheDayTurnsAtUtcMidnightAndFallsBackToOrderZero)
{
    auto horde = Start();
    // 9 days after the base date: order 9 mod 7.
    EXPECT_EQ(horde->GetTodayTheme().ThemeId, 3);
    // From 23:59:00 to midnight is 60 seconds. The step below makes it 10 days since the base, and
    // 10 mod 7 is order 3, theme 4.
    EXPECT_EQ(horde->GetSecondsUntilNextTheme(), 60);
    clock.Advance(Engine::TimeSpan::FromMinutes(1));
    EXPECT_EQ(horde->GetTodayTheme().ThemeId, 4);
    EXPECT_TRUE(horde->IsTodayTheme(4));

    // A base date later than the clock's day, or one in another format, gives order 0 and so theme
    // 1, with no negative remainder and no error. The running service picks up each changed
    // setting.
    for (const auto* base : {"2026-01-01", "26/09/2025", ""})
    {
        auto settings = configs.GetConfig<HordeSettingsConfig>();
        settings.ThemeRotationBaseDateUtc = base;
        ::Testing::PutSingle(configs, settings);
        EXPECT_EQ(horde->GetTodayTheme().ThemeId, 1) << base;
    }
    // No row of the computed order: the first row.
    SetThemes({Theme(8, 5), Theme(9, 6)});
    // The settings of the loop's last pass still apply, so order 0 is sought; the table holds
    // orders 5 and 6, and theme 8 is its first row.
    EXPECT_EQ(horde->GetTodayTheme().ThemeId, 8);
    SetThemes({});
    // With no themes at all the result is a default row with id 0, so callers have to expect an id
    // that matches no theme.
    EXPECT_EQ(horde->GetTodayTheme().ThemeId, 0);
}

TEST_F(HordeServiceTest, TheCurrentDifficultyIsTheHighestUnlockedOneThatHasAStage)
{
    auto horde = Start();
    // `Difficulties` are the stages that exist and `Saved` is the unlocked difficulty in the
    // record. With stages 1, 2 and 4 and 3 unlocked the answer is 2, as 3 has no stage and 4 is
    // still closed. Where no stage qualifies, the saved value comes back unchanged: 4 with no
    // stages, 1 with stages 2 and 3.
    struct Case
    {
        std::vector<std::int32_t> Difficulties;
        std::int32_t Saved;
        std::int32_t Expected;
    };
    for (const auto& c : {Case{{1, 2, 3}, 5, 3}, Case{{1, 2, 4}, 3, 2}, Case{{}, 4, 4}, Case{{2, 3}, 1, 1}})
    {
        std::vector<HordeStageConfig> rows;
        for (auto d : c.Difficulties)
            rows.push_back(Stage(100 + d, 1, d));
        SetStages(rows);
        // Overwrites the whole list, so an unlock from the previous case cannot leak into this
        // one.
        Record().ThemeProgresses = {{.ThemeId = 1, .HighestDifficulty = c.Saved}};
        EXPECT_EQ(horde->GetCurrentDifficulty(1), c.Expected) << c.Saved;
    }
}

TEST_F(HordeServiceTest, TheClearSlotOpensAtTheClearProgressAndItsClaimOpensTheNextDifficultyOnce)
{
    // Rows of theme 0 serve theme 1 here. They are listed out of slot order to show that the
    // statuses come back sorted by slot, and the difficulty 2 row must not appear among the three
    // for difficulty 1.
    SetSlots({Slot(0, 1, 2, -1, StageRewardType::Gold, 100), Slot(0, 1, 1, 5, StageRewardType::Gold, 100),
              Slot(0, 1, 3, 10, StageRewardType::None, 0, 44), Slot(0, 2, 1, 5, StageRewardType::Gem, 9)});
    auto horde = Start();
    // Progress 19 passes the thresholds 5 and 10 but is one short of the 20 that the clear slot
    // takes from the settings.
    EndRun(1, 1, 500, 19);
    auto slots = horde->GetRewardSlotStatuses(1, 1);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].SlotIndex, 1);
    EXPECT_EQ(slots[0].State, HordeRewardSlotState::Claimable);
    EXPECT_EQ(slots[1].State, HordeRewardSlotState::Locked) << "the clear slot waits for 20";
    EXPECT_EQ(redDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_Horde_Reward)), 1);

    // Best score and best progress are kept apart: this run raises the progress from 19 to 20,
    // while its 400 leaves the high score at 500.
    EndRun(1, 1, 400, 20);
    EXPECT_EQ(horde->GetMaxProgress(1, 1), 20);
    EXPECT_EQ(horde->GetHighScore(1, 1), 500);
    const auto gold = wallet.Gold().Value();
    auto claim = horde->TryClaimAvailableRewards(1, 1);
    ASSERT_TRUE(claim.Claimed);
    // The two gold slots arrive as one item; the box without a box service is skipped.
    ASSERT_EQ(claim.GrantedItems.size(), 1u);
    EXPECT_EQ(claim.GrantedItems[0].Amount, 200);
    EXPECT_EQ(wallet.Gold().Value(), gold + 200);
    // Checked first so that the comparison below cannot pass merely because neither record was
    // part of a batch.
    EXPECT_GT(batches.BatchOf("WalletData"), 0);
    EXPECT_EQ(batches.BatchOf("HordeProgressData"), batches.BatchOf("WalletData"))
        << "the gold and the slots' marks land together";
    // Claiming the clear slot raised the unlocked difficulty from 1 to 2, and stage 102 exists for
    // it.
    EXPECT_EQ(horde->GetCurrentDifficulty(1), 2);
    // The slot of difficulty 2 does not light the dot, since no run has made progress there yet.
    EXPECT_EQ(redDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_Horde_Reward)), 0);

    EXPECT_FALSE(horde->TryClaimAvailableRewards(1, 1).Claimed);
    // The fake localization answers with the key in brackets, so the check depends on which
    // message was chosen and not on its wording.
    EXPECT_EQ(toasts.Shown.back(), "[MISSING:horde.toast.no_claimable_reward]");
    EXPECT_EQ(wallet.Gold().Value(), gold + 200);
    // Slot 3 is marked as claimed although its box granted nothing, so a later claim will not
    // offer it again.
    EXPECT_EQ(Record().ClaimedRewards[0].ClaimedSlotIndices, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(HordeServiceTest, ExtraChallengesArePricedStepByStepAndSurviveTheDay)
{
    auto horde = Start();
    EXPECT_EQ(horde->GetRemainingChallengeCount(), 3);
    // The offer never drops to 0 here, even when the wallet cannot pay; the purchase itself does
    // the refusing.
    EXPECT_EQ(horde->GetMaxPurchasableChallengeCount(), 1) << "0 gems still offers one";
    EXPECT_FALSE(horde->TryPurchaseChallenge(1));
    EXPECT_EQ(toasts.Shown.back(), "[MISSING:horde.toast.not_enough_gem]");

    wallet.Gem().SetValue(1000);
    ASSERT_TRUE(horde->TryPurchaseChallenge(2));
    // The nth challenge bought in a day costs n times 50 gems, so the first two cost 50 + 100 =
    // 150 and leave 850 of 1000.
    EXPECT_EQ(wallet.Gem().Value(), 850);
    EXPECT_GT(batches.BatchOf("WalletData"), 0);
    EXPECT_EQ(batches.BatchOf("HordeProgressData"), batches.BatchOf("WalletData"))
        << "the spent gems and the challenges they buy land together";
    EXPECT_EQ(horde->GetNextChallengePurchaseGemCost(), 150);
    // With two bought, the next three cost 150 + 200 + 250 = 600. A fourth at 300 would bring the
    // sum to 900, above the 850 held, so at most 3 can be bought.
    EXPECT_EQ(horde->GetChallengePurchaseGemCost(3), 600);
    EXPECT_EQ(horde->GetMaxPurchasableChallengeCount(), 3);
    ASSERT_TRUE(horde->TryPurchaseChallenge(2));
    // The daily 3 plus two purchases of 2. The second purchase cost 150 + 200 = 350, which leaves
    // the 500 gems checked below.
    EXPECT_EQ(horde->GetRemainingChallengeCount(), 7);
    // A sum past the 32-bit range stands at the largest price rather than wrapping to one that pays.
    EXPECT_EQ(horde->GetChallengePurchaseGemCost(100000), std::numeric_limits<std::int32_t>::max());
    // The capped price is above any balance held here, so the purchase fails and neither gems nor
    // challenges change.
    EXPECT_FALSE(horde->TryPurchaseChallenge(100000));
    EXPECT_EQ(wallet.Gem().Value(), 500);
    EXPECT_EQ(horde->GetRemainingChallengeCount(), 7);

    // A new day keeps the 7 and the price starts over; a lower count is filled up to 3.
    clock.Advance(Engine::TimeSpan::FromMinutes(1));
    EXPECT_EQ(horde->GetRemainingChallengeCount(), 7);
    EXPECT_EQ(horde->GetTodayPurchasedCount(), 0);
    // Lowers the count by hand to reach the refill case: the next day lifts 1 to 3, whereas the 7
    // above was left alone.
    Record().DailyChallenge.Current = 1;
    clock.Advance(Engine::TimeSpan::FromDays(1));
    EXPECT_EQ(horde->GetRemainingChallengeCount(), 3);

    EXPECT_THROW(Start(false), Engine::ArgumentNullError);
    // Empties the fake's totals so that the sum below covers these entries alone.
    passes.Added.clear();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(horde->TryConfirmEntry());
    // The refused fourth entry uses up no challenge and pays no pass point, so both counts below
    // stay at 3.
    EXPECT_FALSE(horde->TryConfirmEntry());
    EXPECT_EQ(toasts.Shown.back(), "[MISSING:horde.toast.no_challenge_count]");
    EXPECT_EQ(Record().DailyChallenge.UsedToday, 3);
    EXPECT_EQ(passes.Added, (std::map<std::int32_t, std::int32_t>{{300, 3}})) << "a point of pass 300 per entry";
}

// The highest score not yet taken waits as pending under an id of its own, kept in the run's write: a
// lower run sends it again rather than itself, a retry sends the same id, and only an answer to that id
// settles it. Only the server's refusal of the score itself drops it untaken; any other failure, a
// handler's 500 among them, keeps it.
TEST_F(HordeServiceTest, TheHighestUnsentScoreWaitsUnderItsIdUntilTheServerTakesOrRefusesIt)
{
    auto horde = Start();
    using Gateway = ::Testing::ScriptedHordeGateway;
    // Theme 3 is today's.
    gateway.ClearAnswers = {Gateway::Refused(500), Gateway::Plain::Failure(Server::ServerErrorKind::Parse, 200, "bad")};
    // Each queued answer serves one call, and the call is settled by the time `EndRun` returns. A
    // reply with status 200 that cannot be parsed leaves open whether the score was taken, so the
    // next send has to carry the same id.
    EndRun(3, 1, 5000, 4);
    const auto id = Record().PendingScoreOpId;
    EXPECT_EQ(id.size(), 32u);
    EndRun(3, 1, 3000, 4);
    EXPECT_EQ(Record().PendingScoreSubmit, 5000);
    EXPECT_EQ(Record().PendingScoreOpId, id);
    EXPECT_EQ(toasts.Shown.size(), 2u);
    // The second run sent the pending 5000 and not its own 3000, which is below it. Both sends
    // failed and each run showed one toast.
    EXPECT_EQ(gateway.SentScores, (std::vector<std::int64_t>{5000, 5000}));
    EXPECT_EQ(gateway.SentOps, (std::vector<std::string>{id, id}));

    // The retry is the pending score itself under its id; a failed retry shows nothing.
    gateway.ClearAnswers = {Gateway::Plain::Failure(Server::ServerErrorKind::Timeout, 0, "lost")};
    horde->RetryPendingScoreSubmit();
    EXPECT_EQ(toasts.Shown.size(), 2u);
    gateway.ClearAnswers = {Gateway::Accepted()};
    horde->RetryPendingScoreSubmit();
    EXPECT_EQ(Record().PendingScoreSubmit, 0);
    EXPECT_TRUE(Record().PendingScoreOpId.empty());
    // Four sends under one id: two from the runs and two from the retries.
    EXPECT_EQ(gateway.SentOps, (std::vector<std::string>{id, id, id, id}));
    // Three failed sends added no mark; the one accepted score added it.
    EXPECT_EQ(season.Marks, 1);

    // A score that the server refuses as beyond a run's reach is dropped; it would be refused again.
    gateway.ClearAnswers = {Gateway::Refused(400)};
    EndRun(3, 1, 7000, 4);
    EXPECT_EQ(Record().PendingScoreSubmit, 0);
    EXPECT_EQ(toasts.Shown.size(), 3u);
    EXPECT_EQ(season.Marks, 1);

    // A score kept by an older game, without an id, goes out under one.
    Record().PendingScoreSubmit = 4000;
    gateway.ClearAnswers = {Gateway::Accepted()};
    horde->RetryPendingScoreSubmit();
    EXPECT_EQ(gateway.SentScores.back(), 4000);
    EXPECT_EQ(gateway.SentOps.back().size(), 32u);
    EXPECT_EQ(Record().PendingScoreSubmit, 0);
}

// The pending score reaches the server's copy of the record before the score goes out; a score that
// cannot be stored first is not sent and waits.
TEST_F(HordeServiceTest, AScoreIsStoredOnTheServerBeforeItGoesOut)
{
    ::Testing::ScriptedSync sync;
    // Starting values that the checks do not accept, so the test fails if `OnSave` is never
    // called.
    std::int64_t storedScore = -1;
    std::size_t sentWhenStored = 99;
    sync.OnSave = [&] {
        storedScore = Record().PendingScoreSubmit;
        sentWhenStored = gateway.SentScores.size();
    };
    auto horde = std::make_shared<HordeService>(WithSync(sync));
    // The first save is answered as not stored, which stops the run's submission before it reaches
    // the gateway. The retry then saves again before it sends.
    sync.Answers = {::Testing::ScriptedSync::Answer::NotStored};
    EndRun(3, 1, 5000, 4);
    EXPECT_TRUE(gateway.SentScores.empty());
    EXPECT_EQ(Record().PendingScoreSubmit, 5000);
    gateway.ClearAnswers = {::Testing::ScriptedHordeGateway::Accepted()};
    horde->RetryPendingScoreSubmit();
    EXPECT_EQ(storedScore, 5000);
    // No score had gone out at the time of the last save, which proves the order: first store,
    // then send.
    EXPECT_EQ(sentWhenStored, 0u);
    EXPECT_EQ(gateway.SentScores, (std::vector<std::int64_t>{5000}));
    EXPECT_EQ(Record().PendingScoreSubmit, 0);
}

TEST_F(HordeServiceTest, ARunThatEndsWhileAScoreIsInFlightWaitsAsPendingWithoutASecondCall)
{
    auto horde = Start();
    // No answer is queued, so the call stays open in `PendingClears` and the service counts as
    // submitting.
    EndRun(3, 1, 800, 2);
    ASSERT_TRUE(horde->IsSubmittingScore());
    EXPECT_EQ(Record().PendingScoreSubmit, 800) << "kept in the run's write, before it goes out";
    EndRun(3, 1, 900, 2);
    EXPECT_EQ(gateway.SentScores.size(), 1u);
    EXPECT_EQ(Record().PendingScoreSubmit, 900);
    gateway.PendingClears[0].TrySetResult(::Testing::ScriptedHordeGateway::Accepted());
    EXPECT_FALSE(horde->IsSubmittingScore());
    // The accepted answer was for 800, so it must not clear the 900 that replaced it. Clearing on
    // any success would lose the better score.
    EXPECT_EQ(Record().PendingScoreSubmit, 900);
}

TEST_F(HordeServiceTest, AThrownSubmissionKeepsTheScorePendingAndToastsOnlyAFirstAttempt)
{
    auto horde = Start();
    EndRun(3, 1, 800, 2);
    ASSERT_EQ(gateway.PendingClears.size(), 1u);
    // Toasts are counted from here because the failure arrives only when the test completes the
    // open call.
    const auto shown = toasts.Shown.size();
    gateway.PendingClears[0].TrySetException(std::make_exception_ptr(std::runtime_error("socket closed")));
    EXPECT_FALSE(horde->IsSubmittingScore());
    EXPECT_EQ(Record().PendingScoreSubmit, 800);
    ASSERT_EQ(toasts.Shown.size(), shown + 1);
    EXPECT_EQ(toasts.Shown.back(), "[MISSING:horde.toast.score_submit_failed]");

    horde->RetryPendingScoreSubmit();
    ASSERT_EQ(gateway.PendingClears.size(), 2u);
    // An `int` is not a `std::exception`, so the service has to catch whatever is thrown;
    // otherwise the submitting state would never end and later scores would stay blocked.
    gateway.PendingClears[1].TrySetException(std::make_exception_ptr(42));
    EXPECT_FALSE(horde->IsSubmittingScore());
    EXPECT_EQ(Record().PendingScoreSubmit, 800);
    EXPECT_EQ(toasts.Shown.size(), shown + 1);
}

TEST_F(HordeServiceTest, AZeroScoreOfTodaysThemeIsSentButNotKeptAndOtherThemesAreNotSent)
{
    auto horde = Start();
    gateway.ClearAnswers = {::Testing::ScriptedHordeGateway::Accepted()};
    EndRun(3, 1, 0, 0);
    EXPECT_EQ(gateway.SentScores, (std::vector<std::int64_t>{0}));
    // A zero is sent to the server but leaves no high score entry in the local record.
    EXPECT_TRUE(Record().StageHighScores.empty());
    EndRun(2, 1, 700, 3);
    EXPECT_EQ(gateway.SentScores.size(), 1u);
    // Theme 2 is not today's, so its score stays local, yet it still counts as that stage's high
    // score.
    EXPECT_EQ(horde->GetHighScore(2, 1), 700);

    // An entry confirmed before midnight still submits under its theme after the theme has turned.
    ASSERT_TRUE(horde->TryConfirmEntry());
    // The clock moves from 23:59 to 00:01 and today's theme from 3 to 4. The run is still sent
    // because the service remembers the theme of the confirmed entry; comparing with today's theme
    // alone would drop a run played across midnight.
    clock.Advance(Engine::TimeSpan::FromMinutes(2));
    gateway.ClearAnswers = {::Testing::ScriptedHordeGateway::Accepted()};
    EndRun(3, 1, 100, 1);
    EXPECT_EQ(gateway.SentScores.size(), 2u);
}

} // namespace
} // namespace Quellmark::Modes
