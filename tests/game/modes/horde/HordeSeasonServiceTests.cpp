/*
 * Drives the weekly season through its entry, its ranking and the reward claim for the week
 * before, on a scripted gateway and a clock set by hand. An entry brings the settlement; a claim
 * first stores a pending record with the week and an id, then goes to the server, and an accepted
 * answer pays the wallet and drops the record. If the answer is lost, the record stays and a later
 * entry, a repeated claim or the lobby's finish sends the same claim again. The record store and
 * the wallet outlive the service, so a second Start acts as a restart of the game. Gateway answers
 * have to be set before the call that uses them.
 */
#include "engine/core/DateTime.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/HordeProgressData.h"
#include "game/data/support/BatchLog.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/modes/horde/HordeFakes.h"
#include "game/modes/horde/HordeOfflineStub.h"
#include "game/modes/horde/HordeSeasonService.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/support/PurchaseFakes.h"

#include <gtest/gtest.h>

namespace Quellmark::Modes {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Gateway = ::Testing::ScriptedHordeGateway;

// Builds a successful entry answer. The default week starts on the Friday before the fixture's
// clock, and an empty settlement means that the server has nothing to pay for it.
Gateway::Enter Entered(std::optional<Server::HordePrevTierInfo> settlement,
                       std::string weekStart = "2026-12-18T00:00:00.000Z")
{
    Gateway::Enter answer;
    answer.Data = Server::InfinityRankingEnterResponse{};
    answer.Data->PrevSeasonStartTime = std::move(weekStart);
    answer.Data->TierInfo = HordeOfflineStub::CreateTierInfo(1, 2);
    answer.Data->PrevSeasonSettlement = std::move(settlement);
    return answer;
}

class HordeSeasonServiceTest : public ::testing::Test
{
protected:
    // Tiers 0 and 1 of the settlements below find these two rows at grade 2. Both columns give
    // Gem, 30 + 20, so a claim pays 50 as one merged item; a tier without a row, such as 5, pays
    // nothing.
    HordeSeasonServiceTest()
    {
        HordeTierRewardConfig bronze;
        bronze.Tier = HordeTier::Bronze;
        bronze.Grade = 2;
        bronze.RewardType1 = StageRewardType::Gem;
        bronze.RewardAmount1 = 30;
        bronze.RewardType2 = StageRewardType::Gem;
        bronze.RewardAmount2 = 20;
        HordeTierRewardConfig silver = bronze;
        silver.Tier = HordeTier::Silver;
        ::Testing::PutRows(configs, std::vector<HordeTierRewardConfig>{bronze, silver});
        // The node is registered before any service starts, so the service's updates and SeasonDot
        // work on an existing dot.
        redDots.RegisterNode(std::string(Contracts::RedDotPaths::Lobby_Horde_SeasonReward));
    }

    // Makes a new service on the same store, wallet, gateway and clock. What a second one knows
    // about an earlier claim can come just from the stored record, which is how the tests play a
    // restart.
    std::shared_ptr<HordeSeasonService> Start()
    {
        return std::make_shared<HordeSeasonService>(HordeSeasonServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &store,
            .TimeService = &clock,
            .ServerGateway = &gateway,
            .WalletCommandService = &walletCommands,
            .ArkWalletCommandService = &arkWalletCommands,
            .RedDotService = &redDots,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .SaveSync = &sync,
            .PersistGate = &batches,
        });
    }

