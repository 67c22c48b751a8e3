/*
 * Runs the newbie training service together with a real pass service, while the clock, messages,
 * storage, red dots and toasts are test doubles. Progress comes in through published messages,
 * direct calls or the stage service's best waves, is kept in the stored training record, and turns
 * into pass points when a quest is claimed. The fixture holds the quest and pass tables, and Start
 * builds both services from them, so a test sets up tables and waves before it calls Start. Moving
 * the clock alone counts no login; CheckDayChange has to follow.
 */
#include "game/meta/newbie/NewbieTrainingService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/DateTime.h"
#include "framework/services/CommandService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IStageService.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/data/support/BatchLog.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/passes/PassProgressProviders.h"
#include "game/meta/passes/PassService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Type = NewbieQuestTrackingType;
using Contracts::RedDotPaths::NewbieTrainingDayLeaf;

// Pass rewards can be claimed without anything being paid out. The tests look at what is claimed
// and at the points, not at the wallet.
class NoGrants final : public IRewardGranter
{
public:
    void Grant(StageRewardType, std::int32_t) override {}
    void GrantAll(const RewardAmounts&) override {}
};

// A catalogue of stages 1 to 3 with the best waves a test sets.
class BestWaves final : public Contracts::IStageService
{
public:
    // Best wave by stage id. A stage without an entry counts as wave 0, so a test names just the
    // stages it needs, and does so before Start if the waves are to be there at start-up.
    std::map<std::int32_t, std::int32_t> Waves;
    std::vector<std::int32_t> Ids{1, 2, 3};

    std::int32_t GetHighestWaveForStage(std::int32_t stageId) const override
    {
        auto found = Waves.find(stageId);
        return found == Waves.end() ? 0 : found->second;
    }
    const std::vector<std::int32_t>& GetCatalogStageIds() const override { return Ids; }
    std::int32_t SelectedStageId() const override { return 1; }
    std::int32_t GetHighestWaveForSelected() const override { return 0; }
    Contracts::StageButtonState GetState(std::int32_t) const override { return Contracts::StageButtonState::Unlocked; }
    std::optional<StageConfig> TryGetStageConfig(std::int32_t) const override { return std::nullopt; }
    void HandleStageButtonClicked(std::int32_t) override {}
    bool TrySelect(std::int32_t) override { return false; }
    bool TryUnlockNextStage(std::int32_t) override { return false; }
    std::int32_t GetUnlockNextStageWave(std::int32_t) const override { return 0; }
    bool TryUnlockNextStageByWave(std::int32_t, std::int32_t) override { return false; }
    const std::vector<std::int32_t>& GetNewlyUnlockedStageIds() const override { return None; }
    void MarkNewlyUnlockedStagesSeen() override {}
    void MarkNewlyUnlockedStageSeen(std::int32_t) override {}
    void RecordWaveReached(std::int32_t, std::int32_t) override {}
    void MarkStageCleared(std::int32_t) override {}
    bool HasClearedStage(std::int32_t) const override { return false; }
    bool HasAnyStageRecord() const override { return !Waves.empty(); }

private:
    // Gives GetNewlyUnlockedStageIds an empty list to refer to, since it returns a reference.
    std::vector<std::int32_t> None;
};

// Builds one row of the quest table. The stage matters to quests bound to a single stage; a
// cumulative one looks at all stages and leaves it at 0.
NewbieTrainingQuestConfig Quest(std::int32_t id, std::int32_t day, Type type, std::int32_t target, std::int32_t points,
                                std::int32_t stageId = 0, bool cumulative = false)
{
    NewbieTrainingQuestConfig row;
    row.Id = id;
    row.DayIndex = day;
    row.TrackingType = type;
    row.TargetCount = target;
    row.PassPoint = points;
    row.StageId = stageId;
    row.Cumulative = cumulative;
    return row;
}

