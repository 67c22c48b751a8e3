/*
 * Drives the launching event's service through its reward rules: when a row opens, in what order
 * rows come, what one claim changes and when the event is over. The fixture's Start registers a
 * red-dot leaf for each row, loads the rows into the configs and builds the service on bare
 * pointers to the fixture's fakes. A test then moves the stage progress, the claim record or the
 * message log and reads the effect from the service or from what the fakes recorded. The last test
 * hands the service's snapshots to the popup's presenter, so the order and flags of the list are
 * checked on real service output.
 */
#include "game/meta/events/LaunchingEventService.h"
#include "game/meta/events/ui/LaunchingEventUIPresenter.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IStageService.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

#include <set>

namespace Quellmark {
namespace {

using Contracts::LaunchingEventClaimResult;
using Contracts::LaunchingEventRewardState;
using Contracts::RedDotPaths::LaunchingEventRewardLeaf;

// Keeps single grants in the order they come, so a test sees both what a claim paid and that a
// refused claim paid nothing. A bundle passed to GrantAll leaves no trace here.
class RecordingGrants final : public IRewardGranter
{
public:
    void Grant(StageRewardType type, std::int32_t amount) override { Granted.emplace_back(type, amount); }
    void GrantAll(const RewardAmounts&) override {}

    std::vector<std::pair<StageRewardType, std::int32_t>> Granted;
};

// The best waves and the cleared stages a test sets.
class StageProgress final : public Contracts::IStageService
{
public:
    // A stage without an entry has best wave 0, so a test sets just the stages it needs.
    std::map<std::int32_t, std::int32_t> Waves;
    std::set<std::int32_t> Cleared;

    std::int32_t GetHighestWaveForStage(std::int32_t stageId) const override
    {
        // Looked up with find, since operator[] would add an empty entry, which HasAnyStageRecord
        // would then take for a record, and it cannot be called in a const method.
        auto found = Waves.find(stageId);
        return found == Waves.end() ? 0 : found->second;
    }
    bool HasClearedStage(std::int32_t stageId) const override { return Cleared.contains(stageId); }
    const std::vector<std::int32_t>& GetCatalogStageIds() const override { return None; }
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
    bool HasAnyStageRecord() const override { return !Waves.empty(); }

private:
    // Stands behind the getters that return a list by reference; a local vector would leave them
    // with a dangling one.
    std::vector<std::int32_t> None;
};

// The reward defaults to 100 gems, so tests about conditions give just the id, stage and wave.
LaunchingEventDataConfig Row(std::int32_t id, std::int32_t stage, std::int32_t wave,
                             StageRewardType type = StageRewardType::Gem, std::int32_t amount = 100)
{
    return {.Id = id,
            .StageCondition = stage,
            .ClearWave = wave,
            .RewardType = type,
            .RewardAmount = amount,
            .Highlight = false};
}

class LaunchingEventServiceTest : public ::testing::Test
{
protected:
    LaunchingEventServiceTest()
    {
        // Short texts that the claim test finds again in the toasts, to tell a locked reward from
        // a claimed one.
        localization.Texts = {{LocalizationKeys::ToastRewardLocked, "locked"},
                              {LocalizationKeys::ToastRewardAlreadyClaimed, "claimed"}};
    }

    // Call it after setting any progress that the service should find as it starts.
    LaunchingEventService& Start(std::vector<LaunchingEventDataConfig> rows)
    {
        // The leaves come before the service is built, because the dots are already set when Start
        // returns: the claim test reads leaf 1 as lit with no message published.
        for (const auto& row : rows)
            redDots.RegisterNode(LaunchingEventRewardLeaf(row.Id));
        configs.AddConfigs<LaunchingEventDataConfig>([](const auto& row) { return row.Id; }, rows);
        service = std::make_unique<LaunchingEventService>(&configs, &stages, &grants, &store, &toasts, &localization,
                                                          &redDots, &log);
        return *service;
    }

