/*
 * Runs the box service over hand-made rows, with a seeded generator and fakes that record grants,
 * shards and toasts. Service() registers the rows and builds the service, and Open then fills the
 * fixture's shared results. Currency is expected at the granter and shards at the shard fake, so
 * the tests can compare what was drawn with what was paid out.
 */
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/boxes/RandomBoxService.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/RngService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Kind = RandomBoxRewardKind;

// The draw count is the number of draws in one opening, so opening a box of 3 twice gives 6.
RandomBoxConfig Box(std::int32_t id, std::int32_t drawCount = 1)
{
    RandomBoxConfig row;
    row.Id = id;
    row.NameKey = "box." + std::to_string(id);
    row.DrawCount = drawCount;
    return row;
}

// Weight is the entry's share in the draw, and 0 takes it out of the box; order decides its place
// in GetEntries.
RandomBoxEntryConfig Currency(std::int32_t id, std::int32_t box, StageRewardType type, std::int32_t amount,
                              std::int32_t weight = 1, std::int32_t order = 0)
{
    return {.Id = id,
            .BoxId = box,
            .Kind = Kind::Currency,
            .RewardType = type,
            .Amount = amount,
            .Weight = weight,
            .Order = order};
}

// The amount is how many nested boxes one draw opens, not a quantity to grant.
RandomBoxEntryConfig Nested(std::int32_t id, std::int32_t box, std::int32_t nested, std::int32_t amount = 1,
                            std::int32_t weight = 1)
{
    return {.Id = id, .BoxId = box, .Kind = Kind::RandomBox, .NestedBoxId = nested, .Amount = amount, .Weight = weight};
}

// Adds one element per call, whichever method is used, so the size of Granted tells whether
// rewards were paid together or one by one.
class RecordingGranter final : public IRewardGranter
{
public:
    std::vector<RewardAmounts> Granted;
    void Grant(StageRewardType type, std::int32_t amount) override { Granted.push_back({{type, amount}}); }
    void GrantAll(const RewardAmounts& rewards) override { Granted.push_back(rewards); }
};

// Only skin 9 counts as maxed. AddShards records its arguments without converting anything, so a
// test sees exactly what the service passed on.
class MaxedShards final : public Contracts::ISkinShardService
{
public:
    std::vector<std::pair<std::int32_t, std::int32_t>> Added;
    bool WillConvertToRankUpStone(std::int32_t skinId) const override { return skinId == 9; }
    void AddShards(std::int32_t skinId, std::int32_t amount) override { Added.emplace_back(skinId, amount); }
    std::int32_t UnlockShardCost() const override { return 1; }
    std::int32_t GetShardCount(std::int32_t) const override { return 0; }
    bool CanUnlock(std::int32_t) const override { return false; }
    bool TryUnlock(std::int32_t) override { return false; }
    bool TrySpendShards(std::int32_t, std::int32_t) override { return false; }
};

class RandomBoxServiceTest : public ::testing::Test
{
protected:
    RandomBoxServiceTest() { localization.Texts = {{LocalizationKeys::ToastRandomBoxOpenFailed, "cannot open"}}; }

    // The rows are registered before the service is built. The service gets plain pointers to the
    // fixture's members.
    RandomBoxService& Service(std::vector<RandomBoxConfig> boxes, std::vector<RandomBoxEntryConfig> entries)
    {
        configs.AddConfigs<RandomBoxConfig>([](const RandomBoxConfig& row) { return row.Id; }, boxes);
        configs.AddConfigs<RandomBoxEntryConfig>([](const RandomBoxEntryConfig& row) { return row.Id; }, entries);
        service =
            std::make_unique<RandomBoxService>(&configs, &rng, &granter, &shards, nullptr, &localization, &toasts);
        return *service;
    }