// Holds all that the two services are built on, so that they can be dropped and built again over
// the same storage, as a restart of the game would do.
class NewbieTrainingServiceTest : public ::testing::Test
{
protected:
    NewbieTrainingServiceTest()
    {
        // The days' red dots are registered before a service exists that could set them. Seven is
        // also where the training's day count stops.
        for (std::int32_t day = 1; day <= 7; ++day)
            redDots.RegisterNode(NewbieTrainingDayLeaf(day));
        // Each refusal has a text of its own, so the list of shown toasts tells for which reason a
        // claim was turned down.
        localization.Texts = {{LocalizationKeys::ToastNewbieTrainingDayLocked, "day locked"},
                              {LocalizationKeys::ToastNewbieTrainingAlreadyClaimed, "already claimed"},
                              {LocalizationKeys::ToastNewbieTrainingNotCompleted, "not completed"},
                              {LocalizationKeys::ToastNewbieTrainingNotClaimable, "not claimable"}};
        PassConfig pass;
        pass.PassId = 100;
        pass.ProgressType = PassProgressType::MissionPoint;
        pass.ResetType = PassResetType::Permanent;
        tables.Passes = {pass};
        // One tier at 10 points is enough: quest 2 alone reaches it.
        tables.Tiers = {{.PassId = 100, .TierIndex = 1, .RequiredProgress = 10}};
        PassTrackConfig free;
        free.PassId = 100;
        PassTrackConfig premium;
        premium.PassId = 100;
        premium.TrackIndex = 1;
        // The premium track stays locked until a test unlocks it, so its gem reward can be left
        // over after the free one is taken.
        premium.UnlockMethod = PassUnlockMethod::Iap;
        premium.IapProductId = "premium";
        tables.Tracks = {free, premium};
        tables.Rewards = {
            {.PassId = 100, .TierIndex = 1, .TrackIndex = 0, .RewardType = StageRewardType::Gold, .RewardAmount = 100},
            {.PassId = 100, .TierIndex = 1, .TrackIndex = 1, .RewardType = StageRewardType::Gem, .RewardAmount = 10}};
        // Ids run in order from 1, so quests[6] is quest 7 and quests[1] is quest 2. The latest
        // day used is the fifth. Quest 3 asks for wave 30 on stage 3 itself, while quest 4 asks
        // for wave 20 and takes the best of any stage.
        quests = {Quest(1, 1, Type::LoginDays, 3, 5),          Quest(2, 1, Type::MonsterKill, 4, 10),
                  Quest(3, 3, Type::StageWaveClear, 30, 5, 3), Quest(4, 5, Type::StageReach, 20, 5, 0, true),
                  Quest(5, 1, Type::GamePlay, 1, 5),           Quest(6, 2, Type::BossKill, 1, 5),
                  Quest(7, 2, Type::UnitSummon, 5, 5)};
    }

    // Builds the pass service first, because the training service is given a reference to it. A
    // test that calls this a second time has to reset the training service beforehand; otherwise
    // the old one would for a moment outlive the passes it refers to.
    NewbieTrainingService& Start()
    {
        PassProgressProviders providers;
        providers[PassProgressType::MissionPoint] =
            std::make_shared<StoredPointsProgressProvider>(PassProgressType::MissionPoint);
        passes = std::make_unique<PassService>(tables, std::move(providers), granter, walletCommands, wallet, store,
                                               clock, redDots, toasts, localization, log, nullptr, nullptr, nullptr,
                                               nullptr, &batches);
        // Both services get the same batch log, which is what lets a claim's two records be seen
        // to land in one write.
        service = std::make_unique<NewbieTrainingService>(quests, *passes, stages, log, store, clock, redDots, toasts,
                                                          localization, &batches);
        service->Initialize();
        return *service;
    }

    // Gives the live record and not a copy, so a test can plant entries in it. It is fetched anew
    // on each call, which matters once the data has been loaded again.
    NewbieTrainingData& Record() { return *store.GetData<NewbieTrainingData>(); }
    // Moves the clock and nothing else. CurrentDay follows at once, but logins and red dots wait
    // for CheckDayChange.
    void NextDay() { clock.Advance(Engine::TimeSpan::FromDays(1)); }

    std::vector<NewbieTrainingQuestConfig> quests;
    PassTables tables;
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::BatchLog batches{store};
    Testing::MessageLog log;
    Testing::RecordingRedDots redDots;
    Testing::RecordingToasts toasts;
    Testing::FakeLocalization localization;
    // Close to the end of a year, so a day and then ten more cross into the next one; a day count
    // taken from the day of the month would go wrong.
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 23, 0, 0, 0, Engine::DateTimeKind::Utc)};
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    NoGrants granter;
    BestWaves stages;
    std::unique_ptr<PassService> passes;
    // Declared after the passes and therefore destroyed before them, as it refers to them.
    std::unique_ptr<NewbieTrainingService> service;
};

