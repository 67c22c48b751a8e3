/*
 * Runs the pass service over small in-memory tables and checks claims, track unlocks, season
 * resets, red dots and the binders that turn battle and quest messages into points. A test changes
 * the tables first and calls Start afterwards, because Start builds the service from them. Time
 * moves by the fixture's clock, while fakes record grants, unit claims, opened boxes and toasts.
 * The batch log numbers the writes, so a test can tell whether a grant and the pass record were
 * saved together. The last test stands outside the fixture and checks how the installer fails.
 */
#include "game/meta/passes/PassService.h"

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/data/support/BatchLog.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/OpenOnlyBoxes.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/passes/PassPointBinders.h"
#include "game/meta/passes/PassProgressProviders.h"
#include "game/meta/passes/PassesInstaller.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Contracts::RedDotPaths::PassNode;
using Tavrik::Services::MainInstaller;
using Boxes = std::vector<RandomBoxOpenResult>;

// Keeps each grant and notes it as the write "grant" in the batch log.
class RecordingGranter final : public IRewardGranter
{
public:
    explicit RecordingGranter(Testing::BatchLog& batches)
        : _batches(batches)
    {}

    std::vector<RewardAmounts> Granted;
    void Grant(StageRewardType type, std::int32_t amount) override
    {
        // A None reward or an amount of zero or less leaves no entry and no note. GrantAll has no
        // such filter and keeps even an empty bundle, so an empty Granted list proves that
        // GrantAll was never called.
        if (type != StageRewardType::None && amount > 0)
            Keep({{type, amount}});
    }
    void GrantAll(const RewardAmounts& rewards) override { Keep(rewards); }

private:
    void Keep(const RewardAmounts& rewards)
    {
        // One entry per call, not per reward, which lets a test tell one bundle from several
        // single grants.
        Granted.push_back(rewards);
        // The note goes into the log that also tracks the record writes, so BatchOf can compare
        // the two.
        _batches.Note("grant");
    }

    Testing::BatchLog& _batches;
};

// Keeps the unit ids in the order they were claimed and answers each claim with a default result.
class UnitClaims final : public Testing::NeutralUnitCollection
{
public:
    std::vector<std::int32_t> Claimed;
    UnitRewardClaimResult ClaimUnitReward(std::int32_t unitConfigId) override
    {
        Claimed.push_back(unitConfigId);
        return {};
    }
};

class OneGoldPerBox final : public Testing::OpenOnlyBoxes
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<OneGoldPerBox> Declared{"Testing", "OneGoldPerBox"};
    std::vector<std::pair<std::int32_t, std::int32_t>> Opened;
    bool Open(std::int32_t boxId, std::int32_t boxCount, std::vector<RandomBoxOpenResult>& results) override
    {
        // Noted before the loop, so even a call for zero boxes would leave a trace.
        Opened.emplace_back(boxId, boxCount);
        for (int i = 0; i < boxCount; ++i)
            results.push_back({.EntryId = boxId, .RewardType = StageRewardType::Gold, .Amount = 1});
        return true;
    }
};

// Leaves the unit and box ids at their defaults. Tests that need either one write the row out by
// hand.
PassTierRewardConfig Reward(std::int32_t pass, std::int32_t tier, std::int32_t track, StageRewardType type,
                            std::int32_t amount)
{
    return {.PassId = pass, .TierIndex = tier, .TrackIndex = track, .RewardType = type, .RewardAmount = amount};
}

// With the default of 0 days, a pass of the Season reset type does not end by time.
PassConfig Pass(std::int32_t id, PassProgressType progress, PassResetType reset, std::int32_t days = 0,
                bool sequential = false)
{
    PassConfig row;
    row.PassId = id;
    row.ProgressType = progress;
    row.ResetType = reset;
    row.SeasonDurationDays = days;
    row.RequireSequentialClaim = sequential;
    return row;
}

// gemCost belongs to tracks opened for gems and productId to those opened through the store, so
// the rows below give at most one of the two.
PassTrackConfig Track(std::int32_t pass, std::int32_t track, PassUnlockMethod method, std::int32_t gemCost = 0,
                      std::string productId = {})
{
    PassTrackConfig row;
    row.PassId = pass;
    row.TrackIndex = track;
    row.UnlockMethod = method;
    row.GemCost = gemCost;
    row.IapProductId = std::move(productId);
    return row;
}

