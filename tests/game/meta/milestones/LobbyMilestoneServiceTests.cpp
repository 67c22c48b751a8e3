/*
 * Tests how wave milestones of the selected stage open, get claimed and light the lobby red dot.
 * The real stage service, progress adapter and milestone service run over an in-memory record
 * store, while a recording granter stands in for the reward payout. Tests move progress through
 * the stage service, claim by wave number, then compare states, payouts, saved waves and the dot.
 * Each test must call Start with its own catalog first, since the services don't exist before
 * that.
 */
#include "game/meta/milestones/LobbyMilestoneService.h"

#include "framework/data/ConfigsProvider.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/milestones/LobbyMilestoneAdapters.h"
#include "game/meta/stages/StageService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Contracts::ClaimResult;
using Contracts::WaveMilestoneState;
using States = std::vector<WaveMilestoneState>;

// Keeps payouts in call order so tests can compare them exactly. Both unit methods write to the
// same list, so a unit in it doesn't tell which of the two was called.
class RecordingMilestoneGranter final : public ILobbyMilestoneRewardGranter
{
public:
    std::vector<std::pair<StageRewardType, std::int32_t>> Granted;
    std::vector<std::int32_t> Units;
    // When false, a unit claim returns no result, which stands for a unit that can't be handed
    // out.
    bool CanGiveUnits = true;
    std::int32_t DuplicateStones = 0;

    void Grant(StageRewardType type, std::int32_t amount) override { Granted.emplace_back(type, amount); }
    void GrantUnitUnlock(std::int32_t unitConfigId) override { Units.push_back(unitConfigId); }
    std::optional<UnitRewardClaimResult> ClaimUnitReward(std::int32_t unitConfigId) override
    {
        if (!CanGiveUnits)
            return std::nullopt;
        Units.push_back(unitConfigId);
        // The first value is true only when there are no stones: 0 gives {true, 0}, a new unit,
        // and 30 gives {false, 30}, a duplicate turned into stones.
        return UnitRewardClaimResult{DuplicateStones == 0, DuplicateStones};
    }
};

// Gold is the fixed reward type. A unit of 0 means the row has no unit and pays its gold; a row
// with a unit is written with gold 0 in these tests.
WaveMilestoneRewardConfig Milestone(std::int32_t stage, std::int32_t wave, std::int32_t gold, std::int32_t unit = 0)
{
    return {stage, wave, 0, StageRewardType::Gold, gold, unit};
}

class LobbyMilestoneServiceTest : public ::testing::Test
{
protected:
    LobbyMilestoneServiceTest()
    {
        StageConfig first;
        first.Id = 1;
        first.SortOrder = 1;
        // Stage 2 can be selected once stage 1 has reached wave 20; the stage switching test
        // relies on this by recording wave 25.
        first.UnlockNextStageWave = 20;
        StageConfig second;
        second.Id = 2;
        second.SortOrder = 2;
        configs.AddConfigs<StageConfig>([](const StageConfig& row) { return row.Id; },
                                        std::vector<StageConfig>{first, second});
        redDots.RegisterNode("Root/Lobby/WaveMilestone");
    }

    // Built from the bottom up: the adapter takes the stage service and the milestone service
    // takes the adapter, so each must exist before the next.
    void Start(std::vector<WaveMilestoneRewardConfig> catalog)
    {
        stages = std::make_unique<StageService>(&configs, store, toasts, localization, log, &redDots);
        progress = std::make_unique<PlayerProgressMilestoneAdapter>(store, *stages);
        service = std::make_unique<LobbyMilestoneService>(std::move(catalog), *progress, granter, &redDots, &log);
    }

    // Lists states in the order the service returns them, and only for the selected stage.
    States StatesNow() const
    {
        States states;
        for (const auto& milestone : service->GetAllMilestones())
            states.push_back(milestone.State);
        return states;
    }

    std::int32_t RedDot() const { return redDots.GetValue("Root/Lobby/WaveMilestone"); }