TEST_F(NewbieTrainingServiceTest, TheFirstStartIsDayOneAndEachNewDateOpensADayAndCountsALogin)
{
    auto& training = Start();
    EXPECT_EQ(Record().StartDateUtc, "2026-12-28");
    // Each quest row has its entry from the first start, including those of days not open yet.
    EXPECT_EQ(Record().QuestProgress.size(), quests.size());
    EXPECT_EQ(training.CurrentDay(), 1);
    EXPECT_EQ(training.GetQuestProgress(1), 1);
    // A second check on the same date adds no login.
    training.CheckDayChange();
    EXPECT_EQ(training.GetQuestProgress(1), 1);

    NextDay();
    // Two checks on a new date still count one login, which takes the count from 1 to 2.
    training.CheckDayChange();
    training.CheckDayChange();
    EXPECT_EQ(training.CurrentDay(), 2);
    EXPECT_EQ(training.GetQuestProgress(1), 2);
    // Eleven days after the start would make it day 12, but the count stops at 7. No check is
    // called here: the day is worked out from the clock.
    clock.Advance(Engine::TimeSpan::FromDays(10));
    EXPECT_EQ(training.CurrentDay(), 7);
}

TEST_F(NewbieTrainingServiceTest, AQuestOfADayNotOpenYetCountsButIsClaimedOnlyOnItsDay)
{
    auto& training = Start();
    log.Publish(StageHighestWaveChangedMessage{.StageId = 3, .Wave = 30});
    EXPECT_TRUE(training.IsQuestCompleted(3));
    // The quest is complete, yet its day's dot stays out, since nothing can be claimed before day
    // 3.
    EXPECT_EQ(redDots.GetValue(NewbieTrainingDayLeaf(3)), 0);
    EXPECT_FALSE(training.TryClaimQuest(3));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"day locked"}));

    // Two days on from day 1 is day 3, the quest's own day. The check after it is what lights the
    // dot.
    NextDay();
    NextDay();
    training.CheckDayChange();
    EXPECT_EQ(redDots.GetValue(NewbieTrainingDayLeaf(3)), 1);
    EXPECT_TRUE(training.TryClaimQuest(3));
    EXPECT_EQ(passes->GetCurrentProgress(100), 5);
    // Three refusals for three reasons: quest 3 has been claimed, quest 2 is open but has none of
    // its four kills, and 99 isn't in the table.
    EXPECT_FALSE(training.TryClaimQuest(3));
    EXPECT_FALSE(training.TryClaimQuest(2));
    EXPECT_FALSE(training.TryClaimQuest(99));
    EXPECT_EQ(toasts.Shown,
              (std::vector<std::string>{"day locked", "already claimed", "not completed", "not claimable"}));
}

TEST_F(NewbieTrainingServiceTest, AClaimsMarkAndItsPassPointsLandInOneWrite)
{
    auto& training = Start();
    training.AddProgress(Type::MonsterKill, 4);
    EXPECT_TRUE(training.TryClaimQuest(2));
    EXPECT_EQ(passes->GetCurrentProgress(100), 10);
    // The number must be above zero first; equality alone would say little if neither record had
    // been written in a batch.
    EXPECT_GT(batches.BatchOf("PassProgressData"), 0);
    EXPECT_EQ(batches.BatchOf("NewbieTrainingData"), batches.BatchOf("PassProgressData"));
}

TEST_F(NewbieTrainingServiceTest, StageQuestsFollowTheBestWavesAndNeverGoBack)
{
    // Set before Start, as quest 4 takes its progress from the best waves at start-up: the larger
    // of 12 and 25 is 25, cut to its target of 20.
    stages.Waves = {{1, 12}, {2, 25}};
    auto& training = Start();
    EXPECT_EQ(training.GetQuestProgress(4), 20); // cumulative: the best of all stages, capped
    log.Publish(StageHighestWaveChangedMessage{.StageId = 2, .Wave = 25});
    EXPECT_EQ(training.GetQuestProgress(3), 0); // another stage's wave
    log.Publish(StageHighestWaveChangedMessage{.StageId = 3, .Wave = 25});
    // A lower wave after a higher one is ignored, so quest 3 keeps 25.
    log.Publish(StageHighestWaveChangedMessage{.StageId = 3, .Wave = 20});
    EXPECT_EQ(training.GetQuestProgress(3), 25);
}

