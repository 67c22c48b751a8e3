/*
 * Drives the Ark season service with scripted server answers and a settable clock, and checks that
 * a season's rewards are paid once whatever happens between entry and claim. A test enters a
 * season, writes progress straight into the record, moves the clock past the season's end and
 * enters the next season, which moves the cleared stage aside. A claim then asks the server for a
 * reset and pays the ranking and stage rewards. The stored record carries an unfinished claim over
 * to a new service instance. Entry answers also feed the ban and schedule services, and the
 * schedule is tested by itself as well.
 */
#include "framework/services/MainInstaller.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/support/OpenOnlyBoxes.h"
#include "game/modes/ark/ArkLobbyFakes.h"
#include "game/modes/ark/season/ArkBanService.h"
#include "game/modes/ark/season/ArkScheduleService.h"
#include "game/modes/ark/season/ArkSeasonService.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quellmark::Modes {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Gateway = ::Testing::ScriptedArkGateway;

DateTime Utc(int year, int month, int day, int hour = 0)
{
    return DateTime::FromParts(year, month, day, hour, 0, 0, 0, DateTimeKind::Utc);
}

// Two Fridays, seven days apart. With the three-day length used below, the first season ends on
// Monday 2026-12-28 at 00:00 UTC.
constexpr const char* ThisSeason = "2026-12-25T00:00:00.0000000Z";
constexpr const char* NextSeason = "2027-01-01T00:00:00.0000000Z";

// An entry answer for the season that starts then, with the previous season's own rank when given.
Gateway::Enter Entered(const std::string& start, std::optional<std::int32_t> previousRank = std::nullopt)
{
    // The start must be a date that ParseIsoUtc can read, because its result is dereferenced
    // without a check.
    Gateway::Enter answer;
    answer.Data.emplace();
    auto& season = answer.Data->SeasonData.emplace();
    season.RankingStartDate = start;
    season.RankingEndDate = ArkScheduleService::ParseIsoUtc(start)->AddDays(3).ToIsoString();
    // The 0 is there to be dropped: after an entry the ban service is expected to list 7 and 12.
    season.BannedModuleIds = std::vector<std::int32_t>{7, 0, 12};
    // Without a rank the answer carries no previous board at all, which is how the server looks
    // once it has taken a claim's reset.
    if (previousRank)
    {
        answer.Data->PrevSeasonStartTime = ArkScheduleService::ParseIsoUtc(start)->AddDays(-7).ToIsoString();
        answer.Data->PrevSeasonEndTime = "2026-12-28T00:00:00.0000000Z";
        auto& board = answer.Data->PrevRankingInfo.emplace();
        board.MyRankInfo.emplace().Rank = *previousRank;
    }
    return answer;
}

// Opens every box it is asked for into one gold each, and keeps the ids.
class CountingBoxes final : public ::Testing::OpenOnlyBoxes
{
public:
    std::vector<std::int32_t> Opened;

    bool Open(std::int32_t boxId, std::int32_t count, std::vector<RandomBoxOpenResult>& results) override
    {
        // A count of 0 would open nothing and leave no id behind, so the list shows whether the
        // caller raised a zero amount to one.
        for (std::int32_t i = 0; i < count; ++i)
        {
            Opened.push_back(boxId);
            results.push_back(RandomBoxOpenResult::ForCurrency(i + 1, StageRewardType::Gold, 1));
        }
        return true;
    }
};

// Rewards grow with the id, so the amount paid tells which row was chosen: row 1 pays 100 gems,
// row 2 pays 200. An end of 0 leaves the range open.
ArkRankingRewardConfig RankingRow(std::int32_t id, std::int32_t start, std::int32_t end, std::int32_t minStage)
{
    ArkRankingRewardConfig row;
    row.Id = id;
    row.StartRanking = start;
    row.EndRanking = end;
    row.MinClearStage = minStage;
    row.RewardType1 = StageRewardType::Gem;
    row.RewardAmount1 = 100 * id;
    return row;
}