    // Member order matters: the store is built from the preferences, and the three services come
    // last so that they are destroyed before the fakes they use.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::FakeLocalization localization;
    Tavrik::DataExtensions::ConfigsProvider configs;
    RecordingMilestoneGranter granter;
    std::unique_ptr<StageService> stages;
    std::unique_ptr<PlayerProgressMilestoneAdapter> progress;
    std::unique_ptr<LobbyMilestoneService> service;
};

TEST_F(LobbyMilestoneServiceTest, MilestonesOpenByTheBestWaveTheLastOnlyAfterAClear)
{
    // Rows are given as 30, 10, 20 on purpose. The states checked below come back by rising wave,
    // and the stage 2 row is left out, hence three entries.
    Start({Milestone(1, 30, 300), Milestone(1, 10, 100), Milestone(1, 20, 200), Milestone(2, 10, 1)});
    EXPECT_EQ(StatesNow(), (States(3, WaveMilestoneState::Locked)));
    EXPECT_EQ(service->GetAutoScrollTargetWave(), 5);
    EXPECT_EQ(RedDot(), 0);

    stages->RecordWaveReached(1, 30);
    EXPECT_EQ(StatesNow(),
              (States{WaveMilestoneState::Claimable, WaveMilestoneState::Claimable, WaveMilestoneState::Locked}));
    EXPECT_EQ(RedDot(), 1);
    // Drops what recording the wave may have saved, so that the later check sees writes by refused
    // claims only.
    store.Saved.clear();
    // Waves 10 and 20 are unclaimed as well, yet the answer is about the clear, so that check on
    // the last milestone comes before the one on earlier claims.
    EXPECT_EQ(service->TryClaim(30), ClaimResult::StageNotCleared);
    EXPECT_EQ(service->TryClaim(20), ClaimResult::PreviousNotClaimed);
    // No row has wave 15. While 10 is unclaimed the answer is still that an earlier one is open;
    // once 10 is claimed, the same call below gives Locked.
    EXPECT_EQ(service->TryClaim(15), ClaimResult::PreviousNotClaimed);
    EXPECT_EQ(service->GetAutoScrollTargetWave(), 30);
    EXPECT_TRUE(granter.Granted.empty());
    EXPECT_TRUE(store.Saved.empty()) << "a refused claim writes nothing";

    EXPECT_EQ(service->TryClaim(10), ClaimResult::Success);
    EXPECT_EQ(service->TryClaim(10), ClaimResult::AlreadyCompleted);
    EXPECT_EQ(service->TryClaim(15), ClaimResult::Locked);
    EXPECT_EQ(service->TryClaim(20), ClaimResult::Success);
    // Wave 30 has been reached but waits for the stage clear, so nothing can be claimed and the
    // dot goes out. The clear alone lights it again, without a new wave.
    EXPECT_EQ(RedDot(), 0);
    stages->MarkStageCleared(1);
    EXPECT_EQ(RedDot(), 1);
    EXPECT_EQ(service->TryClaim(30), ClaimResult::Success);

    EXPECT_EQ(granter.Granted,
              (std::vector<std::pair<StageRewardType, std::int32_t>>{
                  {StageRewardType::Gold, 100}, {StageRewardType::Gold, 200}, {StageRewardType::Gold, 300}}));
    EXPECT_EQ(store.GetData<PlayerProgressData>()->StageClaimedMilestoneWaves.at(1),
              (std::vector<std::int32_t>{10, 20, 30}));
    EXPECT_EQ(StatesNow(), (States(3, WaveMilestoneState::Completed)));
}