    template <typename T>
    T Run(Engine::Task<T> task)
    {
        // No loop runs here, so the task has to be finished when it is handed in. A claim held
        // back by the gateway must not be passed in before its answer is set.
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    std::int32_t SeasonDot() { return redDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_Horde_SeasonReward)); }
    // Fetches the stored record anew, so a check sees what the service has written up to that
    // moment.
    HordeProgressData& Record() { return *store.GetData<HordeProgressData>(); }

    // The store is built on the preferences, and the batch log and wallets on the store, so this
    // order of declaration has to stay.
    Engine::MemoryPreferences preferences;
    ::Testing::RecordStore store{preferences};
    ::Testing::BatchLog batches{store};
    ::Testing::MessageLog log;
    // A Friday.
    ::Testing::FixedClock clock{DateTime::FromParts(2026, 12, 25, 10, 0, 0, 0, DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    ArkWalletModel arkWallet{store};
    Tavrik::Services::CommandService<ArkWalletModel> arkWalletCommands{arkWallet, log};
    Gateway gateway;
    ::Testing::ScriptedSync sync;
    ::Testing::RecordingRedDots redDots;
    ::Testing::RecordingToasts toasts;
    ::Testing::FakeLocalization localization;
};

TEST_F(HordeSeasonServiceTest, WeeksStartAtMidnightOfTheResetDay)
{
    auto season = Start();
    struct Case
    {
        DateTime Now;
        const char* WeekStart;
        std::int32_t Seconds;
    };
    const std::int32_t day = 86400;
    for (const auto& c : {
             // From Friday 10:00 to the next Friday's midnight there are 6 days and 14 hours:
             // 518400 + 50400 = 568800 seconds. The second case lies one hour before the reset.
             // The third is the reset moment itself, which already belongs to the new week and so
             // has the full 7 days left, not 0.
             Case{DateTime::FromParts(2026, 12, 25, 10, 0, 0, 0, DateTimeKind::Utc), "2026-12-25", 6 * day + 14 * 3600},
             Case{DateTime::FromParts(2026, 12, 31, 23, 0, 0, 0, DateTimeKind::Utc), "2026-12-25", 3600},
             Case{DateTime::FromParts(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), "2027-01-01", 7 * day},
         })
    {
        // One service sees all three times, so it has to read the clock on each call and cannot
        // keep the week it started in.
        clock.Now = c.Now;
        EXPECT_EQ(season->GetCurrentWeekStartUtcDate(), c.WeekStart) << c.Now.ToIsoString();
        EXPECT_EQ(season->GetSecondsUntilSeasonReset(), c.Seconds) << c.Now.ToIsoString();
    }
}

TEST_F(HordeSeasonServiceTest, TheRankingOpensWithTheWeeksFirstScoreAndClosesAtTheReset)
{
    auto season = Start();
    // Without a score this week the request is refused on the client: a toast is shown and the
    // gateway is not called.
    EXPECT_FALSE(Run(season->GetRankAsync({})));
    EXPECT_EQ(toasts.Shown.back(), "[MISSING:horde.toast.ranking_locked]");
    EXPECT_EQ(gateway.RankCalls, 0);

    // The mark is stored with the current week, 2026-12-25, which is what lets it run out by
    // itself later.
    season->MarkPlayedThisWeek();
    EXPECT_TRUE(season->CanOpenRanking());
    Gateway::Rank rank;
    rank.Data = HordeOfflineStub::CreateGetRankResponse(1200, nullptr);
    gateway.RankAnswers = {rank};
    auto answer = Run(season->GetRankAsync({}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->MyScore, 1200);

    // One second past the reset. The stored mark still says played, but its week no longer matches
    // the clock's.
    clock.Now = DateTime::FromParts(2027, 1, 1, 0, 0, 1, 0, DateTimeKind::Utc);
    EXPECT_FALSE(season->CanOpenRanking()) << "closed before the next entry refreshes the mark";
    gateway.EnterAnswers = {Entered(std::nullopt)};
    ASSERT_TRUE(Run(season->EnterAsync({})).IsSuccess);
    // The entry moves the mark to the new week and clears it, so the ranking stays locked until a
    // score is made in that week.
    EXPECT_EQ(Record().WeeklyPlayed.WeekStartUtcDate, "2027-01-01");
    EXPECT_FALSE(Record().WeeklyPlayed.HasPlayedThisWeek);
}

TEST_F(HordeSeasonServiceTest, EntryFailuresToastByTheirServerCode)
{
    auto season = Start();
    struct Case
    {
        std::int32_t Code;
        HordeSeasonEnterError Error;
        std::string_view Toast;
    };
    for (const auto& c :
         {Case{6000, HordeSeasonEnterError::ContentEnded, LocalizationKeys::HordeToastContentEnded},
          Case{6001, HordeSeasonEnterError::SettlementInProgress, LocalizationKeys::HordeToastSettlementInProgress},
          Case{0, HordeSeasonEnterError::Failed, LocalizationKeys::HordeToastEnterFailed}})
    {
        // The failure kind and the HTTP status are the same in the three cases, so the server code
        // alone has to pick the error and the toast. Code 0 stands for one without a meaning of
        // its own and falls to the general error.
        auto answer = Gateway::Enter::Failure(Server::ServerErrorKind::Server, 200, "no");
        answer.Code = c.Code;
        gateway.EnterAnswers = {answer};
        auto result = Run(season->EnterAsync({}));
        EXPECT_FALSE(result.IsSuccess);
        EXPECT_EQ(result.Error, c.Error);
        EXPECT_EQ(result.ServerCode, c.Code);
        EXPECT_EQ(toasts.Shown.back(), "[MISSING:" + std::string(c.Toast) + "]");
    }
    // A failed entry must not leave a response behind that later code could take for a valid one.
    EXPECT_FALSE(season->LastEnterResponse());
}

TEST_F(HordeSeasonServiceTest, ASettlementOfAPlayerWhoTookPartIsPaidOnceAndRaisesTheBestTier)
{
    auto season = Start();
    // Not taken part: kept, but neither shown nor dotted.
    gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(0, 2, 0, 0, 3))};
    ASSERT_TRUE(Run(season->EnterAsync({})).IsSuccess);
    // HasPendingSettlement asks whether there is something to claim, PendingSettlement whether the
    // server sent a settlement at all. A player without a score has the second but not the first.
    EXPECT_FALSE(season->HasPendingSettlement());
    EXPECT_TRUE(season->PendingSettlement());
    EXPECT_EQ(SeasonDot(), 0);

    // The same tier and grade, now with a score and a rank, which makes the settlement claimable
    // and lights the dot.
    gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(0, 2, 9000, 12, 3))};
    ASSERT_TRUE(Run(season->EnterAsync({})).HasPendingSettlement);
    EXPECT_EQ(SeasonDot(), 1);
    gateway.ClaimAnswers = {Gateway::Accepted()};
    auto claim = Run(season->ClaimSettlementAsync({}));
    ASSERT_TRUE(claim.Success);
    // Two Gem columns of 30 and 20 arrive as one item of 50, so the reward list shows the kind
    // once.
    ASSERT_EQ(claim.GrantedItems.size(), 1u);
    EXPECT_EQ(claim.GrantedItems[0].Amount, 50);
    EXPECT_EQ(wallet.Gem().Value(), 50);
    EXPECT_EQ(Record().HighestAchievedTier, 0);
    EXPECT_EQ(SeasonDot(), 0);
    // The first claim used up the settlement, so this one fails on the client and the balance
    // stays at 50.
    EXPECT_FALSE(Run(season->ClaimSettlementAsync({})).Success) << "paid once";
    EXPECT_EQ(wallet.Gem().Value(), 50);

    // A higher tier raises the best one, a lower one leaves it; a tier without a reward row pays
    // nothing and says so, yet counts as claimed.
    for (const auto& [tier, grade, best, gems] :
         {std::tuple{1, 2, 1, 100}, std::tuple{0, 2, 1, 150}, std::tuple{5, 1, 5, 150}})
    {
        // The Gem total runs on from 50: tier 1 pays 50 and gives 100, tier 0 pays 50 and gives
        // 150, tier 5 has no row and leaves 150. The entries share the default week, so a claim
        // goes by the settlement that the last entry brought and not by a list of weeks already
        // paid.
        gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(tier, grade, 100, 3, 0))};
        Run(season->EnterAsync({}));
        gateway.ClaimAnswers = {Gateway::Accepted()};
        EXPECT_TRUE(Run(season->ClaimSettlementAsync({})).Success);
        EXPECT_EQ(Record().HighestAchievedTier, best);
        EXPECT_EQ(wallet.Gem().Value(), gems);
    }
    // Comes from the last round, tier 5: its claim succeeded at the server, and the toast tells
    // that no reward came out of it.
    EXPECT_EQ(toasts.Shown.back(), "[MISSING:horde.toast.season_claim_failed]");
}