constexpr std::int32_t Season = 1;    // mission points, 7-day seasons, free and gem tracks
constexpr std::int32_t Permanent = 2; // mission points, kept for good, sequential claims
constexpr std::int32_t Waves = 3;     // wave sum, kept for good
constexpr auto Gold = StageRewardType::Gold;
constexpr auto Gem = StageRewardType::Gem;

class PassServiceTest : public ::testing::Test
{
protected:
    PassServiceTest()
    {
        // The season pass must stay first, since tests change its row as tables.Passes[0].
        tables.Passes = {
            Pass(Season, PassProgressType::MissionPoint, PassResetType::Season, 7),
            Pass(Permanent, PassProgressType::MissionPoint, PassResetType::Permanent, 0, true),
            Pass(Waves, PassProgressType::WaveSum, PassResetType::Permanent),
        };
        // Both passes need 10, 20 and 30 points for tiers 0, 1 and 2, so 25 points reach tiers 0
        // and 1 only. The wave pass gets no tiers here; the test that needs them adds its own.
        for (auto pass : {Season, Permanent})
            for (auto [tier, required] : {std::pair{0, 10}, {1, 20}, {2, 30}})
                tables.Tiers.push_back({.PassId = pass, .TierIndex = tier, .RequiredProgress = required});
        tables.Tracks = {
            Track(Season, 0, PassUnlockMethod::Free),
            Track(Season, 1, PassUnlockMethod::Gem, 300),
            Track(Permanent, 0, PassUnlockMethod::Free),
            Track(Permanent, 1, PassUnlockMethod::Iap, 0, "premium"),
        };
        // The season's gem track has a reward at tier 0 only. A claim for tier 1 on that track
        // therefore finds no row, and four claims empty the whole season.
        tables.Rewards = {
            Reward(Season, 0, 0, Gold, 100),
            Reward(Season, 1, 0, Gold, 100),
            Reward(Season, 2, 0, Gem, 5),
            Reward(Season, 0, 1, Gem, 50),
            // The permanent pass's tier 0 has nothing on the free track.
            Reward(Permanent, 1, 0, Gold, 10),
            Reward(Permanent, 2, 0, Gold, 20),
            Reward(Permanent, 0, 1, Gem, 1),
            // A reward whose tier has no tier row.
            Reward(Permanent, 7, 0, Gold, 1),
        };
        for (auto pass : {Season, Permanent, Waves})
            redDots.RegisterNode(PassNode(pass));
        // The boxes are reached through MainInstaller, while the unit collection is passed to the
        // service's constructor in Start.
        MainInstaller::Bind<IRandomBoxService>(boxes);
    }
    // Drops the static bindings, so that the box service of one test is not left for the next.
    ~PassServiceTest() override { MainInstaller::Clean(); }

    PassService& Start()
    {
        PassProgressProviders providers;
        providers[PassProgressType::MissionPoint] =
            std::make_shared<StoredPointsProgressProvider>(PassProgressType::MissionPoint);
        // The service gets the same batch log that the granter notes into. Without that shared
        // log, the batch of a grant and the batch of a record could not be compared.
        service = std::make_unique<PassService>(tables, std::move(providers), granter, walletCommands, wallet, store,
                                                clock, redDots, toasts, localization, log, &guide, nullptr, nullptr,
                                                &units, &batches);
        // Initialize gives a season pass its first start from the clock, which the first test
        // reads back right after Start.
        service->Initialize();
        return *service;
    }

    // Reaches the stored record itself and not the service's view of it, so a test can also write
    // to it, as PointsAfterRun does.
    PassEntry& Entry(std::int32_t pass) { return store.GetData<PassProgressData>()->Passes[pass]; }

    // Members are built in the order they are declared and destroyed in reverse. The preferences
    // come before the store, the store before the batch log and the wallet, and the batch log
    // before the granter, since each is handed to the next. The service comes last, so it goes
    // first, while all it was given still exists.
    PassTables tables;
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::BatchLog batches{store};
    Testing::MessageLog log;
    Testing::RecordingRedDots redDots;
    Testing::RecordingToasts toasts;
    Testing::RecordingGuide guide;
    Testing::FakeLocalization localization;
    // Midnight on 1 March is the start of the first season, and the dates in the season tests
    // count from it.
    Testing::FixedClock clock{Engine::DateTime::FromParts(2025, 3, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc)};
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    RecordingGranter granter{batches};
    UnitClaims units;
    std::shared_ptr<OneGoldPerBox> boxes = std::make_shared<OneGoldPerBox>();
    std::unique_ptr<PassService> service;
};

