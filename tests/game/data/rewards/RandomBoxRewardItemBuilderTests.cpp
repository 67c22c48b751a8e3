// The reward items made of random box draws, and the boxes of a list replaced by what they gave.

#include "game/data/rewards/RandomBoxRewardItemBuilder.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::RandomBoxOpenResult;
using Quellmark::RandomBoxRewardKind;
using Quellmark::RewardItem;
using Quellmark::StageRewardType;
namespace Builder = Quellmark::RandomBoxRewardItemBuilder;

// A skin or source box of 0 stands for none, so tests name only the fields that matter to them.
RewardItem Item(StageRewardType type, std::int32_t amount, std::int32_t skinId = 0, std::int32_t sourceBoxId = 0)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    item.SkinId = skinId;
    item.SourceBoxId = sourceBoxId;
    return item;
}

// Only the box id is set; that field is what marks an item as a box still to be opened.
RewardItem Box(std::int32_t boxId)
{
    RewardItem item;
    item.RandomBoxId = boxId;
    return item;
}

const std::vector<RandomBoxOpenResult> Draws{
    {.RewardType = StageRewardType::Gold, .Amount = 30},
    {.Kind = RandomBoxRewardKind::SkinShard, .SkinId = 4, .Amount = 2},
    // A duplicate shard that became rank-up stones counts as those stones.
    {.Kind = RandomBoxRewardKind::SkinShard,
     .SkinId = 4,
     .Amount = 5,
     .ConvertedToRankUpStone = true,
     .ConvertedRewardType = StageRewardType::SkinRankUpStone},
    {.RewardType = StageRewardType::Gold, .Amount = 20},
    {.Kind = RandomBoxRewardKind::SkinShard, .SkinId = 4, .Amount = 1},
};

TEST(RandomBoxRewardItemBuilderTest, MergedItemsSumEqualKindsInTheOrderTheyFirstCameUp)
{
    const auto items = Builder::BuildMerged(Draws, 9);
    ASSERT_EQ(items.size(), 3u);
    // Gold sums to 30 + 20 = 50 and the shards of skin 4 to 2 + 1 = 3. The converted draw forms
    // its own item of 5 stones without a skin id, and 9 is stamped on each as the source box.
    EXPECT_EQ(items[0], Item(StageRewardType::Gold, 50, 0, 9));
    EXPECT_EQ(items[1], Item(StageRewardType::None, 3, 4, 9));
    EXPECT_EQ(items[2], Item(StageRewardType::SkinRankUpStone, 5, 0, 9));
    EXPECT_EQ(Builder::Build(Draws).size(), Draws.size()) << "unmerged, one item a draw";
}

TEST(RandomBoxRewardItemBuilderTest, AppendReplacesTheBoxesOnlyWhenTheyGaveSomething)
{
    const RewardItem gold = Item(StageRewardType::Gold, 10);
    std::optional<std::vector<RewardItem>> list{{gold, Box(3), Box(5)}};
    // No draws means nothing was opened, so the list is left alone.
    Builder::Append(list, {});
    EXPECT_EQ(list->size(), 3u) << "a failed opening keeps the boxes";

    // Takes out box 5 only; the gold and box 3 remain.
    Builder::RemoveBoxItems(list, 5);
    EXPECT_EQ(list->size(), 2u);
    Builder::Append(list, {Draws[0]});
    // The remaining box is gone and the drawn 30 gold follows the 10 already there, as a separate
    // item rather than a sum of 40.
    EXPECT_EQ(*list, (std::vector<RewardItem>{gold, Item(StageRewardType::Gold, 30)}));

    std::optional<std::vector<RewardItem>> absent;
    // Append does not create a list where there is none, even with draws to add.
    Builder::Append(absent, Draws);
    EXPECT_FALSE(absent);
}

} // namespace