TEST_F(HordeSeasonServiceTest, AClaimsRewardsLandWithTheDropOfItsPendingRecord)
{
    auto season = Start();
    gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(0, 2, 9000, 12, 3))};
    ASSERT_TRUE(Run(season->EnterAsync({})).HasPendingSettlement);
    gateway.ClaimAnswers = {Gateway::Accepted()};
    ASSERT_TRUE(Run(season->ClaimSettlementAsync({})).Success);
    EXPECT_EQ(wallet.Gem().Value(), 50);
    EXPECT_TRUE(Record().PendingSeasonClaim.SeasonStartTime.empty());
    // Checked to be above 0 first, so that the comparison below cannot hold merely because neither
    // write belongs to a batch. If the two were stored apart, a stop between them could pay the
    // week twice or lose its reward.
    EXPECT_GT(batches.BatchOf("WalletData"), 0);
    EXPECT_EQ(batches.BatchOf("HordeProgressData"), batches.BatchOf("WalletData"))
        << "the rewards and the drop of the pending claim land together";

    // A claim that an entry finishes lands the same way.
    gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(1, 2, 100, 3, 0), "2026-12-11T00:00:00.000Z")};
    Run(season->EnterAsync({}));
    // The timeout leaves it open whether the server took the claim, so the pending record has to
    // stay for the next entry.
    gateway.ClaimAnswers = {Gateway::Plain::Failure(Server::ServerErrorKind::Timeout, 0, "lost")};
    EXPECT_FALSE(Run(season->ClaimSettlementAsync({})).Success);
    ASSERT_FALSE(Record().PendingSeasonClaim.SeasonStartTime.empty());
    // Taken after the failed claim, so that just the writes of the finishing entry are looked at.
    const auto mark = batches.Mark();
    gateway.ClaimAnswers = {Gateway::Accepted()};
    // This entry brings no settlement of its own, so the payment that follows can come from the
    // pending record alone.
    gateway.EnterAnswers = {Entered(std::nullopt)};
    Run(season->EnterAsync({}));
    EXPECT_TRUE(Record().PendingSeasonClaim.SeasonStartTime.empty());
    const auto wallets = batches.BatchesSince(mark, "WalletData");
    ASSERT_FALSE(wallets.empty());
    EXPECT_GT(wallets.back(), 0);
    // The last wallet write and the last write of the progress record must share a batch, as they
    // do for a direct claim.
    EXPECT_EQ(batches.BatchOf("HordeProgressData"), wallets.back());
}