TEST_F(LobbyMilestoneServiceTest, ClaimsBelongToTheirStage)
{
    // The wave 40 rows take the last place in each stage, so that the wave 10 rows can be claimed
    // without a clear.
    Start({Milestone(1, 10, 100), Milestone(1, 40, 1), Milestone(2, 10, 7), Milestone(2, 40, 1)});
    stages->RecordWaveReached(1, 25);
    ASSERT_EQ(service->TryClaim(10), ClaimResult::Success);

    ASSERT_TRUE(stages->TrySelect(2));
    // Stage 1's best wave of 25 and its claim of wave 10 don't count for stage 2, although both
    // stages have a row at wave 10.
    EXPECT_EQ(StatesNow(), (States{WaveMilestoneState::Locked, WaveMilestoneState::Locked}));
    stages->RecordWaveReached(2, 10);
    EXPECT_EQ(RedDot(), 1);
    EXPECT_EQ(service->TryClaim(10), ClaimResult::Success);
    EXPECT_EQ(granter.Granted.back(), (std::pair{StageRewardType::Gold, 7}));
    EXPECT_EQ(RedDot(), 0);

    // The dot follows the selection: stage 2 has its last milestone open, stage 1 has nothing to claim.
    stages->RecordWaveReached(2, 40);
    stages->MarkStageCleared(2);
    EXPECT_EQ(RedDot(), 1);
    ASSERT_TRUE(stages->TrySelect(1));
    // Stage 1 stands at wave 25 with 10 claimed and 40 not reached, so selecting it must turn the
    // dot off without any claim.
    EXPECT_EQ(RedDot(), 0);
    ASSERT_TRUE(stages->TrySelect(2));
    EXPECT_EQ(RedDot(), 1);
}

TEST_F(LobbyMilestoneServiceTest, AUnitMilestoneGivesTheUnitWithTheClaim)
{
    Start({Milestone(1, 10, 0, 4), Milestone(1, 20, 0, 5), Milestone(1, 40, 1)});
    stages->RecordWaveReached(1, 20);
    granter.DuplicateStones = 30;

    auto outcome = service->TryClaimWithOutcome(10);

    EXPECT_EQ(outcome.Result, ClaimResult::Success);
    // The 30 stones come from the granter's result and are passed on in the outcome, so the caller
    // can show the conversion.
    EXPECT_EQ(outcome.ConvertedStoneAmount, 30);
    EXPECT_EQ(granter.Units, (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(granter.Granted.empty());

    granter.CanGiveUnits = false;
    // The granter refuses the unit, so the claim must not be recorded. Wave 20, at index 1, stays
    // claimable and the reward isn't lost.
    EXPECT_EQ(service->TryClaim(20), ClaimResult::NotImplemented);
    EXPECT_EQ(StatesNow()[1], WaveMilestoneState::Claimable);
}

TEST_F(LobbyMilestoneServiceTest, TwoRowsOfOneWaveGrantTheFirstAndBothComplete)
{
    Start({Milestone(1, 10, 100), Milestone(1, 10, 999), Milestone(1, 50, 1)});
    stages->RecordWaveReached(1, 10);

    EXPECT_EQ(service->TryClaim(10), ClaimResult::Success);

    // Claims are stored by wave number, so one claim of wave 10 completes both rows, while only
    // the first row's 100 is paid and the 999 never is.
    EXPECT_EQ(granter.Granted.size(), 1u);
    EXPECT_EQ(granter.Granted[0].second, 100);
    EXPECT_EQ(StatesNow(),
              (States{WaveMilestoneState::Completed, WaveMilestoneState::Completed, WaveMilestoneState::Locked}));
}

TEST_F(LobbyMilestoneServiceTest, AStageWithoutRowsHasNothingToClaim)
{
    Start({Milestone(2, 10, 1)});
    stages->RecordWaveReached(1, 10);

    EXPECT_TRUE(service->GetAllMilestones().empty());
    // With no rows for the selected stage, a claim gets Locked even though wave 10 was reached;
    // the stage 2 row at the same wave isn't used instead.
    EXPECT_EQ(service->TryClaim(10), ClaimResult::Locked);
    EXPECT_EQ(RedDot(), 0);
}

} // namespace
} // namespace Quellmark
