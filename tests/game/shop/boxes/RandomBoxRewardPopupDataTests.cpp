/*
 * Turns three draws into popup data and checks that they stay separate and in order, with a
 * converted shard shown as its stones.
 */
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/boxes/RandomBoxRewardPopupData.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

TEST(RandomBoxRewardPopupDataTest, ListsEveryDrawUnderTheResultTitleWithThePopupsOwnDescription)
{
    // The first and last draws are equal, so merging would leave two items. The middle one must
    // take its type from ConvertedRewardType, because its RewardType is not set here.
    const std::vector<RandomBoxOpenResult> draws{
        RandomBoxOpenResult{.RewardType = StageRewardType::Gold, .Amount = 50},
        RandomBoxOpenResult{.Kind = RandomBoxRewardKind::SkinShard,
                            .SkinId = 4,
                            .Amount = 2,
                            .ConvertedToRankUpStone = true,
                            .ConvertedRewardType = StageRewardType::SkinRankUpStone},
        RandomBoxOpenResult{.RewardType = StageRewardType::Gold, .Amount = 50}};
    const auto data = RandomBoxRewardItemBuilder::BuildPopupData(draws);
    EXPECT_EQ(data.TitleKey, LocalizationKeys::UiRandomBoxResultTitle);
    EXPECT_TRUE(data.DescriptionKey.empty());
    EXPECT_EQ(data.SortingOrder, 0);
    ASSERT_EQ(data.Rewards.size(), 3u) << "one item a draw, not merged";
    EXPECT_EQ(data.Rewards[1].Type, StageRewardType::SkinRankUpStone);
    EXPECT_EQ(data.Rewards[2].Amount, 50);
}

} // namespace
} // namespace Quellmark