TEST_F(HordeSeasonServiceTest, AClaimThatTheServerRefusesKeepsTheSettlement)
{
    auto season = Start();
    gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(0, 2, 9000, 12, 0))};
    Run(season->EnterAsync({}));
    gateway.ClaimAnswers = {Gateway::Refused()};
    EXPECT_FALSE(Run(season->ClaimSettlementAsync({})).Success);
    // A refusal changes nothing for the player: the settlement can still be claimed, no Gem was
    // paid and the dot stays lit.
    EXPECT_TRUE(season->HasPendingSettlement());
    EXPECT_EQ(wallet.Gem().Value(), 0);
    EXPECT_EQ(SeasonDot(), 1);
}

// The claim names its week and is stored as pending before it goes out: after a lost answer the next entry
// claims the same week again and pays it once; a claim the server refuses, or one that cannot be stored
// first, leaves nothing pending.
TEST_F(HordeSeasonServiceTest, AClaimIsStoredBeforeItGoesOutAndAnEntryFinishesOneWhoseAnswerWasLost)
{
    auto season = Start();
    const std::string week = "2026-12-18T00:00:00.000Z";
    std::string storedWeek;
    // Runs when the service saves and copies the pending week at that moment. Looking at the
    // record after the claim would not show whether it was stored before the request.
    sync.OnSave = [&] { storedWeek = Record().PendingSeasonClaim.SeasonStartTime; };
    gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(0, 2, 9000, 12, 3), week)};
    Run(season->EnterAsync({}));
    gateway.ClaimAnswers = {Gateway::Plain::Failure(Server::ServerErrorKind::Timeout, 0, "lost")};
    EXPECT_FALSE(Run(season->ClaimSettlementAsync({})).Success);
    EXPECT_EQ(storedWeek, week) << "stored before the claim went out";
    // The claim did go out once; it is the answer that was lost, and so the record must not be
    // dropped.
    EXPECT_EQ(gateway.ClaimedWeeks, std::vector<std::string>{week});
    EXPECT_EQ(Record().PendingSeasonClaim.SeasonStartTime, week) << "the answer was lost, not refused";
    EXPECT_EQ(wallet.Gem().Value(), 0);

    // The game starts again: its entry claims the same week first and pays it.
    auto again = Start();
    // Two calls are needed within one entry: the kept claim uses this answer, the entry itself the
    // one set next.
    gateway.ClaimAnswers = {Gateway::Accepted()};
    gateway.EnterAnswers = {Entered(std::nullopt)};
    ASSERT_TRUE(Run(again->EnterAsync({})).IsSuccess);
    EXPECT_EQ(gateway.ClaimedWeeks, (std::vector<std::string>{week, week}));
    EXPECT_EQ(wallet.Gem().Value(), 50);
    // The best tier is raised too, although the entry brought no settlement: the pending record
    // carries the tier and the grade along with the week.
    EXPECT_EQ(Record().HighestAchievedTier, 0);
    EXPECT_TRUE(Record().PendingSeasonClaim.SeasonStartTime.empty());
    gateway.EnterAnswers = {Entered(std::nullopt)};
    Run(again->EnterAsync({}));
    EXPECT_EQ(gateway.ClaimedWeeks.size(), 2u) << "nothing left to finish";
    EXPECT_EQ(wallet.Gem().Value(), 50);

    struct Case
    {
        const char* Name;
        ::Testing::ScriptedSync::Answer Stored;
        // How many claims may reach the gateway. One that could not be stored first must not be
        // sent, as a lost answer could then not be followed up.
        std::size_t Sent;
    };
    for (const auto& c : {Case{"refused by the server", ::Testing::ScriptedSync::Answer::Stored, 1},
                          Case{"not stored first", ::Testing::ScriptedSync::Answer::NotStored, 0},
                          Case{"raised while stored first", ::Testing::ScriptedSync::Answer::Throws, 0}})
    {
        gateway.ClaimedWeeks.clear();
        // Each case starts from a fresh settlement of tier 1, whose row would pay 50, so a wrong
        // payment would show in the balance.
        gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(1, 2, 9000, 12, 3), week)};
        Run(again->EnterAsync({}));
        sync.Answers = {c.Stored};
        // 404 is the answer that ends a claim for good. The two cases that fail at the save do not
        // get as far as using it.
        gateway.ClaimAnswers = {Gateway::Refused(404)};
        EXPECT_FALSE(Run(again->ClaimSettlementAsync({})).Success) << c.Name;
        EXPECT_EQ(gateway.ClaimedWeeks.size(), c.Sent) << c.Name;
        // Nothing pending means that the next entry sends nothing by itself; the settlement
        // checked below is still there, so the player can claim again.
        EXPECT_TRUE(Record().PendingSeasonClaim.SeasonStartTime.empty()) << c.Name;
        EXPECT_TRUE(again->HasPendingSettlement()) << c.Name;
        EXPECT_EQ(wallet.Gem().Value(), 50) << c.Name;
    }
}