    // Asks for the snapshots anew on each call, so progress changed in the fake shows without a
    // message.
    std::vector<LaunchingEventRewardState> States()
    {
        std::vector<LaunchingEventRewardState> states;
        for (const auto& snapshot : service->GetSnapshots())
            states.push_back(snapshot.State);
        return states;
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::RecordingRedDots redDots;
    Testing::RecordingToasts toasts;
    Testing::FakeLocalization localization;
    RecordingGrants grants;
    StageProgress stages;
    // Declared last and so destroyed first, while the configs, store, log and fakes it points to
    // are still alive.
    std::unique_ptr<LaunchingEventService> service;
};

TEST_F(LaunchingEventServiceTest, ARewardOpensPastItsWaveOrOnceItsStageIsCleared)
{
    Start({Row(1, 1, 10)});
    struct Case
    {
        std::int32_t bestWave;
        bool cleared;
        LaunchingEventRewardState state;
    };
    // The wave has to be passed, not just reached: for a condition of wave 10 a best wave of 10
    // stays locked and 11 opens it. A cleared stage opens it even with a best wave of 0.
    const std::vector<Case> cases{{10, false, LaunchingEventRewardState::Locked},
                                  {11, false, LaunchingEventRewardState::Claimable},
                                  {0, true, LaunchingEventRewardState::Claimable}};
    for (const auto& c : cases)
    {
        stages.Waves[1] = c.bestWave;
        // The cases share one service and one fake, so a stage cleared by one case must not carry
        // over to the next.
        stages.Cleared.clear();
        if (c.cleared)
            stages.Cleared.insert(1);
        EXPECT_EQ(States(), std::vector{c.state}) << c.bestWave;
    }
}

TEST_F(LaunchingEventServiceTest, RewardsComeByStageThenWaveWhateverTheirIds)
{
    // Stage outranks wave: stage 1 gives wave 10 (id 3) and then wave 20 (id 2), and wave 5 of
    // stage 2 (id 1) still comes last.
    Start({Row(1, 2, 5), Row(2, 1, 20), Row(3, 1, 10)});
    std::vector<std::int32_t> ids;
    for (const auto& snapshot : service->GetSnapshots())
        ids.push_back(snapshot.Config.Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 2, 1}));
}

TEST_F(LaunchingEventServiceTest, AClaimGrantsOnceSavesItsIdPutsOutItsDotAndIsAnnounced)
{
    // Set before Start, so row 1 (wave 10) is open from the beginning while row 2 (wave 20) stays
    // locked.
    stages.Waves[1] = 11;
    auto& events = Start({Row(1, 1, 10, StageRewardType::Gold, 2000), Row(2, 1, 20)});
    EXPECT_EQ(redDots.GetValue(LaunchingEventRewardLeaf(1)), 1);
    EXPECT_EQ(redDots.GetValue(LaunchingEventRewardLeaf(2)), 0);
    // Held by reference, so the same list is read after the successful claim and again after the
    // refused ones.
    const auto& claims = log.Record<LaunchingEventClaimedMessage>();

    EXPECT_EQ(events.TryClaim(1), LaunchingEventClaimResult::Success);
    EXPECT_EQ(grants.Granted, (std::vector<std::pair<StageRewardType, std::int32_t>>{{StageRewardType::Gold, 2000}}));
    EXPECT_EQ(store.GetData<LaunchingEventClaimData>()->ClaimedRewardIds, std::vector<std::int32_t>{1});
    EXPECT_EQ(redDots.GetValue(LaunchingEventRewardLeaf(1)), 0);
    EXPECT_EQ(claims.size(), 1u);

    // Three refusals follow: a repeated claim, a locked row and an id without a row. None of them
    // may add a grant or a message.
    EXPECT_EQ(events.TryClaim(1), LaunchingEventClaimResult::AlreadyClaimed);
    EXPECT_EQ(events.TryClaim(2), LaunchingEventClaimResult::Locked);
    EXPECT_EQ(events.TryClaim(9), LaunchingEventClaimResult::NotFound);
    EXPECT_EQ(grants.Granted.size(), 1u);
    EXPECT_EQ(claims.size(), 1u);
    // The unknown id 9 shows no toast, hence two texts for three refusals, and the successful
    // claim shows none either.
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"claimed", "locked"}));
}

TEST_F(LaunchingEventServiceTest, ADotLightsWhenTheStagesProgressOpensItsReward)
{
    Start({Row(1, 1, 10)});
    EXPECT_EQ(redDots.GetValue(LaunchingEventRewardLeaf(1)), 0);
    stages.Waves[1] = 12;
    // The fake and the message both say wave 12, so the service finds the same progress whichever
    // of the two it reads.
    log.Publish(StageHighestWaveChangedMessage{.StageId = 1, .Wave = 12});
    EXPECT_EQ(redDots.GetValue(LaunchingEventRewardLeaf(1)), 1);
}

