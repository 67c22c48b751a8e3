/*
 * Drives the stage catalogue, unlocking, selection and the lobby banner through in-memory
 * collaborators. A test registers stage rows, may put a saved progress record in the store, then
 * starts the service, which brings that record in line with the rows. After that, waves and clears
 * are reported, and the outcome is read from stage states, the record, published messages, toasts
 * and red-dot values. The banner service sits on top of the stage service and derives its mode and
 * lines from the selected stage.
 */
#include "game/meta/stages/StageService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/stages/StageBannerService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

#include <set>

namespace Quellmark {
namespace {

using Contracts::StageBannerMode;
using Contracts::StageButtonState;
using Ids = std::vector<std::int32_t>;

// The unlock wave belongs to the stage being played and opens the one after it: Stage(1, 1, 10)
// opens stage 2 at wave 10. The default of 0 means that no wave opens the next stage.
StageConfig Stage(std::int32_t id, std::int32_t sortOrder, std::int32_t unlockWave = 0, bool comingSoon = false)
{
    StageConfig row;
    row.Id = id;
    row.SortOrder = sortOrder;
    row.UnlockNextStageWave = unlockWave;
    row.IsComingSoon = comingSoon;
    row.DisplayNameKey = "stage." + std::to_string(id) + ".name";
    return row;
}

// Rows and a saved record must be in place before Start, because unlocks and selection are settled
// while the service is built.
class StageServiceTest : public ::testing::Test
{
protected:
    void Register(std::vector<StageConfig> rows)
    {
        configs.AddConfigs<StageConfig>([](const StageConfig& row) { return row.Id; }, rows);
    }

    // A service over the stored record, as at the next start of the game.
    std::unique_ptr<StageService> Start()
    {
        // Forgets earlier saves, so that Saved counts from the building of the service onwards.
        store.Saved.clear();
        return std::make_unique<StageService>(&configs, store, toasts, localization, log, &redDots);
    }

    // Refers to the record inside the store, so a test can also change it under a running service.
    // The pointer is dereferenced unchecked, so a record must exist by then.
    PlayerProgressData& Progress() { return *store.GetData<PlayerProgressData>(); }

    // Replaces the held record without saving it; a service built afterwards works from this one.
    void Store(PlayerProgressData progress)
    {
        store.AddOrReplaceData(std::make_shared<PlayerProgressData>(std::move(progress)));
    }