TEST_F(PassServiceTest, ASeasonMovesOnByWholeDurationsOnTheGridOfItsFirstStart)
{
    auto& passes = Start();
    EXPECT_EQ(Entry(Season).SeasonStartUtc, "2025-03-01T00:00:00.0000000Z");
    // Gives the pass some points, so that the reset to 0 below can be seen.
    passes.AddSeasonProgress(Season, 15);
    auto& resets = log.Record<PassSeasonResetMessage>();

    // 15 days and 5 hours have passed, which holds two whole durations of 7 days. The start moves
    // by 14 days to 15 March and the index from 0 to 2, and the remaining day and 5 hours already
    // count towards the new season.
    clock.Now = Engine::DateTime::FromParts(2025, 3, 16, 5, 0, 0, 0, Engine::DateTimeKind::Utc);
    EXPECT_TRUE(passes.CheckSeasonReset(Season));
    EXPECT_EQ(Entry(Season).SeasonStartUtc, "2025-03-15T00:00:00.0000000Z");
    EXPECT_EQ(Entry(Season).SeasonIndex, 2);
    EXPECT_EQ(Entry(Season).Points, 0);
    // Two seasons were passed over, yet one message is sent, carrying the final index.
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].NewSeasonIndex, 2);

    // It stays only while fewer days than the duration have passed.
    clock.Now = Engine::DateTime::FromParts(2025, 3, 22, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
    // 22 March is exactly 7 days after the new start. Asking for the time left gives zero and does
    // not start the next season; the check on the next line does that.
    EXPECT_EQ(passes.TryGetSeasonRemaining(Season), Engine::TimeSpan::Zero());
    EXPECT_TRUE(passes.CheckSeasonReset(Season));
    EXPECT_EQ(passes.TryGetSeasonRemaining(Season), Engine::TimeSpan::FromDays(7));
    // An empty answer means that the pass has no season, which a caller can tell apart from a
    // season with zero time left.
    EXPECT_FALSE(passes.TryGetSeasonRemaining(Permanent).has_value());
}

TEST_F(PassServiceTest, ASeasonOfNoDaysNeverEndsByTime)
{
    tables.Passes[0].SeasonDurationDays = 0;
    auto& passes = Start();
    clock.Advance(Engine::TimeSpan::FromDays(400));
    EXPECT_FALSE(passes.CheckSeasonReset(Season));
    // Zero time left does not always mean that a reset is due: with no duration, the check above
    // still refuses one after 400 days.
    EXPECT_EQ(passes.TryGetSeasonRemaining(Season), Engine::TimeSpan::Zero());
}

TEST_F(PassServiceTest, AClaimIsCheckedInTheOrderOfItsRules)
{
    auto& passes = Start();
    Boxes results;
    EXPECT_EQ(passes.TryClaim(99, 0, 0, results), PassClaimResult::NotFound);
    EXPECT_EQ(passes.TryClaim(Season, 1, 1, results), PassClaimResult::NotFound); // no reward row there
    EXPECT_EQ(passes.TryClaim(Season, 0, 0, results), PassClaimResult::Locked);
    passes.AddSeasonProgress(Season, 10);
    // 10 points are exactly what tier 0 needs, so the tier no longer refuses the claim and the
    // closed gem track does.
    EXPECT_EQ(passes.TryClaim(Season, 0, 1, results), PassClaimResult::TrackLocked);
    EXPECT_EQ(passes.TryClaim(Season, 0, 0, results), PassClaimResult::Success);
    EXPECT_EQ(passes.TryClaim(Season, 0, 0, results), PassClaimResult::AlreadyClaimed);
    // One entry after six calls: the refused claims and the repeated one granted nothing.
    EXPECT_EQ(granter.Granted, (std::vector<RewardAmounts>{{{Gold, 100}}}));

    passes.AddSeasonProgress(Permanent, 1000);
    // Tier 7 has a reward but no tier row, so no amount of points reaches it. The pass also claims
    // in sequence with lower tiers unclaimed, so Locked here shows that reaching the tier is
    // checked before the order.
    EXPECT_EQ(passes.TryClaim(Permanent, 7, 0, results), PassClaimResult::Locked);
}