class ArkSeasonServiceTest : public ::testing::Test, protected ::Testing::ArkLobbyGround
{
protected:
    ArkSeasonServiceTest()
    {
        // The required stages decide how many rows a season earns: stage 9 none, 12 the gold, 40
        // gold and stamina, 57 all three.
        ArkStageRewardConfig gold{
            .Id = 1, .RequiredStage = 10, .RewardType = StageRewardType::Gold, .RewardAmount = 500};
        ArkStageRewardConfig stamina{
            .Id = 2, .RequiredStage = 30, .RewardType = StageRewardType::Stamina, .RewardAmount = 20};
        ArkStageRewardConfig gems{.Id = 3, .RequiredStage = 50, .RewardType = StageRewardType::Gem, .RewardAmount = 80};
        ::Testing::PutArkRows(Configs, std::vector<ArkStageRewardConfig>{gold, stamina, gems});
        ::Testing::PutArkRows(Configs, std::vector<ArkRankingRewardConfig>{
                                           RankingRow(1, 1, 3, 0), RankingRow(2, 4, 10, 30), RankingRow(3, 4, 0, 0)});
        // Two kinds of ban row: unit 8 is forced and must end up banned, while unit 9 has a weight
        // but is not forced and must stay free.
        ArkUnitBanConfig forced{.Id = 1, .UnitId = 8, .Weight = 0, .ForcedBan = 1};
        ArkUnitBanConfig weighted{.Id = 2, .UnitId = 9, .Weight = 5, .ForcedBan = 0};
        ::Testing::PutArkRows(Configs, std::vector<ArkUnitBanConfig>{forced, weighted});
        RedDots.RegisterNode(std::string(Contracts::RedDotPaths::Lobby_Ark_SeasonReward));
    }

    // Each call makes a new service over the same store, clock, wallet and gateway. Calling it
    // again after dropping the first service acts as a restart: what that service held in memory
    // is gone and what the record holds remains.
    std::shared_ptr<ArkSeasonService> Start()
    {
        return std::make_shared<ArkSeasonService>(ArkSeasonServiceDependencies{
            .ConfigsProvider = &Configs,
            .DataService = &Store,
            .TimeService = &Clock,
            .ServerGateway = &gateway,
            .ScheduleService = &schedule,
            .BanService = &bans,
            .ArkWallet = &ArkWallet,
            .RewardGranter = &Granter,
            .RedDotService = &RedDots,
            .ToastService = &Toasts,
            .LocalizationService = &Localization,
            .MessageBroker = &Log,
            .PersistGate = &batches,
        });
    }

    ArkSeasonEnterResult Enter(ArkSeasonService& season, Gateway::Enter answer)
    {
        // The answer is queued before the call, and the task is expected to be complete on return,
        // so its result can be read without running a loop.
        gateway.EnterAnswers.push_back(std::move(answer));
        auto task = season.EnterSeasonAsync({});
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // Queues no answer itself; a test whose claim reaches the server has to fill ResetAnswers
    // first. It also suits only claims that finish at once, so tests that hold the answer back
    // call the service directly.
    ArkSeasonClaimResult Claim(ArkSeasonService& season)
    {
        auto task = season.ClaimPreviousSeasonRewardAsync({});
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // A season played: stage, deck, cards, modules, upgrades, patrol and every currency.
    void Play(std::int32_t stage)
    {
        auto& record = Record();
        record.MaxClearedStage = stage;
        // The highest stage never drops when a later season is played less far, unlike the
        // season's own stage above it.
        record.HighestClearedStage = std::max(record.HighestClearedStage, stage);
        record.UnlockedUnitSlots = {2, 1};
        record.EquippedUnits = {{.SlotIndex = 1, .UnitId = 4}};
        record.OwnedCards = {{.CardId = 104111, .Count = 2}};
        record.OwnedModules = {5};
        record.ActiveModules = {5};
        record.AtkLevel = 4;
        record.IsPatrolInitialized = true;
        record.ShopPurchases.push_back({.ItemId = 3, .PurchaseCount = 1});
        // All four currencies are made nonzero and saved, so a season reset that misses one, or
        // that clears the wallet without saving it, can be seen.
        for (auto type : {ArkCurrencyType::ArkGold, ArkCurrencyType::ArkGem, ArkCurrencyType::ArkRareKey,
                          ArkCurrencyType::ArkEpicKey})
            ArkWallet.Field(type).SetValue(250);
        ArkWallet.Save();
    }

    // A season played to stage 57, ended, and the next one entered with rank 2 for the last one.
    std::shared_ptr<ArkSeasonService> StartAfterASeasonOf57()
    {
        auto season = Start();
        Enter(*season, Entered(ThisSeason));
        Play(57);
        // Nine hours after the first season's end, so the entry that follows finds it over.
        Clock.Now = Utc(2026, 12, 28, 9);
        Enter(*season, Entered(NextSeason, 2));
        return season;
    }

    std::int32_t SeasonDot() { return RedDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_Ark_SeasonReward)); }