TEST_F(LaunchingEventServiceTest, AnEventWithoutRowsIsOver)
{
    EXPECT_TRUE(Start({}).IsAllClaimed());
}

TEST_F(LaunchingEventServiceTest, TheEventIsOverOnceEveryRowIsClaimedAndAClaimOfARemovedRowDoesNotCount)
{
    // The loaded record is edited in place below, and the service must see each edit without being
    // told.
    auto record = store.LoadData<LaunchingEventClaimData>();
    auto& events = Start({Row(1, 1, 1), Row(2, 1, 2), Row(3, 1, 3)});
    // Three claimed ids against three rows, yet 99 belongs to no row and row 3 is still open;
    // comparing the two counts would wrongly end the event.
    record->ClaimedRewardIds = {1, 2, 99};
    EXPECT_FALSE(events.IsAllClaimed());
    record->ClaimedRewardIds = {1, 2, 3};
    EXPECT_TRUE(events.IsAllClaimed());
}

TEST_F(LaunchingEventServiceTest, EachRequiredCollaboratorIsNamedWhenMissing)
{
    auto* c = &configs;
    auto* s = &stages;
    auto* g = &grants;
    auto* d = &store;
    auto* t = &toasts;
    auto* l = &localization;
    // Each case passes null for one required collaborator and leaves the red dots and the log null
    // throughout, so the error can name just the one under test.
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"configsProvider", [&] { LaunchingEventService(nullptr, s, g, d, t, l, nullptr, nullptr); }},
        {"stageService", [&] { LaunchingEventService(c, nullptr, g, d, t, l, nullptr, nullptr); }},
        {"rewardGranter", [&] { LaunchingEventService(c, s, nullptr, d, t, l, nullptr, nullptr); }},
        {"dataService", [&] { LaunchingEventService(c, s, g, nullptr, t, l, nullptr, nullptr); }},
        {"toastService", [&] { LaunchingEventService(c, s, g, d, nullptr, l, nullptr, nullptr); }},
        {"localizationService", [&] { LaunchingEventService(c, s, g, d, t, nullptr, nullptr, nullptr); }},
    };
    for (const auto& [name, make] : cases)
    {
        try
        {
            make();
            // Reached only if the constructor accepted the null; an exception of another type is
            // not caught here and fails the test as well.
            ADD_FAILURE() << name << " was not refused";
        }
        catch (const Engine::ArgumentNullError& error)
        {
            EXPECT_EQ(error.ParameterName(), name);
        }
    }
    // Without a red-dot tree and a broker it still works.
    EXPECT_TRUE(LaunchingEventService(c, s, g, d, t, l, nullptr, nullptr).IsAllClaimed());
}

TEST_F(LaunchingEventServiceTest, ThePopupListsTheFarthestConditionFirstWithEachStagesNameAndState)
{
    localization.Texts["stage.1.planet"] = "Verdis";
    localization.Texts["stage.2.planet"] = "Glacia";
    // Wave 15 of stage 1 passes row 1 (wave 10) but not row 2 (wave 20), and stage 2 has no
    // progress, so row 3 is locked.
    stages.Waves[1] = 15;
    auto& events = Start({Row(1, 1, 10), Row(2, 1, 20), Row(3, 2, 5)});
    ASSERT_EQ(events.TryClaim(1), LaunchingEventClaimResult::Success);
    // The snapshots run 1, 2, 3 by stage and wave, and the items come out reversed as 3, 2, 1. No
    // screen is opened for this.
    const auto items = LaunchingEventUIPresenter::BuildItems(events.GetSnapshots(), localization);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Config.Id, 3);
    EXPECT_EQ(items[0].StageLabel, "Glacia");
    EXPECT_FALSE(items[0].IsCleared);
    EXPECT_EQ(items[1].Config.Id, 2);
    EXPECT_FALSE(items[1].IsCleared);
    EXPECT_EQ(items[2].Config.Id, 1);
    EXPECT_EQ(items[2].StageLabel, "Verdis");
    // A claimed reward still counts as cleared, so both flags are set at once.
    EXPECT_TRUE(items[2].IsCleared);
    EXPECT_TRUE(items[2].IsClaimed);
}

} // namespace
} // namespace Quellmark