TEST_F(NewbieTrainingServiceTest, ARunsCountsReachTheQuestsOnlyAtTheFlush)
{
    auto& training = Start();
    training.StartInGameSession();
    // A boss counts twice over, as a boss for quest 6 and as a kill for quest 2: 1 + 3 gives the
    // four kills read after the flush.
    log.Publish(EnemyDiedMessage{.IsBoss = true});
    for (int i = 0; i < 3; ++i)
        log.Publish(EnemyDiedMessage{});
    log.Publish(UnitSummonedMessage{.IsSummoned = true});
    log.Publish(UnitSummonedMessage{.IsSummoned = true});
    // A unit message whose IsSummoned is false isn't a summon, so quest 7 gets 2 and not 3.
    log.Publish(UnitSummonedMessage{.IsSummoned = false});
    EXPECT_EQ(training.GetQuestProgress(2), 0);
    training.StopInGameSession();
    log.Publish(EnemyDiedMessage{});
    training.FlushInGameCounters();
    EXPECT_EQ(training.GetQuestProgress(2), 4);
    // The run itself counts as one game played.
    EXPECT_EQ(training.GetQuestProgress(5), 1);
    EXPECT_EQ(training.GetQuestProgress(6), 1);
    EXPECT_EQ(training.GetQuestProgress(7), 2);
    // Progress stops at the target: a fifth kill leaves quest 2 at 4.
    training.AddProgress(Type::MonsterKill, 1);
    EXPECT_EQ(training.GetQuestProgress(2), 4);
}

TEST_F(NewbieTrainingServiceTest, ATableChangeMovesCompletionsAtStartUpAndDropsEntriesOfRemovedQuests)
{
    Start();
    service->AddProgress(Type::UnitSummon, 5);
    EXPECT_TRUE(service->IsQuestCompleted(7));
    // An entry whose quest is in no table, as would remain after a row was taken out.
    Record().QuestProgress.push_back({.QuestId = 77, .Count = 3, .IsCompleted = false, .IsClaimed = false});
    // Dropped before the tables change and before Start replaces the pass service it refers to.
    service.reset();

    // Quest 7 stands at 5 of 5. With 8 needed it is no longer complete, so the next start takes
    // the completion back.
    quests[6].TargetCount = 8; // raised above the count
    // Quest 2 has a count of 0, and 0 of 0 is complete, so the next start completes it and says so
    // in a message.
    quests[1].TargetCount = 0; // lowered to the count
    // Recording begins before Start, since the completion is published while the service starts
    // up.
    auto& completions = log.Record<NewbieTrainingQuestCompletedMessage>();
    store.LoadData<NewbieTrainingData>();
    auto& training = Start();
    EXPECT_FALSE(training.IsQuestCompleted(7));
    EXPECT_TRUE(training.IsQuestCompleted(2));
    ASSERT_FALSE(completions.empty());
    EXPECT_EQ(completions.back().QuestId, 2);
    EXPECT_EQ(std::ranges::count(Record().QuestProgress, 77, &NewbieTrainingQuestProgressEntry::QuestId), 0);
}

TEST_F(NewbieTrainingServiceTest, AllDoneNeedsEveryQuestAndEveryPassRewardWithThePremiumTrack)
{
    auto& training = Start();
    // Seven days on, each quest's day has come, so no claim below is refused for its day.
    for (std::int32_t day = 0; day < 7; ++day)
        NextDay();
    training.CheckDayChange();
    // A hundred is more than the largest target in the table, which is 30.
    for (const auto& quest : quests)
        training.AddProgress(quest.TrackingType, 100);
    // Quest 3 follows its own stage, so its wave is also reported by a message that names stage 3.
    log.Publish(StageHighestWaveChangedMessage{.StageId = 3, .Wave = 30});
    for (const auto& quest : quests)
        EXPECT_TRUE(training.TryClaimQuest(quest.Id)) << quest.Id;
    std::vector<RandomBoxOpenResult> boxes;
    // The seven quests give 40 points, well past the tier at 10. With the premium track locked the
    // claim can take just the free reward, so the training isn't finished.
    passes->TryClaimAllTracks(100, boxes);
    EXPECT_FALSE(training.IsAllCompleted());

    passes->GrantTrackUnlock(100, 1);
    // No quest is left to claim, so it is the premium reward, now unlocked, that makes this true.
    EXPECT_TRUE(training.HasAnyClaimable());
    passes->TryClaimAllTracks(100, boxes);
    EXPECT_TRUE(training.IsAllCompleted());
}

} // namespace
} // namespace Quellmark