    // The order of these members matters: the store takes the preferences in its initialiser, so
    // they have to come first.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::FakeLocalization localization;
    Tavrik::DataExtensions::ConfigsProvider configs;
};

TEST_F(StageServiceTest, OrdersTheCatalogueBySortOrderThenIdWithoutTheTutorialStage)
{
    // Stages 1 and 2 share sort order 1, so the id decides between them, and stage 3 follows with
    // order 2. Stage 99 would come first by its order of 0 but is kept out of the catalogue, which
    // is why it reads as locked and has no config.
    Register({Stage(3, 2), Stage(99, 0), Stage(2, 1), Stage(1, 1)});
    auto stages = Start();

    EXPECT_EQ(stages->GetCatalogStageIds(), (Ids{1, 2, 3}));
    EXPECT_EQ(stages->GetState(99), StageButtonState::Locked);
    EXPECT_FALSE(stages->TryGetStageConfig(99));
}

TEST_F(StageServiceTest, AFreshRecordSelectsTheFirstPlayableStageAndSavesOnce)
{
    // Stage 1 sorts first but is coming soon, so the start falls to stage 2, which becomes both
    // unlocked and selected.
    Register({Stage(1, 1, 0, true), Stage(2, 2), Stage(3, 3)});
    auto stages = Start();

    EXPECT_EQ(stages->SelectedStageId(), 2);
    EXPECT_EQ(Progress().UnlockedStageIds, (Ids{2}));
    // Unlocking and selecting the first stage share one save, and start-up publishes no message
    // for either.
    EXPECT_EQ(store.Saved.size(), 1u);
    EXPECT_TRUE(log.Names.empty());
    EXPECT_EQ(stages->GetState(1), StageButtonState::ComingSoon);
    EXPECT_EQ(stages->GetState(2), StageButtonState::Selected);
    EXPECT_EQ(stages->GetState(3), StageButtonState::Locked);
}

TEST_F(StageServiceTest, WithoutAStageTableNothingIsPlayable)
{
    // A null config provider is accepted and behaves like an empty catalogue, with 0 as the
    // selected stage.
    auto stages = std::make_unique<StageService>(nullptr, store, toasts, localization, log, &redDots);

    EXPECT_TRUE(stages->GetCatalogStageIds().empty());
    EXPECT_EQ(stages->SelectedStageId(), 0);
    EXPECT_EQ(stages->GetState(1), StageButtonState::Locked);
}

// The red-dot tree is a collaborator like the others: without it the service is not made, rather
// than keeping newly opened stages without their marks.
TEST_F(StageServiceTest, AMissingRedDotTreeIsRefusedByName)
{
    Register({Stage(1, 1)});
    try
    {
        StageService stages(&configs, store, toasts, localization, log, nullptr);
        // Reached only if the constructor accepts the null; an exception of another type would
        // pass the handler below and fail the test as well.
        FAIL() << "made without a red-dot tree";
    }
    catch (const Engine::ArgumentNullError& error)
    {
        EXPECT_EQ(error.ParameterName(), "redDotService");
    }
}

TEST_F(StageServiceTest, ReachingTheUnlockWaveOpensTheNextStageOnceWithItsMark)
{
    Register({Stage(1, 1, 10), Stage(2, 2)});
    auto stages = Start();
    auto& unlocked = log.Record<StageUnlockedMessage>();
    auto& best = log.Record<StageHighestWaveChangedMessage>();

    // Wave 9 is a new best but one short of the threshold. Wave 10 meets it exactly, so the limit
    // is inclusive.
    stages->RecordWaveReached(1, 9);
    EXPECT_EQ(stages->GetState(2), StageButtonState::Locked);
    stages->RecordWaveReached(1, 10);

    EXPECT_EQ(stages->GetState(2), StageButtonState::Unlocked);
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].StageId, 2);
    // Both waves raised the best, so there are two messages, the second going from 9 to 10.
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[1].Wave, 10);
    EXPECT_EQ(best[1].PreviousWave, 9);
    EXPECT_EQ(stages->GetNewlyUnlockedStageIds(), (Ids{2}));
    // The recording tree ignores writes to unregistered paths and reads them as 0, so a 1 here
    // also proves that the service registered the leaf before setting it.
    EXPECT_EQ(redDots.GetValue("Root/Lobby/StageChange/Stage2"), 1);
}

TEST_F(StageServiceTest, AWaveBelowTheBestStillUnlocksWithoutANewRecord)
{
    Register({Stage(1, 1, 10), Stage(2, 2)});
    auto stages = Start();
    stages->RecordWaveReached(1, 30);
    // A record whose best wave passed the threshold while the next stage stayed locked.
    Progress().UnlockedStageIds = {1};
    // Recording starts after wave 30 was reported, so that first record is not in the list.
    auto& best = log.Record<StageHighestWaveChangedMessage>();

    // Wave 12 is under the best of 30 yet over the unlock wave of 10. The unlock check must
    // therefore run even when there is no new best.
    stages->RecordWaveReached(1, 12);

    EXPECT_TRUE(best.empty());
    EXPECT_EQ(stages->GetHighestWaveForStage(1), 30);
    EXPECT_EQ(stages->GetState(2), StageButtonState::Unlocked);
}

