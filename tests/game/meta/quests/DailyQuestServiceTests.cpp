/*
 * Drives a quest service through claims, in-game sessions and day changes, and checks the stored
 * record, the wallet, the red dots and the published messages. The fixture owns the collaborators,
 * and a test calls Start to build a service over them, which already performs the first daily
 * reset. Progress then arrives by direct calls or by messages published on the shared log, and
 * session events are held back until FlushInGameCounters. Claimed quests raise the point total,
 * which in turn unlocks the milestones that pay into the wallet.
 */
#include "game/meta/quests/DailyQuestService.h"

#include "engine/core/DateTime.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Contracts::RedDotPaths::DailyQuestLeaf;
using Type = DailyQuestTrackingType;

DailyQuestConfig Quest(std::int32_t id, Type type, std::int32_t target, std::int32_t points)
{
    DailyQuestConfig row;
    row.Id = id;
    row.TrackingType = type;
    row.TargetCount = target;
    row.RewardPoint = points;
    return row;
}

class DailyQuestServiceTest : public ::testing::Test
{
protected:
    // The seven quests have different tracking types, so a quest id alone tells which kind of
    // event was counted. Quests 1, 2 and 3 give 10 + 20 + 30 = 60 points, exactly the third
    // milestone's threshold.
    DailyQuestServiceTest()
    {
        configs.AddConfigs<DailyQuestConfig>(
            [](const DailyQuestConfig& row) { return row.Id; },
            std::vector<DailyQuestConfig>{Quest(1, Type::Login, 1, 10), Quest(2, Type::MonsterKill, 5, 20),
                                          Quest(3, Type::GamePlay, 2, 30), Quest(4, Type::BossKill, 1, 15),
                                          Quest(5, Type::UnitSummon, 2, 5), Quest(6, Type::RelicGacha, 20, 5),
                                          Quest(7, Type::AdWatch, 1, 5)});
        // The quests add up to 90 points in total, so the milestone at 999 stays out of reach and
        // shows that unreached rows are left alone.
        configs.AddConfigs<DailyQuestMilestoneConfig>(
            [](const DailyQuestMilestoneConfig& row) { return row.Id; },
            std::vector<DailyQuestMilestoneConfig>{{.Id = 1, .RequiredPoint = 10, .CoinReward = 100},
                                                   {.Id = 2, .RequiredPoint = 30, .GemReward = 5},
                                                   {.Id = 3, .RequiredPoint = 60, .RelicKeyReward = 1},
                                                   {.Id = 4, .RequiredPoint = 999, .GemReward = 50}});
        for (auto id : {1, 2, 3, 4, 5, 6, 7})
            redDots.RegisterNode(DailyQuestLeaf(id));
        redDots.RegisterNode(std::string(Contracts::RedDotPaths::Lobby_DailyQuest_Milestone));
    }

    // Initialize runs the reset check, so a test that wants to see the first reset must begin
    // recording before it calls Start.
    std::unique_ptr<DailyQuestService> Start()
    {
        auto service = std::make_unique<DailyQuestService>(configs, walletCommands, log, store, &redDots, clock);
        service->Initialize();
        return service;
    }

    // Reads the record from the store instead of asking the service, so an expectation on it
    // checks what was written there.
    DailyQuestProgressData& Record() { return *store.GetData<DailyQuestProgressData>(); }

    // Members are constructed in declaration order: the store takes the preferences, the wallet
    // takes the store, and the command service takes the wallet and the log. Moving one above what
    // it refers to would hand out an object that is not yet constructed.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::RecordingRedDots redDots;
    // Ten minutes before midnight UTC, so advancing by 20 minutes lands at 00:10 on 2026-12-29.
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 23, 50, 0, 0, Engine::DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
};

TEST_F(DailyQuestServiceTest, AFreshRecordResetsAtOnceAndCompletesTheLoginQuest)
{
    auto& resets = log.Record<DailyQuestResetMessage>();
    auto service = Start();

    EXPECT_EQ(Record().LastResetDate, "2026-12-28");
    EXPECT_EQ(service->GetQuestProgress(1), 1);
    EXPECT_TRUE(service->IsQuestClaimable(1));
    EXPECT_EQ(redDots.GetValue(DailyQuestLeaf(1)), 1);
    EXPECT_EQ(resets.size(), 1u);

    // The names are emptied first, so the second check on the same day must publish nothing at
    // all.
    log.Names.clear();
    service->CheckReset();
    EXPECT_TRUE(log.Names.empty());
}

TEST_F(DailyQuestServiceTest, ProgressStopsAtTheTargetAndAClaimedQuestNeverMovesAgain)
{
    auto service = Start();
    // Recording begins after Start, so the expected two messages come from the two AddProgress
    // calls that changed the count.
    auto& progress = log.Record<DailyQuestProgressMessage>();
    service->AddProgress(Type::MonsterKill, 3);
    // 3 + 4 would be 7, but the count stops at the target of 5, which is the value the message
    // carries.
    service->AddProgress(Type::MonsterKill, 4);
    store.Saved.clear();
    service->AddProgress(Type::MonsterKill, 1);

    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[1].NewCount, 5);
    EXPECT_TRUE(progress[1].IsCompleted);
    EXPECT_TRUE(store.Saved.empty());

    EXPECT_TRUE(service->TryClaim(2));
    store.Saved.clear();
    // Three different refusals: quest 2 is already claimed, 99 is not in the table, and quest 3
    // has no progress yet. The total stays at the 20 points of quest 2.
    EXPECT_FALSE(service->TryClaim(2));
    EXPECT_FALSE(service->TryClaim(99));
    EXPECT_FALSE(service->TryClaim(3));
    EXPECT_EQ(service->TotalPoint(), 20);
    EXPECT_TRUE(store.Saved.empty()) << "a refused claim writes nothing";
    EXPECT_EQ(redDots.GetValue(DailyQuestLeaf(2)), 0);
}