    // The services that Start makes hold pointers to these members and to the base's, so a test
    // must not keep a service longer than the fixture.
    Gateway gateway;
    ::Testing::BatchLog batches{Store};
    ArkScheduleService schedule{&Clock};
    ArkBanService bans{&Configs};
};

// Follows one season from play to payment. The steps build on each other: the failed claim leaves
// the state that the retry needs, and the last claim shows that the retry left nothing to pay.
TEST_F(ArkSeasonServiceTest, ANewSeasonZeroesTheCurrenciesAndTheDeckAndPaysLastSeasonsRewardsOnceAcrossAServerCut)
{
    auto season = Start();
    ASSERT_TRUE(Enter(*season, Entered(ThisSeason)).IsNewSeason);
    Play(57);

    // The season ends; the entry on Monday answers the next one and moves the stage aside.
    Clock.Now = Utc(2026, 12, 28, 9);
    // Moving the clock does not touch the dot by itself; it is the entry below that raises it to
    // 1.
    EXPECT_EQ(SeasonDot(), 0);
    auto entered = Enter(*season, Entered(NextSeason, 2));
    ASSERT_TRUE(entered.IsSuccess);
    EXPECT_TRUE(entered.IsNewSeason);
    // It is Monday the 28th and the season just entered starts on January 1, so it is already the
    // current season in the record but not yet open for play.
    EXPECT_FALSE(entered.IsScheduleActive);
    EXPECT_TRUE(entered.HasPendingReward);
    EXPECT_EQ(entered.PreviousSeasonRank, 2);
    EXPECT_EQ(entered.PreviousSeasonMaxStage, 57);
    const auto& record = Record();
    EXPECT_EQ(record.LastSeasonStartDate, NextSeason);
    EXPECT_EQ(record.MaxClearedStage, 0);
    // The best stage ever reached survives the reset, while the season's own stage returns to 0.
    EXPECT_EQ(record.HighestClearedStage, 57);
    EXPECT_TRUE(record.EquippedUnits.empty());
    EXPECT_TRUE(record.UnlockedUnitSlots.empty());
    EXPECT_TRUE(record.OwnedCards.empty());
    EXPECT_TRUE(record.OwnedModules.empty());
    EXPECT_TRUE(record.ShopPurchases.empty());
    EXPECT_EQ(record.AtkLevel, 0);
    EXPECT_FALSE(record.IsPatrolInitialized);
    for (auto type :
         {ArkCurrencyType::ArkGold, ArkCurrencyType::ArkGem, ArkCurrencyType::ArkRareKey, ArkCurrencyType::ArkEpicKey})
        EXPECT_EQ(ArkWallet.Field(type).Value(), 0);
    // Reads the saved record and not the wallet model, whose fields were checked just above.
    EXPECT_EQ(record.ArkGold, 0) << "the zeroed wallet is saved";
    EXPECT_EQ(SeasonDot(), 1);

    // The server is cut during the claim: nothing is paid, and the reward still waits.
    gateway.ResetAnswers.push_back(Gateway::Cut());
    EXPECT_FALSE(Claim(*season).Success);
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"[MISSING:toast.ark.season.claim_failed]"}));
    EXPECT_TRUE(Granter.Granted.empty());
    EXPECT_TRUE(season->HasPendingSeasonReward());

    // The retry is paid: the ranking row of rank 2 and the stage rows up to 57, stamina included. It is the
    // same claim: its reset names the season that the entry offered, under the same id, so that a retry
    // after a later season has ended resets the claimed season and not that one.
    gateway.ResetAnswers.push_back(Gateway::Accepted());
    auto claimed = Claim(*season);
    ASSERT_TRUE(claimed.Success);
    ASSERT_EQ(gateway.Resets.size(), 2u);
    // The reset names the season that ended, seven days before the one just entered, which is
    // 2026-12-25.
    EXPECT_EQ(gateway.Resets[0].PrevSeasonStartTime,
              ArkScheduleService::ParseIsoUtc(NextSeason)->AddDays(-7).ToIsoString());
    EXPECT_FALSE(gateway.Resets[0].PrevSeasonStartTime.empty());
    EXPECT_EQ(gateway.Resets[0].OpId.size(), 32u);
    EXPECT_EQ(gateway.Resets[1].PrevSeasonStartTime, gateway.Resets[0].PrevSeasonStartTime);
    EXPECT_EQ(gateway.Resets[1].OpId, gateway.Resets[0].OpId);
    // Rank 2 falls in row 1 and earns 100 gems, and stage 57 reaches the 50 row for 80 more; the
    // two are joined into one reward of 180. That is why four earned rewards give three grants.
    const std::vector<ArkGrantedReward> paid{
        {StageRewardType::Gem, 180}, {StageRewardType::Gold, 500}, {StageRewardType::Stamina, 20}};
    EXPECT_EQ(claimed.GrantedRewards, paid);
    EXPECT_EQ(Granter.Granted.size(), 3u);
    EXPECT_EQ(SeasonDot(), 0);
    EXPECT_FALSE(season->HasPendingSeasonReward());
    // The claimed board is also removed from the remembered answer, so a later claim cannot find
    // the ranking reward there again.
    EXPECT_FALSE(season->LastEnterResponse()->PrevRankingInfo);

    // A second claim, and the next entry of the same season, pay nothing more.
    gateway.ResetAnswers.push_back(Gateway::Accepted());
    // The server would accept this reset too, so the empty result comes from the service having
    // nothing left to pay and not from a refusal.
    EXPECT_TRUE(Claim(*season).GrantedRewards.empty());
    auto again = Enter(*season, Entered(NextSeason));
    EXPECT_FALSE(again.IsNewSeason);
    EXPECT_FALSE(again.HasPendingReward);
    EXPECT_EQ(Granter.Granted.size(), 3u);
}