TEST_F(PassServiceTest, EachGrantLandsWithItsMarkAndEachSpendWithWhatItBuys)
{
    // Set before Start, and needed for the last part of the test, where the reset itself pays out
    // what was left unclaimed.
    tables.Passes[0].AutoGrantUnclaimedOnReset = true;
    auto& passes = Start();
    passes.AddSeasonProgress(Season, 25);
    auto grantLandsWithThePass = [this](const char* what) {
        // Checked first because two zeros would also be equal and would say nothing about a shared
        // batch.
        EXPECT_GT(batches.BatchOf("grant"), 0) << what;
        EXPECT_EQ(batches.BatchOf("PassProgressData"), batches.BatchOf("grant")) << what;
    };
    Boxes results;
    EXPECT_EQ(passes.TryClaim(Season, 0, 0, results), PassClaimResult::Success);
    grantLandsWithThePass("one tier");
    // 25 points reach tiers 0 and 1, and tier 0 is already claimed, so this call grants tier 1
    // alone.
    EXPECT_EQ(passes.TryClaimAll(Season, 0, results), PassClaimResult::Success);
    grantLandsWithThePass("every reached tier");

    wallet.Gem().SetValue(300);
    EXPECT_EQ(passes.TryUnlockTrack(Season, 1), PassTrackUnlockResult::Success);
    EXPECT_GT(batches.BatchOf("WalletData"), 0);
    EXPECT_EQ(batches.BatchOf("PassProgressData"), batches.BatchOf("WalletData")) << "the gems and the track";

    // The season's end pays the open track's reached tier with the reset that clears the claims.
    clock.Advance(Engine::TimeSpan::FromDays(7));
    // Seven days is exactly the duration, so the reset is due. On the free track tiers 0 and 1 are
    // claimed and tier 2 needs 30 points, which leaves only the 50 gems of tier 0 on the track
    // just opened.
    EXPECT_TRUE(passes.CheckSeasonReset(Season));
    EXPECT_EQ(granter.Granted.back(), (RewardAmounts{{Gem, 50}}));
    grantLandsWithThePass("what the season left");
    // No batch is left open once all these calls have returned.
    EXPECT_EQ(batches.Current(), 0);
}

TEST_F(PassServiceTest, SequentialClaimsWaitForTheLowerTiersThatHaveARewardOnTheTrack)
{
    auto& passes = Start();
    auto& claims = log.Record<PassTierClaimedMessage>();
    // 30 points reach all three tiers, so the order of claims is the only rule left that can
    // refuse one.
    passes.AddSeasonProgress(Permanent, 30);
    Boxes results;
    EXPECT_EQ(passes.TryClaim(Permanent, 2, 0, results), PassClaimResult::PreviousNotClaimed);
    // Tier 0 gives nothing on the free track, so it never holds tier 1 back.
    EXPECT_EQ(passes.TryClaim(Permanent, 1, 0, results), PassClaimResult::Success);
    EXPECT_EQ(passes.TryClaim(Permanent, 2, 0, results), PassClaimResult::Success);
    // The refused claim sent no message; the two messages belong to the two that succeeded.
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[1].TierIndex, 2);
}

TEST_F(PassServiceTest, ClaimAllTakesTheReachedTiersInOrderAndGrantsThemAsOneBundle)
{
    auto& passes = Start();
    auto& claims = log.Record<PassTierClaimedMessage>();
    // Reaches tiers 0 and 1, worth 100 gold each, but not tier 2 at 30. The two are added up into
    // a single grant of 200, while each tier still sends its own claim message.
    passes.AddSeasonProgress(Season, 25);
    Boxes results;
    EXPECT_EQ(passes.TryClaimAll(Season, 1, results), PassClaimResult::TrackLocked);
    EXPECT_EQ(passes.TryClaimAll(Season, 0, results), PassClaimResult::Success);
    EXPECT_EQ(granter.Granted, (std::vector<RewardAmounts>{{{Gold, 200}}}));
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].TierIndex, 0);
    EXPECT_EQ(claims[1].TierIndex, 1);
    EXPECT_EQ(passes.TryClaimAll(Season, 0, results), PassClaimResult::AlreadyClaimed);

    EXPECT_FALSE(passes.TryClaimAllTracks(Season, results));
    // Exactly one toast, so the refusals of TryClaimAll above showed none and only
    // TryClaimAllTracks tells the player. The text carries the localization key, which is what the
    // test pins.
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"[MISSING:toast.pass.no_claimable_reward]"}));
}