TEST_F(DailyQuestServiceTest, MilestonesReachedTogetherAreClaimedAndPaidInOneCall)
{
    auto service = Start();
    service->AddProgress(Type::MonsterKill, 5);
    service->AddProgress(Type::GamePlay, 2);
    for (auto id : {1, 2, 3})
        ASSERT_TRUE(service->TryClaim(id));
    EXPECT_EQ(service->TotalPoint(), 60);
    // The node shows 1 although three milestones are waiting, so it works as a flag and not as a
    // count.
    EXPECT_EQ(redDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_DailyQuest_Milestone)), 1);
    auto& claimedMessages = log.Record<DailyQuestMilestoneClaimedMessage>();

    std::vector<DailyQuestMilestoneConfig> claimed;
    ASSERT_TRUE(service->TryClaimMilestones(claimed));

    ASSERT_EQ(claimed.size(), 3u);
    ASSERT_EQ(claimedMessages.size(), 1u);
    EXPECT_EQ(claimedMessages[0].ClaimedMilestoneIds, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(wallet.Gold().Value(), 100);
    EXPECT_EQ(wallet.Gem().Value(), 5);
    EXPECT_EQ(wallet.RelicKey().Value(), 1);
    store.Saved.clear();
    // The vector still holds the three rows of the first call, so finding it empty proves that a
    // refused call clears its output.
    EXPECT_FALSE(service->TryClaimMilestones(claimed));
    EXPECT_TRUE(claimed.empty());
    EXPECT_TRUE(store.Saved.empty());
    EXPECT_EQ(wallet.Gem().Value(), 5);
    EXPECT_EQ(redDots.GetValue(std::string(Contracts::RedDotPaths::Lobby_DailyQuest_Milestone)), 0);
}

TEST_F(DailyQuestServiceTest, ARunCountsOnlyWhileActiveAndPaysAtTheFlush)
{
    auto service = Start();
    // Published before the session starts, so this boss death must reach neither quest 2 nor quest
    // 4.
    log.Publish(EnemyDiedMessage{.IsBoss = true});
    service->StartInGameSession();
    // Both deaths of the session count for quest 2, including the one that is not an actual kill,
    // and the boss also completes quest 4. Of the two summons, the one with IsSummoned false is
    // ignored, so quest 5 ends at 1.
    log.Publish(EnemyDiedMessage{.IsActualKill = false});
    log.Publish(EnemyDiedMessage{.IsBoss = true, .IsActualKill = true});
    log.Publish(UnitSummonedMessage{.UnitConfigId = 1, .IsSummoned = true});
    log.Publish(UnitSummonedMessage{.UnitConfigId = 1, .IsSummoned = false});
    service->StopInGameSession();
    log.Publish(EnemyDiedMessage{});

    // The counters are still held by the service here; the quests move at the flush, which also
    // adds one GamePlay for the session.
    EXPECT_EQ(service->GetQuestProgress(2), 0);
    service->FlushInGameCounters();

    EXPECT_EQ(service->GetQuestProgress(2), 2);
    EXPECT_EQ(service->GetQuestProgress(3), 1);
    EXPECT_EQ(service->GetQuestProgress(4), 1);
    EXPECT_EQ(service->GetQuestProgress(5), 1);

    // A run whose counters are never flushed, as an Ark or Horde run, adds nothing.
    service->StartInGameSession();
    // This death is lost when the next session starts without a flush in between: quest 2 stays at
    // 2, and quest 3 rises from 1 to 2, not to 3.
    log.Publish(EnemyDiedMessage{});
    service->StopInGameSession();
    service->StartInGameSession();
    service->StopInGameSession();
    service->FlushInGameCounters();
    EXPECT_EQ(service->GetQuestProgress(2), 2);
    EXPECT_EQ(service->GetQuestProgress(3), 2);
}

TEST_F(DailyQuestServiceTest, ARunAcrossMidnightCountsForTheOldDayUntilTheNextLobbyVisit)
{
    auto service = Start();
    service->StartInGameSession();
    log.Publish(EnemyDiedMessage{});
    clock.Advance(Engine::TimeSpan::FromMinutes(20));
    service->StopInGameSession();
    service->FlushInGameCounters();
    EXPECT_EQ(Record().LastResetDate, "2026-12-28");
    EXPECT_EQ(service->GetQuestProgress(2), 1);

    // The explicit check is what turns the day: the kill count drops to 0, while the login quest
    // is back at 1 because the new day's login counts at once.
    service->CheckReset();
    EXPECT_EQ(Record().LastResetDate, "2026-12-29");
    EXPECT_EQ(service->GetQuestProgress(2), 0);
    EXPECT_EQ(service->GetQuestProgress(1), 1);
}

TEST_F(DailyQuestServiceTest, LobbyMessagesCountAsTheyCome)
{
    auto service = Start();
    log.Publish(RelicGachaResultMessage{.RelicIds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    // A result without relics adds nothing, so quest 6 stays at the 10 ids of the message before
    // it, halfway to its target of 20.
    log.Publish(RelicGachaResultMessage{});
    log.Publish(AdWatchedMessage{.Placement = "lobby_speed_boost"});

    EXPECT_EQ(service->GetQuestProgress(6), 10);
    EXPECT_EQ(service->GetQuestProgress(7), 1);
    EXPECT_TRUE(service->HasAnyClaimable());
}

} // namespace
} // namespace Quellmark