// Holds the server's answer open to see what happens while a claim is on its way: a second claim
// must be turned away, and the record and the payment must be written together.
TEST_F(ArkSeasonServiceTest, OnlyOneClaimWaitsForTheServerAndItsMarkLandsWithWhatItPays)
{
    auto season = StartAfterASeasonOf57();

    // The lobby that asked first has closed; the one opened after it asks again.
    gateway.HoldReset.emplace();
    // Two answers are ready, so if the second claim did go out it would be answered and paid, and
    // the checks below would show it.
    gateway.ResetAnswers = {Gateway::Accepted(), Gateway::Accepted()};
    auto first = season->ClaimPreviousSeasonRewardAsync({});
    auto second = season->ClaimPreviousSeasonRewardAsync({});
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result().Success);
    EXPECT_EQ(gateway.ResetCalls, 1) << "the second claim never reaches the server";
    // Being turned away while another claim waits is not reported to the player as a failure.
    EXPECT_TRUE(TakeToasts().empty());

    // The mark is taken before the answer is let through, so only writes made by finishing the
    // claim are looked at.
    const auto beforeAnswer = batches.Mark();
    Granter.Writes = &batches;
    gateway.HoldReset->TrySetResult();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result().Success);
    EXPECT_EQ(Granter.Granted.size(), 3u) << "the season is paid once";
    // The claim's mark and what it pays land in one write batch.
    auto written = batches.BatchesSince(beforeAnswer, "ArkProgressData");
    const auto granted = batches.BatchesSince(beforeAnswer, "grant");
    written.insert(written.end(), granted.begin(), granted.end());
    ASSERT_EQ(written.size(), 4u);
    EXPECT_GT(written[0], 0);
    EXPECT_EQ(std::ranges::count(written, written[0]), 4);

    // With the first claim answered, a claim may be asked again (and finds nothing left).
    gateway.HoldReset.reset();
    EXPECT_TRUE(Claim(*season).Success);
    EXPECT_EQ(Granter.Granted.size(), 3u);
}