TEST_F(StageServiceTest, AStageWithoutUnlockWaveOpensTheNextOnlyByAClear)
{
    Register({Stage(1, 1, 0), Stage(2, 2)});
    auto stages = Start();
    auto& cleared = log.Record<StageClearedMessage>();

    // However high the wave, an unlock wave of 0 leaves the next stage locked.
    stages->RecordWaveReached(1, 500);
    EXPECT_EQ(stages->GetState(2), StageButtonState::Locked);
    stages->MarkStageCleared(1);
    // Clearing twice is deliberate: the repeat must not publish a second message.
    stages->MarkStageCleared(1);
    EXPECT_TRUE(stages->TryUnlockNextStage(1));

    EXPECT_EQ(cleared.size(), 1u);
    EXPECT_TRUE(stages->HasClearedStage(1));
    EXPECT_EQ(stages->GetState(2), StageButtonState::Unlocked);
}

TEST_F(StageServiceTest, AComingSoonStageBlocksTheChain)
{
    // Stage 2 is the direct successor of stage 1. Since it is coming soon it cannot be opened, and
    // the service must not skip over it to stage 3.
    Register({Stage(1, 1, 5), Stage(2, 2, 0, true), Stage(3, 3)});
    auto stages = Start();

    stages->RecordWaveReached(1, 5);
    stages->MarkStageCleared(1);

    EXPECT_FALSE(stages->TryUnlockNextStage(1));
    EXPECT_EQ(Progress().UnlockedStageIds, (Ids{1}));
    EXPECT_TRUE(log.Record<StageUnlockedMessage>().empty());
}

TEST_F(StageServiceTest, StartUpRepairsUnlocksFromProgressAndDropsAComingSoonSelection)
{
    // Two unlocks are missing from the saved record. The best wave of 12 on stage 1 passes its
    // threshold of 10 and should have opened stage 2, and the clear of stage 2 should have opened
    // stage 3.
    Register({Stage(1, 1, 10), Stage(2, 2, 0), Stage(3, 3, 0), Stage(4, 4, 0, true)});
    PlayerProgressData saved;
    saved.UnlockedStageIds = {1, 4};
    saved.SelectedStageId = 4;
    saved.ClearedStageIds = {2};
    saved.StageHighestWaveReached = {{1, 12}};
    Store(saved);

    auto stages = Start();

    EXPECT_EQ(stages->SelectedStageId(), 1);
    // Stage 3 comes before stage 2 because the clears are made good before the waves. Stage 4
    // stays in the list although it can no longer be selected.
    EXPECT_EQ(Progress().UnlockedStageIds, (Ids{1, 4, 3, 2}));
    EXPECT_EQ(stages->GetNewlyUnlockedStageIds(), (Ids{3, 2}));
    EXPECT_EQ(redDots.GetValue("Root/Lobby/StageChange/Stage3"), 1);
    // All repairs go out in one save and without messages, but the reopened stages still count as
    // new and get their marks.
    EXPECT_EQ(store.Saved.size(), 1u);
    EXPECT_TRUE(log.Names.empty());
}

TEST_F(StageServiceTest, SelectingAndTappingStagesAnswerByState)
{
    localization.Texts = {{LocalizationKeys::ToastStageAlreadySelected, "already"},
                          {LocalizationKeys::ToastStageLocked, "locked"},
                          {LocalizationKeys::ToastStageComingSoon, "soon"}};
    Register({Stage(1, 1, 1), Stage(2, 2), Stage(3, 3), Stage(4, 4, 0, true)});
    auto stages = Start();
    // Opens stage 2, so the four stages now stand for the four answers: selected, unlocked, locked
    // and coming soon.
    stages->RecordWaveReached(1, 1);
    auto& changes = log.Record<SelectedStageChangedMessage>();

    // The first three taps each give a toast and leave the selection alone. The tap on stage 2
    // changes the selection and shows no toast.
    stages->HandleStageButtonClicked(1);
    stages->HandleStageButtonClicked(3);
    stages->HandleStageButtonClicked(4);
    stages->HandleStageButtonClicked(2);

    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"already", "locked", "soon"}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].OldStageId, 1);
    EXPECT_EQ(changes[0].NewStageId, 2);
    // Selecting the stage that is already selected is refused.
    EXPECT_FALSE(stages->TrySelect(2));
}