// Only the server's word that the week has no settlement ends a claim: any other failure, a handler's
// 500 and a 400 among them, may follow a claim that the server took, and keeps it under its id for the
// next entry, which sends that id again and pays the week once.
TEST_F(HordeSeasonServiceTest, OnlyTheNoSettlementAnswerEndsAClaimAndAnyOtherFailureKeepsItUnderItsId)
{
    const std::string week = "2026-12-18T00:00:00.000Z";
    struct Case
    {
        const char* Name;
        Gateway::Plain Answer;
    };
    // Running total over the whole test, since the wallet is not reset between the cases. The four
    // cases bring it to 200, the two parts after them to 250 and 300.
    std::int32_t gems = 0;
    for (const auto& c :
         {Case{"a handler's failure", Gateway::Refused(500)},
          Case{"a request it could not read", Gateway::Refused(400)},
          Case{"an answer that did not read", Gateway::Plain::Failure(Server::ServerErrorKind::Parse, 200, "bad")},
          Case{"a failed HTTP exchange", Gateway::Plain::Failure(Server::ServerErrorKind::Http, 502, "bad gateway")}})
    {
        gateway.ClaimOps.clear();
        auto season = Start();
        gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(0, 2, 9000, 12, 3), week)};
        Run(season->EnterAsync({}));
        gateway.ClaimAnswers = {c.Answer};
        EXPECT_FALSE(Run(season->ClaimSettlementAsync({})).Success) << c.Name;
        // A copy and not a reference: the entry below clears the record, and the id is still
        // needed for the comparison after that.
        const auto kept = Record().PendingSeasonClaim;
        EXPECT_EQ(kept.SeasonStartTime, week) << c.Name;
        // The id is stored with the claim. Without it a resend would look like a new claim, and
        // the server could not tell that the week was already taken.
        EXPECT_EQ(kept.OpId.size(), 32u) << c.Name;
        EXPECT_EQ(wallet.Gem().Value(), gems) << c.Name;

        // Stands for the restarted game, which knows the claim from the stored record alone.
        auto again = Start();
        gateway.ClaimAnswers = {Gateway::Accepted()};
        gateway.EnterAnswers = {Entered(std::nullopt)};
        ASSERT_TRUE(Run(again->EnterAsync({})).IsSuccess) << c.Name;
        // One id from the failed claim and the same one from the entry that finished it.
        EXPECT_EQ(gateway.ClaimOps, (std::vector<std::string>{kept.OpId, kept.OpId})) << c.Name;
        EXPECT_EQ(wallet.Gem().Value(), gems += 50) << c.Name;
        EXPECT_TRUE(Record().PendingSeasonClaim.SeasonStartTime.empty()) << c.Name;
    }

    // A tap on the claim again, after a failure that kept it, is the same claim under the same id.
    gateway.ClaimOps.clear();
    auto season = Start();
    gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(0, 2, 9000, 12, 3), week)};
    Run(season->EnterAsync({}));
    // Used in this order: the first tap gets the failure that keeps the claim, the second is
    // accepted. No restart and no new entry lies between them.
    gateway.ClaimAnswers = {Gateway::Refused(500), Gateway::Accepted()};
    EXPECT_FALSE(Run(season->ClaimSettlementAsync({})).Success);
    EXPECT_TRUE(Run(season->ClaimSettlementAsync({})).Success);
    ASSERT_EQ(gateway.ClaimOps.size(), 2u);
    EXPECT_EQ(gateway.ClaimOps[0], gateway.ClaimOps[1]);
    EXPECT_EQ(wallet.Gem().Value(), gems += 50);

    // A claim kept by an older game, without an id, goes out under one and is paid once.
    gateway.ClaimOps.clear();
    // Written straight into the store, with no settlement from an entry, so the tier and grade
    // given here decide the payment of 50.
    Record().PendingSeasonClaim = {.SeasonStartTime = week, .Tier = 0, .Grade = 2, .OpId = ""};
    auto later = Start();
    gateway.ClaimAnswers = {Gateway::Accepted()};
    gateway.EnterAnswers = {Entered(std::nullopt)};
    ASSERT_TRUE(Run(later->EnterAsync({})).IsSuccess);
    ASSERT_EQ(gateway.ClaimOps.size(), 1u);
    // An id of the usual length was made before the claim was sent, so a lost answer to this one
    // could be followed up as well.
    EXPECT_EQ(gateway.ClaimOps[0].size(), 32u);
    EXPECT_EQ(wallet.Gem().Value(), gems + 50);
    EXPECT_TRUE(Record().PendingSeasonClaim.SeasonStartTime.empty());
}