// Cancelling counts only until the reset has been sent. After that the server may already have
// cleared the season, so giving up would lose the reward.
TEST_F(ArkSeasonServiceTest, AClaimSentFinishesAndPaysWhenTheLobbyClosesWhileTheServerAnswers)
{
    auto season = StartAfterASeasonOf57();

    // A lobby already gone sends nothing.
    Engine::CancellationSource closed;
    closed.Cancel();
    auto unsent = season->ClaimPreviousSeasonRewardAsync(closed.Token());
    ASSERT_TRUE(unsent.IsCompleted());
    EXPECT_EQ(gateway.ResetCalls, 0);

    // The server takes the reset; the lobby closes before its answer comes.
    Engine::CancellationSource lobby;
    gateway.HoldReset.emplace();
    gateway.ResetAnswers = {Gateway::Accepted()};
    auto claim = season->ClaimPreviousSeasonRewardAsync(lobby.Token());
    EXPECT_EQ(gateway.ResetCalls, 1);
    // The cancel comes between the sending and the answer, the moment at which the token must no
    // longer stop the claim.
    lobby.Cancel();
    gateway.HoldReset->TrySetResult();
    ASSERT_TRUE(claim.IsCompleted());
    ASSERT_TRUE(claim.Result().Success);
    EXPECT_EQ(Granter.Granted.size(), 3u) << "what the server took is paid";
    EXPECT_FALSE(season->HasPendingSeasonReward());
}

// One way of going on after a claim whose answer was lost, and how many further resets the service
// should send.
struct LostClaim
{
    const char* Name;
    // True claims again with the same service; false drops it and enters with a new one, which has
    // only the saved record to go by.
    bool Retry;
    // The next entry after a new start: the board still offered, none, or a later season's.
    std::optional<std::int32_t> OfferedRank;
    bool LaterSeason;
    int Resends;
};

class ArkLostClaimTest : public ArkSeasonServiceTest, public ::testing::WithParamInterface<LostClaim>
{};

// The server takes the claim's reset and its answer is lost: it no longer offers the season's board, so
// the ranking reward is paid from what the claim kept, once, by the claim's retry, by the next entry
// after a new start (sending the reset again only while the server still offers that season), or by the
// entry of a later season, which keeps that season's own reward for its own claim.
TEST_P(ArkLostClaimTest, AClaimWhoseAnswerIsLostIsPaidOnceByTheRetryOrTheNextEntry)
{
    const LostClaim& c = GetParam();
    const std::vector<ArkGrantedReward> paid{
        {StageRewardType::Gem, 180}, {StageRewardType::Gold, 500}, {StageRewardType::Stamina, 20}};
    auto season = StartAfterASeasonOf57();
    // The call counts as sent but its answer is cut off, so the service cannot tell whether the
    // server took the reset and has to keep the claim.
    gateway.ResetAnswers = {Gateway::Cut()};
    EXPECT_FALSE(Claim(*season).Success);
    EXPECT_TRUE(Granter.Granted.empty());
    EXPECT_TRUE(season->HasPendingSeasonReward());
    // Taken after the lost claim, so that Resends counts only the resets sent later.
    const int sent = gateway.ResetCalls;

    // Queued for every case, including those expected to send nothing, so an unwanted reset would
    // be accepted and counted.
    gateway.ResetAnswers = {Gateway::Accepted()};
    if (c.Retry)
        EXPECT_EQ(Claim(*season).GrantedRewards, paid);
    else
    {
        // The old service goes before the new one is made, so the kept claim can reach the payment
        // only by way of the record.
        season.reset();
        season = Start();
        if (c.LaterSeason)
        {
            // Progress made in the season after the claimed one. The coming entry must move this
            // 12 aside without mixing it into the kept claim from stage 57.
            Record().MaxClearedStage = 12;
            Clock.Now = Utc(2027, 1, 11, 9);
        }
        Enter(*season, Entered(c.LaterSeason ? "2027-01-08T00:00:00.0000000Z" : NextSeason, c.OfferedRank));
    }
    EXPECT_EQ(gateway.ResetCalls - sent, c.Resends);
    // The same in all four cases: 180 gems, 500 gold and 20 stamina, whether paid by the retry or
    // by the entry.
    EXPECT_EQ(Granter.Granted.size(), 3u) << "the lost claim is paid once";
    EXPECT_FALSE(Record().PendingSeasonClaim.Waits());
    // A later season's stage waits for its own claim; the claimed season pays nothing more.
    EXPECT_EQ(season->HasPendingSeasonReward(), c.LaterSeason);
    EXPECT_EQ(Record().PrevSeasonMaxClearedStage, c.LaterSeason ? 12 : 0);
    gateway.ResetAnswers = {Gateway::Accepted()};
    const auto again = Claim(*season);
    EXPECT_TRUE(again.Success);
    // In the later season, rank 7 falls in the row for ranks 4 to 10, which wants stage 30, so
    // stage 12 earns no ranking reward. It does reach the stage 10 row, which makes one more
    // grant, four in all.
    EXPECT_EQ(again.GrantedRewards.size(), c.LaterSeason ? 1u : 0u);
    EXPECT_EQ(Granter.Granted.size(), c.LaterSeason ? 4u : 3u);
}