TEST_F(PassServiceTest, UnitsAreGivenInsideTheClaimAndBoxesOpenAtLeastOnce)
{
    tables.Rewards.push_back({.PassId = Waves, .TierIndex = 0, .TrackIndex = 0, .RewardAmount = 1, .UnitConfigId = 9});
    tables.Rewards.push_back({.PassId = Waves, .TierIndex = 1, .TrackIndex = 0, .RewardAmount = 1, .UnitConfigId = 11});
    // The amount of 0 is deliberate: the service raises it to 1, as the tier list shows below, and
    // so the box is opened once.
    tables.Rewards.push_back({.PassId = Waves, .TierIndex = 2, .TrackIndex = 0, .RewardAmount = 0, .RandomBoxId = 4});
    for (auto tier : {0, 1, 2})
        tables.Tiers.push_back({.PassId = Waves, .TierIndex = tier, .RequiredProgress = 0});
    // The track is free and its tiers need 0 points, so all three can be claimed although this
    // pass has no progress provider here.
    tables.Tracks.push_back(Track(Waves, 0, PassUnlockMethod::Free));
    auto& passes = Start();

    EXPECT_EQ(passes.GetTiers(Waves)[2].Rewards[0].RewardAmount, 1);
    Boxes results;
    EXPECT_TRUE(passes.TryClaimAllTracks(Waves, results));
    EXPECT_EQ(units.Claimed, (std::vector<std::int32_t>{9, 11}));
    EXPECT_EQ(boxes->Opened, (std::vector<std::pair<std::int32_t, std::int32_t>>{{4, 1}}));
    // The only result comes from the box; the two claimed units add none to the list.
    EXPECT_EQ(results.size(), 1u);
    // Units and boxes do not go through the granter, and it is not called with an empty bundle
    // either, since RecordingGranter would have kept one.
    EXPECT_TRUE(granter.Granted.empty());
}

TEST_F(PassServiceTest, TracksOpenForGemsOrThroughTheStoreAndCloseAgainWithTheSeason)
{
    auto& passes = Start();
    EXPECT_EQ(passes.TryUnlockTrack(Season, 0), PassTrackUnlockResult::AlreadyUnlocked);
    EXPECT_EQ(passes.TryUnlockTrack(Season, 5), PassTrackUnlockResult::NotFound);
    // More than enough gems, which shows that a store track refuses them whatever the balance and
    // takes nothing.
    wallet.Gem().SetValue(1000);
    EXPECT_EQ(passes.TryUnlockTrack(Permanent, 1), PassTrackUnlockResult::RequiresIap);
    EXPECT_EQ(wallet.Gem().Value(), 1000);
    EXPECT_EQ(passes.TryGetTrackIapProductId(Permanent, 1), "premium");
    EXPECT_EQ(passes.TryGetTrackGemCost(Season, 1), 300);

    // One gem short of the price of 300. The refusal also points the player to the gem section of
    // the shop, once.
    wallet.Gem().SetValue(299);
    EXPECT_EQ(passes.TryUnlockTrack(Season, 1), PassTrackUnlockResult::InsufficientGem);
    EXPECT_EQ(guide.Shown, (std::vector<ShopSectionKind>{ShopSectionKind::Gem}));
    // The exact price is enough and leaves 0 in the wallet.
    wallet.Gem().SetValue(300);
    EXPECT_EQ(passes.TryUnlockTrack(Season, 1), PassTrackUnlockResult::Success);
    EXPECT_EQ(wallet.Gem().Value(), 0);
    EXPECT_TRUE(passes.IsTrackUnlocked(Season, 1));

    // No time has passed, so the track is closed by the reset itself and not by the clock.
    passes.ForceSeasonReset(Season);
    EXPECT_FALSE(passes.IsTrackUnlocked(Season, 1));
}