    // The service is declared after everything it points to, so it is destroyed before them.
    Tavrik::DataExtensions::ConfigsProvider configs;
    Tavrik::Services::RngService rng{Tavrik::Services::RngService::CreateRngData(11)};
    RecordingGranter granter;
    MaxedShards shards;
    Testing::FakeLocalization localization;
    Testing::RecordingToasts toasts;
    std::unique_ptr<RandomBoxService> service;
    std::vector<RandomBoxOpenResult> results;
};

// Two openings of 3 draws make 6 results, and 6 times 50 gold arrives as a single grant of 300.
// The unchanged counter shows that a lone entry costs no random number.
TEST_F(RandomBoxServiceTest, ABoxWithOneEntryAlwaysYieldsItWithoutDrawing)
{
    auto& boxes = Service({Box(1, 3)}, {Currency(10, 1, StageRewardType::Gold, 50)});
    const auto before = rng.Counter();

    ASSERT_TRUE(boxes.Open(1, 2, results));

    EXPECT_EQ(results.size(), 6u);
    EXPECT_EQ(rng.Counter(), before);
    ASSERT_EQ(granter.Granted.size(), 1u);
    EXPECT_EQ(granter.Granted[0], (RewardAmounts{{StageRewardType::Gold, 300}}));
}

// A count of 0 is refused silently. Unknown box 7 and box 1, whose only entry weighs 0, both raise
// the toast, hence two messages.
TEST_F(RandomBoxServiceTest, RefusedOpeningsGrantNothingAndOnlyAnUnknownBoxSaysSo)
{
    auto& boxes = Service({Box(1), Box(2)}, {Currency(10, 1, StageRewardType::Gold, 50, 0)});

    EXPECT_FALSE(boxes.Open(1, 0, results));
    EXPECT_TRUE(toasts.Shown.empty());
    EXPECT_FALSE(boxes.Open(7, 1, results));
    EXPECT_FALSE(boxes.Open(1, 1, results));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"cannot open", "cannot open"}));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(granter.Granted.empty());
    EXPECT_TRUE(boxes.GetEntries(1).empty());
    // With no valid weight in the box the answer is 0, not the result of a division by zero.
    EXPECT_EQ(boxes.GetProbabilityPercent(1, 10), 0.0f);
}

// 5000 openings of one draw are cut to 1000. For box 2, 1000 openings of 20 draws would make 20000
// results and stop at 10000; that it is not 11000 shows that Open replaces the earlier results.
TEST_F(RandomBoxServiceTest, DrawsAreCappedPerCallAndPerPass)
{
    auto& boxes = Service({Box(1, 1), Box(2, 20)},
                          {Currency(10, 1, StageRewardType::Gold, 1), Currency(20, 2, StageRewardType::Gem, 1)});

    boxes.Open(1, 5000, results);
    EXPECT_EQ(results.size(), 1000u);
    boxes.Open(2, 1000, results);
    EXPECT_EQ(results.size(), 10000u);
}

// Box 1 opens box 2 twice, and 3 draws each time give 6 results of 5 gold, 30 in all. The nested
// boxes themselves leave no result.
TEST_F(RandomBoxServiceTest, NestedBoxesOpenInPlaceDownToTheThirdLevel)
{
    auto& boxes = Service({Box(1), Box(2, 3), Box(3), Box(4), Box(5), Box(6)},
                          {Nested(1, 1, 2, 2), Currency(2, 2, StageRewardType::Gold, 5), Nested(3, 3, 4),
                           Nested(4, 4, 5), Nested(5, 5, 6), Currency(6, 6, StageRewardType::Gem, 1)});

    ASSERT_TRUE(boxes.Open(1, 1, results));
    EXPECT_EQ(results.size(), 6u);
    EXPECT_EQ(granter.Granted.back(), (RewardAmounts{{StageRewardType::Gold, 30}}));

    // 3 holds 4, 4 holds 5 and 5 holds 6: from 3, box 6 lies at the third level and opens.
    ASSERT_TRUE(boxes.Open(3, 1, results));
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].RewardType, StageRewardType::Gem);
}