// One claim of a week is under way at a time: an entry, or the lobby's finish of a pending claim, while
// the claim waits for its answer sends nothing more, and a claim asked while the finish waits is refused,
// so that the server's answer to a repeat does not pay the week twice.
TEST_F(HordeSeasonServiceTest, AClaimUnderWayIsNotSentAgainByAnEntryOrTheLobbysFinish)
{
    auto season = Start();
    const std::string week = "2026-12-18T00:00:00.000Z";
    gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(0, 2, 9000, 12, 3), week)};
    Run(season->EnterAsync({}));
    // From here on the gateway keeps the claims it gets in HeldClaims and leaves them unanswered,
    // which gives the other calls time to cut in.
    gateway.HoldClaims = true;
    // The task is kept and not passed to Run, since it cannot be finished before the held claim is
    // answered.
    auto claim = season->ClaimSettlementAsync({});
    // Must return at once without sending: the record is already stored and looks like a lost
    // claim, but its answer is still on the way.
    Run(season->FinishPendingClaimAsync({}));
    gateway.EnterAnswers = {Entered(std::nullopt)};
    // The entry succeeds without waiting for the claim, and its answer without a settlement must
    // not take away the claim under way.
    Run(season->EnterAsync({}));
    ASSERT_EQ(gateway.HeldClaims.size(), 1u) << "sent once";
    // Answering the held claim by hand lets the waiting task run to its end, so Run finds it
    // completed right after.
    gateway.HeldClaims.front().TrySetResult(Gateway::Accepted());
    gateway.HeldClaims.clear();
    EXPECT_TRUE(Run(std::move(claim)).Success);
    EXPECT_EQ(wallet.Gem().Value(), 50);

    // A pending claim that the lobby's finish sends again.
    gateway.EnterAnswers = {Entered(HordeOfflineStub::CreateSettlement(1, 2, 9000, 12, 3), week)};
    Run(season->EnterAsync({}));
    // Holding is switched off so that this claim can time out, which leaves the pending record
    // that the finish needs.
    gateway.HoldClaims = false;
    gateway.ClaimAnswers = {Gateway::Plain::Failure(Server::ServerErrorKind::Timeout, 0, "lost")};
    EXPECT_FALSE(Run(season->ClaimSettlementAsync({})).Success);
    gateway.HoldClaims = true;
    auto finish = season->FinishPendingClaimAsync({});
    // The settlement is still open at this point, but the finish already has the claim for the
    // week under way. Sending a second one would bring two accepted answers and so two payments.
    EXPECT_FALSE(Run(season->ClaimSettlementAsync({})).Success);
    ASSERT_EQ(gateway.HeldClaims.size(), 1u) << "the claim asked meanwhile is not sent";
    gateway.HeldClaims.front().TrySetResult(Gateway::Accepted());
    gateway.HeldClaims.clear();
    Run(std::move(finish));
    // 50 from the first part and 50 from the finish: the refused claim added nothing.
    EXPECT_EQ(wallet.Gem().Value(), 100);
    EXPECT_TRUE(Record().PendingSeasonClaim.SeasonStartTime.empty());
}

} // namespace
} // namespace Quellmark::Modes