TEST_F(PassServiceTest, ClaimingTheLastRewardOfASeasonStartsTheNextOneThen)
{
    auto& passes = Start();
    wallet.Gem().SetValue(300);
    // The gem track has to be open, or its tier 0 reward would stay unclaimed and the season would
    // not be finished.
    passes.TryUnlockTrack(Season, 1);
    // Reaches all three tiers, so one call can take the season's four rewards.
    passes.AddSeasonProgress(Season, 30);
    clock.Advance(Engine::TimeSpan::FromDays(3));
    Boxes results;
    EXPECT_TRUE(passes.TryClaimAllTracks(Season, results));
    EXPECT_EQ(Entry(Season).SeasonIndex, 1);
    EXPECT_EQ(Entry(Season).Points, 0);
    // Three days in, the old season had 4 days left. A full 7 shows that the new one starts at the
    // moment of the claim and not at the next step of the old grid.
    EXPECT_EQ(passes.TryGetSeasonRemaining(Season), Engine::TimeSpan::FromDays(7));
}

TEST_F(PassServiceTest, StoredPointsGrowOnlyForSeasonPassesAndPermanentMissionPasses)
{
    auto& passes = Start();
    // A permanent pass that counts waves keeps no stored points, so this amount is ignored.
    passes.AddSeasonProgress(Waves, 50);
    passes.AddSeasonProgress(Permanent, 5);
    // A negative amount is ignored as well: the progress stays at 5 and does not fall to 2.
    passes.AddSeasonProgress(Permanent, -3);
    EXPECT_EQ(Entry(Waves).Points, 0);
    EXPECT_EQ(passes.GetCurrentProgress(Permanent), 5);
    EXPECT_EQ(passes.GetCurrentProgress(Waves), 0); // no wave provider in this fixture
}

TEST_F(PassServiceTest, APassDotLightsWhileARewardWaits)
{
    auto& passes = Start();
    EXPECT_EQ(redDots.GetValue(PassNode(Season)), 0);
    passes.AddSeasonProgress(Season, 10);
    EXPECT_EQ(redDots.GetValue(PassNode(Season)), 1);
    Boxes results;
    passes.TryClaim(Season, 0, 0, results);
    // The tier's 50 gems on the closed gem track are still unclaimed, yet the dot goes out, so
    // only rewards that can be claimed now light it.
    EXPECT_EQ(redDots.GetValue(PassNode(Season)), 0);
}

// Adds two season passes, one fed by runs and one by kills, for the binders that write points when
// messages arrive. Each test calls Start before it makes its binder, since the binder needs the
// service.
class PassBinderTest : public PassServiceTest
{
protected:
    PassBinderTest()
    {
        tables.Passes.push_back(Pass(4, PassProgressType::WaveRunPoint, PassResetType::Season, 7));
        tables.Passes.push_back(Pass(5, PassProgressType::KillPoint, PassResetType::Season, 7));
        // The pass rows go both into the service's tables and into these configs, because the
        // binders look the passes up here. The two must list the same passes.
        configs.AddConfigs<PassConfig>([](const PassConfig& row) { return row.PassId; }, tables.Passes);
        configs.AddConfigs<PassWavePointConfig>(
            [](const PassWavePointConfig& row) { return row.MinWave; },
            std::vector<PassWavePointConfig>{{.PassId = 4, .MinWave = 0, .Points = 5},
                                             {.PassId = 4, .MinWave = 10, .Points = 8},
                                             {.PassId = 4, .MinWave = 20, .Points = 12}});
    }

    std::int32_t PointsAfterRun(std::int32_t wave)
    {
        // Cleared before each run, so the answer is what that run alone gave and not a running
        // total.
        Entry(4).Points = 0;
        log.Publish(RunEndedMessage{.WaveReached = wave});
        return Entry(4).Points;
    }

    Tavrik::DataExtensions::ConfigsProvider configs;
};

TEST_F(PassBinderTest, ARunGivesThePointsOfTheGreatestMinimumWaveItReached)
{
    auto& passes = Start();
    // Not used by name again, but it has to stay alive, because it is what answers the run
    // messages that PointsAfterRun publishes.
    PassRunPointBinder binder{log, passes, configs};
    // Wave 15 reaches the minimums 0 and 10 but not 20. Only the greatest of them counts, giving 8
    // and not 5 + 8. At wave 20 the minimum is included, so the run gives 12.
    EXPECT_EQ(PointsAfterRun(15), 8);
    EXPECT_EQ(PointsAfterRun(9), 5);
    EXPECT_EQ(PointsAfterRun(20), 12);
}