// Box 5 lies four levels below box 1, one too deep, and box 99 does not exist. Whichever entry box
// 2 draws, nothing comes out, yet this counts as neither a refusal nor a reason for a toast.
TEST_F(RandomBoxServiceTest, ALevelTooDeepYieldsNothingButTheOpeningStillSucceeds)
{
    auto& boxes = Service({Box(1), Box(2), Box(3), Box(4), Box(5)},
                          {Nested(1, 1, 2), Nested(2, 2, 3), Nested(3, 3, 4), Nested(4, 4, 5),
                           Currency(5, 5, StageRewardType::Gem, 1), Nested(6, 2, 99)});
    granter.Granted.clear();

    EXPECT_TRUE(boxes.Open(1, 3, results));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(granter.Granted.empty());
    EXPECT_TRUE(toasts.Shown.empty());
}

// Box 1 has valid weights 1, 1 and 2, so 4 in total: entry 1 gets 1/4 and entry 3 gets 2/4. Entry
// 4 weighs 0 and counts nowhere.
TEST_F(RandomBoxServiceTest, ProbabilitiesAreOneDrawsShareOfTheValidWeights)
{
    auto& boxes =
        Service({Box(1), Box(2)},
                {Currency(1, 1, StageRewardType::Gold, 1, 1, 2), Currency(2, 1, StageRewardType::Gold, 1, 1, 1),
                 Currency(3, 1, StageRewardType::Gem, 1, 2, 3), Currency(4, 1, StageRewardType::Gem, 1, 0),
                 Currency(5, 2, StageRewardType::Gold, 1, 1), Currency(6, 2, StageRewardType::Gold, 1, 2)});

    EXPECT_EQ(boxes.GetProbabilityPercent(1, 1), 25.0f);
    EXPECT_EQ(boxes.GetProbabilityPercent(1, 3), 50.0f);
    EXPECT_EQ(boxes.GetProbabilityPercent(1, 4), 0.0f);
    // The floats are compared exactly, so a change in the order of the arithmetic can show up
    // here.
    EXPECT_EQ(boxes.GetProbabilityPercent(2, 5), 33.333332f);
    EXPECT_EQ(boxes.GetProbabilityPercent(2, 6), 66.666664f);
    ASSERT_EQ(boxes.GetEntries(1).size(), 3u);
    // Entries come sorted by Order, not by id: entry 2 has order 1 and entry 1 has order 2. Entry
    // 4, with order 0, would lead if it were not dropped.
    EXPECT_EQ(boxes.GetEntries(1)[0].Id, 2);
    EXPECT_EQ(boxes.GetTotalWeight(1), 4);
}

// A conversion shows only in the result: the shard service still receives the shards, once per
// draw and unmerged, and the granter gets nothing. An amount of 0 is raised to 1, as skin 3 shows.
TEST_F(RandomBoxServiceTest, ShardsOfAMaxedSkinComeOutAsStonesAndOthersAsShards)
{
    auto& boxes = Service({Box(1, 2), Box(2)},
                          {{.Id = 1, .BoxId = 1, .Kind = Kind::SkinShard, .SkinId = 9, .Amount = 4, .Weight = 1},
                           {.Id = 2, .BoxId = 2, .Kind = Kind::SkinShard, .SkinId = 3, .Amount = 0, .Weight = 1}});

    boxes.Open(1, 1, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ConvertedToRankUpStone);
    EXPECT_EQ(results[0].ConvertedRewardType, StageRewardType::SkinRankUpStone);
    boxes.Open(2, 1, results);
    EXPECT_FALSE(results[0].ConvertedToRankUpStone);
    EXPECT_EQ(results[0].Amount, 1);
    EXPECT_EQ(shards.Added, (std::vector<std::pair<std::int32_t, std::int32_t>>{{9, 4}, {9, 4}, {3, 1}}));
    EXPECT_TRUE(granter.Granted.empty());
}

} // namespace
} // namespace Quellmark