TEST_F(StageServiceTest, SeeingNewStagesClearsTheirMarks)
{
    Register({Stage(1, 1, 1), Stage(2, 2, 1), Stage(3, 3)});
    auto stages = Start();
    // Each stage opens its successor at wave 1, so stages 2 and 3 both end up marked as new.
    stages->RecordWaveReached(1, 1);
    stages->TrySelect(2);
    stages->RecordWaveReached(2, 1);

    // Clears one stage and leaves stage 3 marked; the call without an id then clears what remains.
    stages->MarkNewlyUnlockedStageSeen(2);
    EXPECT_EQ(stages->GetNewlyUnlockedStageIds(), (Ids{3}));
    EXPECT_EQ(redDots.GetValue("Root/Lobby/StageChange/Stage2"), 0);
    stages->MarkNewlyUnlockedStagesSeen();
    EXPECT_TRUE(stages->GetNewlyUnlockedStageIds().empty());
    EXPECT_EQ(redDots.GetValue("Root/Lobby/StageChange/Stage3"), 0);
}

TEST_F(StageServiceTest, TheBannerModeAndTheReadyNextStageFollowTheCatalogue)
{
    Register({Stage(1, 1), Stage(2, 2), Stage(3, 3, 0, true)});
    auto stages = Start();
    // The banner is handed the stage service by reference and is declared after it, so it is
    // destroyed first.
    StageBannerService banner(*stages, &configs);

    EXPECT_EQ(banner.GetCurrentMode(), StageBannerMode::Uncleared);
    // Stage 2 is still locked here. Ready means that the next stage is playable at all, not that
    // it has been opened.
    EXPECT_EQ(banner.TryGetReadyNextStageId(), 2);
    stages->MarkStageCleared(1);
    EXPECT_EQ(banner.GetCurrentMode(), StageBannerMode::Cleared);

    stages->TryUnlockNextStage(1);
    stages->TrySelect(2);
    stages->MarkStageCleared(2);
    // With stage 2 selected and cleared, the next one is the coming-soon stage 3. The mode is then
    // NextNotReady where stage 1, with a playable successor, gave Cleared.
    EXPECT_FALSE(banner.TryGetReadyNextStageId());
    EXPECT_EQ(banner.GetCurrentMode(), StageBannerMode::NextNotReady);
}

TEST_F(StageServiceTest, TheBannerNeverRepeatsALineWhileThereIsAnother)
{
    Register({Stage(1, 1), Stage(2, 2)});
    // Stage 1 is selected, so the uncleared lines to expect are a and b. Line c has another type
    // and line d belongs to stage 2.
    configs.AddConfigs<StageDialogueConfig>(
        [](const StageDialogueConfig& row) { return row.Id; },
        std::vector<StageDialogueConfig>{{1, 1, StageDialogueType::Uncleared, "a"},
                                         {2, 1, StageDialogueType::Uncleared, "b"},
                                         {3, 1, StageDialogueType::Cleared, "c"},
                                         {4, 1, StageDialogueType::Uncleared, ""},
                                         {5, 2, StageDialogueType::Uncleared, "d"}});
    auto stages = Start();
    StageBannerService banner(*stages, &configs);

    auto previous = banner.PickDialogueKey(StageBannerMode::Uncleared);
    std::set<std::string> seen{previous};
    // With two lines and no direct repeat the picks must alternate, so both are sure to be seen
    // whatever is drawn.
    for (int i = 0; i < 40; ++i)
    {
        auto key = banner.PickDialogueKey(StageBannerMode::Uncleared);
        EXPECT_NE(key, previous);
        seen.insert(key);
        previous = key;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(banner.PickDialogueKey(StageBannerMode::Cleared), "c");
    // A sole line may repeat, since there is no other to change to.
    EXPECT_EQ(banner.PickDialogueKey(StageBannerMode::Cleared), "c");
    EXPECT_EQ(banner.PickDialogueKey(StageBannerMode::NextNotReady), "");
}

} // namespace
} // namespace Quellmark