TEST_F(PassBinderTest, KillsAreAddedAtTheNextRunEndAndMilestonesToMissionSeasonPassesOnly)
{
    auto& passes = Start();
    PassKillPointBinder kills{log, passes, configs};
    PassMissionProgressBinder missions{log, passes, configs};
    // Three of the four deaths are actual kills, and only those are counted towards the 3 points.
    for (bool actual : {true, true, false, true})
        log.Publish(EnemyDiedMessage{.IsActualKill = actual});
    // Still 0, because kills are held back until a run ends.
    EXPECT_EQ(Entry(5).Points, 0);
    log.Publish(RunEndedMessage{.WaveReached = 3});
    EXPECT_EQ(Entry(5).Points, 3);

    // Two milestones in one message give two points. The permanent pass counts mission points too
    // but gets none, since this binder feeds only passes with seasons.
    log.Publish(DailyQuestMilestoneClaimedMessage{.ClaimedMilestoneIds = {1, 2}});
    EXPECT_EQ(Entry(Season).Points, 2);
    EXPECT_EQ(Entry(Permanent).Points, 0);
}

// A catalogue of no stages.
class NoStages final : public Contracts::IStageService
{
public:
    std::int32_t SelectedStageId() const override { return 0; }
    std::int32_t GetHighestWaveForStage(std::int32_t) const override { return 0; }
    std::int32_t GetHighestWaveForSelected() const override { return 0; }
    Contracts::StageButtonState GetState(std::int32_t) const override { return Contracts::StageButtonState::Locked; }
    const std::vector<std::int32_t>& GetCatalogStageIds() const override { return _none; }
    std::optional<StageConfig> TryGetStageConfig(std::int32_t) const override { return std::nullopt; }
    void HandleStageButtonClicked(std::int32_t) override {}
    bool TrySelect(std::int32_t) override { return false; }
    bool TryUnlockNextStage(std::int32_t) override { return false; }
    std::int32_t GetUnlockNextStageWave(std::int32_t) const override { return 0; }
    bool TryUnlockNextStageByWave(std::int32_t, std::int32_t) override { return false; }
    const std::vector<std::int32_t>& GetNewlyUnlockedStageIds() const override { return _none; }
    void MarkNewlyUnlockedStagesSeen() override {}
    void MarkNewlyUnlockedStageSeen(std::int32_t) override {}
    void RecordWaveReached(std::int32_t, std::int32_t) override {}
    void MarkStageCleared(std::int32_t) override {}
    bool HasClearedStage(std::int32_t) const override { return false; }
    bool HasAnyStageRecord() const override { return false; }

private:
    // The two list getters return a reference, so the empty list has to live as long as the
    // object.
    std::vector<std::int32_t> _none;
};

TEST(PassesInstallerTest, WithoutTheRedDotTreeTheInstallFailsByItsName)
{
    // Clears what other tests may have bound, so that no service left over from them can take part
    // in the install.
    MainInstaller::Clean();
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    NoStages stages;
    // Declared before the binder that is given it, so it also outlives the binder.
    Contracts::ServiceLifetimes lifetimes;
    Contracts::ServiceBinder binder(lifetimes, {});
    try
    {
        // The red-dot tree is left out of this list, while configs, data and stages are given, so
        // it is what the install should stop at.
        PassesInstaller::Install({.Binder = binder,
                                  .Configs = std::make_shared<Tavrik::DataExtensions::ConfigsProvider>(),
                                  .Data = store,
                                  .Stages = stages});
        // Without this line an install that returned normally would let the test pass with nothing
        // checked.
        ADD_FAILURE() << "the passes were installed without their red-dot tree";
    }
    catch (const Engine::ArgumentNullError& error)
    {
        // The parameter's name matters as much as the error's type: it shows that the red-dot tree
        // was missed and not some other dependency.
        EXPECT_EQ(error.ParameterName(), "redDotService");
    }
}

} // namespace
} // namespace Quellmark