// In order: the retry sends the reset again; a new start with no board offered pays without
// sending; a new start that is still offered rank 2 sends once more; a later season pays the kept
// claim without sending and leaves its own reward waiting.
INSTANTIATE_TEST_SUITE_P(Answers, ArkLostClaimTest,
                         ::testing::Values(LostClaim{"RetriedInTheLobby", true, std::nullopt, false, 1},
                                           LostClaim{"TakenThenANewStart", false, std::nullopt, false, 0},
                                           LostClaim{"NeverTakenThenANewStart", false, 2, false, 1},
                                           LostClaim{"ALaterSeasonEntered", false, 7, true, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ArkSeasonServiceTest, AClaimInTheNewSeasonKeepsItsStageAndASecondNewSeasonKeepsAnUnclaimedReward)
{
    auto season = Start();
    Enter(*season, Entered(ThisSeason));
    Play(40);
    Clock.Now = Utc(2027, 1, 1, 8);
    Enter(*season, Entered(NextSeason));
    Record().MaxClearedStage = 6;

    // A third season comes before the claim, with nothing cleared in the second: the 40 still waits.
    Record().MaxClearedStage = 0;
    Clock.Now = Utc(2027, 1, 8, 8);
    auto third = Enter(*season, Entered("2027-01-08T00:00:00.0000000Z"));
    EXPECT_TRUE(third.HasPendingReward);
    EXPECT_EQ(third.PreviousSeasonMaxStage, 40);

    Record().MaxClearedStage = 12;
    gateway.ResetAnswers.push_back(Gateway::Accepted());
    auto claimed = Claim(*season);
    ASSERT_TRUE(claimed.Success);
    // Stage 40 reaches the rows for 10 and 30 but not the one for 50, and no entry gave a rank, so
    // gold and stamina are all that is paid.
    EXPECT_EQ(claimed.GrantedRewards.size(), 2u);
    EXPECT_EQ(Record().MaxClearedStage, 12) << "the claim leaves this season's stage to the season's reset";
}

TEST_F(ArkSeasonServiceTest, TheSameInstantWrittenOtherwiseIsTheSameSeasonAndAnEmptySaveIsANewOne)
{
    // An empty saved date counts as a new season, but an empty date from the server does not, so
    // an incomplete answer cannot wipe a player's progress. Dates that can be read are compared as
    // instants; the last pair shows that two different texts that are not dates still count as
    // different seasons.
    EXPECT_TRUE(ArkSeasonService::IsNewSeason("", ThisSeason));
    EXPECT_FALSE(ArkSeasonService::IsNewSeason(ThisSeason, ""));
    EXPECT_FALSE(ArkSeasonService::IsNewSeason("2025-09-26T00:00:00Z", "2025-09-26T00:00:00.000Z"));
    EXPECT_TRUE(ArkSeasonService::IsNewSeason("2025-09-26T00:00:00Z", "2025-10-03T00:00:00Z"));
    EXPECT_TRUE(ArkSeasonService::IsNewSeason("season-a", "season-b"));

    // A reference to the log's own list, so its size follows the entries made below.
    const auto& changes = Log.Record<ArkSeasonStateChangedMessage>();
    auto season = Start();
    auto first = Enter(*season, Entered("2025-09-26T00:00:00Z"));
    EXPECT_TRUE(first.IsNewSeason) << "a first-time player's entry resets too";
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes.back().ShouldResetPass);
    Record().MaxClearedStage = 3;
    auto same = Enter(*season, Entered("2025-09-26T00:00:00.000Z"));
    EXPECT_FALSE(same.IsNewSeason);
    // The saved date takes the server's latest spelling even though the season is the same and the
    // progress stays.
    EXPECT_EQ(Record().LastSeasonStartDate, "2025-09-26T00:00:00.000Z");
    EXPECT_EQ(Record().MaxClearedStage, 3);
    ASSERT_EQ(changes.size(), 2u);
    // An entry into the same season still sends the message, but without asking for the pass to be
    // reset.
    EXPECT_FALSE(changes.back().ShouldResetPass);
}

TEST_F(ArkSeasonServiceTest, TheFirstRankingRowInRangeDecidesAndEachSlotOfABoxOpensItAtLeastOnce)
{
    auto season = Start();
    Enter(*season, Entered(ThisSeason));
    // The previous season's state is written by hand. Further entries name the same season, so
    // they move no stage aside and the 20 stays in place for all the ranking rows tried below.
    Record().HasPendingSeasonReward = false;
    Record().PrevSeasonMaxClearedStage = 20;

    // Rank 5: the row 4-10 wants stage 30, and the open row after it is not tried.
    Enter(*season, Entered(ThisSeason, 5));
    EXPECT_FALSE(season->TryGetPendingRankingReward());
    // An open end matches every rank from its start on.
    ::Testing::PutArkRows(Configs, std::vector<ArkRankingRewardConfig>{RankingRow(3, 4, 0, 0)});
    Enter(*season, Entered(ThisSeason, 4000));
    ASSERT_TRUE(season->TryGetPendingRankingReward());
    EXPECT_EQ(season->TryGetPendingRankingReward()->Id, 3);
    // Stage 20 reaches only the row that requires 10.
    EXPECT_EQ(season->GetPendingStageRewards().size(), 1u);

    ArkRankingRewardConfig boxes = RankingRow(1, 1, 1, 0);
    boxes.RandomBoxId1 = 9;
    boxes.RandomBoxId2 = 9;
    // The first slot has amount 0 and still opens its box once, the second opens three. Both name
    // box 9, so they are reported as one entry of 4.
    boxes.RewardAmount1 = 0;
    boxes.RewardAmount2 = 3;
    ::Testing::PutArkRows(Configs, std::vector<ArkRankingRewardConfig>{boxes});
    Enter(*season, Entered(ThisSeason, 1));
    auto opened = std::make_shared<CountingBoxes>();
    Tavrik::Services::MainInstaller::Bind<IRandomBoxService>(std::static_pointer_cast<IRandomBoxService>(opened));
    gateway.ResetAnswers.push_back(Gateway::Accepted());
    auto claimed = Claim(*season);
    // Unbound before the assertion, which can leave the test early; otherwise the counting service
    // would stay in the locator for later tests.
    Tavrik::Services::MainInstaller::Clean<IRandomBoxService>();
    ASSERT_TRUE(claimed.Success);
    EXPECT_EQ(claimed.GrantedBoxes, (std::vector<ArkGrantedBox>{{9, 4}}));
    EXPECT_EQ(opened->Opened, (std::vector<std::int32_t>{9, 9, 9, 9}));
    EXPECT_EQ(claimed.BoxResults.size(), 4u);
}

// Separates what a failed entry must keep, the last good answer, from what it must drop, the
// schedule and the module bans that came with that answer.
TEST_F(ArkSeasonServiceTest, AFailedEntryToastsKeepsTheLastAnswerAndLeavesTheForcedBans)
{
    auto season = Start();
    EXPECT_TRUE(bans.BannedUnitIds().empty()) << "no bans before the first entry attempt";
    auto failed = Enter(*season, Gateway::Enter::Failure(Server::ServerErrorKind::Network, 0, "down"));
    EXPECT_FALSE(failed.IsSuccess);
    EXPECT_EQ(TakeToasts(), (std::vector<std::string>{"[MISSING:toast.ark.enter_failed]"}));
    // Unit bans do not depend on the server: the attempt alone brings them in, even though it
    // failed.
    EXPECT_EQ(bans.BannedUnitIds(), (std::vector<std::int32_t>{3, 8}));
    EXPECT_FALSE(season->LastEnterResponse());

    Enter(*season, Entered(ThisSeason));
    EXPECT_EQ(bans.BannedModuleIds(), (std::vector<std::int32_t>{7, 12}));
    EXPECT_TRUE(bans.IsUnitBanned(3));
    // Unit 9 is the row with a weight but no forced ban.
    EXPECT_FALSE(bans.IsUnitBanned(9));
    EXPECT_TRUE(schedule.IsActive());
    Gateway::Enter empty;
    empty.Data.emplace();
    EXPECT_FALSE(Enter(*season, empty).IsSuccess) << "an answer without a season is a failed entry";
    ASSERT_TRUE(season->LastEnterResponse());
    EXPECT_EQ(season->LastEnterResponse()->SeasonData->RankingStartDate, ThisSeason);
    // The remembered answer still names the season, but the schedule no longer relies on it.
    EXPECT_FALSE(schedule.HasSchedule());
    EXPECT_TRUE(bans.BannedModuleIds().empty());
    // The developer switch lifts the forced unit bans as well.
    bans.SetDevReleaseUnitBans(true);
    EXPECT_FALSE(bans.IsUnitBanned(3));
    EXPECT_TRUE(bans.BannedUnitIds().empty());
}

// No second entry is made here: the service works out the pending reward from the clock and the
// season's current stage.
TEST_F(ArkSeasonServiceTest, TheDotLightsWhenTheSeasonEndsBeforeTheNextEntry)
{
    auto season = Start();
    Enter(*season, Entered(ThisSeason));
    Record().MaxClearedStage = 12;
    EXPECT_FALSE(season->HasPendingSeasonReward());
    // One second past the end that the entry answer gave, three days after the start.
    Clock.Now = Utc(2026, 12, 28, 0) + TimeSpan::FromSeconds(1);
    EXPECT_TRUE(season->HasPendingSeasonReward());
    Record().MaxClearedStage = 9;
    EXPECT_FALSE(season->HasPendingSeasonReward()) << "no stage row is earned below stage 10";
}

// Goes from the fallback rules to the server's dates and back, with one schedule that reads the
// same clock throughout.
TEST(ArkScheduleServiceTest, WithoutTheServersDatesTheWeeklyWindowAndThreeDaysDecide)
{
    ::Testing::FixedClock clock{Utc(2026, 12, 24, 18)};
    ArkScheduleService schedule(&clock);
    // Thursday 18:00: six hours to Friday.
    EXPECT_EQ(schedule.GetTimeUntilStart(), TimeSpan(6, 0, 0));
    EXPECT_FALSE(schedule.IsWithinWeeklyWindow());
    clock.Now = Utc(2026, 12, 25, 7);
    EXPECT_EQ(schedule.GetTimeUntilStart(), TimeSpan::Zero());
    EXPECT_TRUE(schedule.IsWithinWeeklyWindow());
    clock.Now = Utc(2026, 12, 27, 23);
    // On Sunday at 23:00 the count already runs to the next Friday: one hour to Monday and four
    // days more.
    EXPECT_EQ(schedule.GetTimeUntilStart(), TimeSpan::FromDays(4) + TimeSpan(1, 0, 0));
    // Without server dates a season lasts three days from its start. One from the 24th ended on
    // the 27th at 00:00, while one from the 25th runs until the 28th and is still on.
    EXPECT_TRUE(schedule.HasSeasonEnded(Utc(2026, 12, 24)));
    EXPECT_FALSE(schedule.HasSeasonEnded(Utc(2026, 12, 25)));

    Server::ArkSeasonData data;
    data.RankingStartDate = "2026-12-25T00:00:00Z";
    // The offset counts: midnight at +09:00 is 15:00 UTC on the day before.
    data.RankingEndDate = "2026-12-28T00:00:00+09:00";
    schedule.SetSchedule(&data);
    ASSERT_TRUE(schedule.HasSchedule());
    EXPECT_EQ(*schedule.SeasonEndUtc(), Utc(2026, 12, 27, 15));
    EXPECT_FALSE(schedule.IsActive());
    // The same question was answered with false above. The server's end at 15:00 now replaces the
    // three-day rule, and at 23:00 it has passed.
    EXPECT_TRUE(schedule.HasSeasonEnded(Utc(2026, 12, 25)));
    EXPECT_EQ(schedule.GetTimeRemaining(), TimeSpan::Zero());
    clock.Now = Utc(2026, 12, 27, 15);
    EXPECT_TRUE(schedule.IsActive()) << "both ends count";
    // One unreadable date is enough to drop the whole schedule, even though the start is still
    // valid.
    data.RankingEndDate = "not a date";
    schedule.SetSchedule(&data);
    EXPECT_FALSE(schedule.HasSchedule());
    EXPECT_FALSE(ArkScheduleService::ParseIsoUtc(""));
}

} // namespace
} // namespace Quellmark::Modes
