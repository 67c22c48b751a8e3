// The Horde ranking's bands, texts and rewards.

#include "engine/core/GroupedNumberCulture.h"
#include "game/modes/horde/ui/HordeRankingRules.h"
#include "game/platform/localization/LanguageCode.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::HordeTier;
using Quellmark::HordeTierRewardConfig;
using Quellmark::StageRewardType;
using Quellmark::Server::HordeRankingItem;
namespace Rules = Quellmark::Ui::HordeRankingRules;

HordeTierRewardConfig Grade(std::int32_t grade, std::int32_t cutline, HordeTier tier = HordeTier::Gold)
{
    HordeTierRewardConfig row;
    row.Tier = tier;
    row.Grade = grade;
    row.RankingCutline = cutline;
    return row;
}

std::vector<HordeRankingItem> Ranked(std::vector<std::int32_t> ranks)
{
    std::vector<HordeRankingItem> entries;
    for (const auto rank : ranks)
    {
        HordeRankingItem entry;
        entry.Rank = rank;
        entries.push_back(entry);
    }
    return entries;
}

// "H start-end" for a header, the rank for a row.
std::vector<std::string> Lines(const std::vector<Rules::GradeBand>& bands, const std::vector<HordeRankingItem>& entries)
{
    std::vector<std::string> lines;
    for (const auto& line : Rules::BoardLines(bands, entries))
        lines.push_back(line.IsHeader ? "H" + std::to_string(line.Band.Start) + "-" + std::to_string(line.Band.End)
                                      : std::to_string(entries[line.EntryIndex].Rank));
    return lines;
}

TEST(HordeRankingRulesTest, TheBoardSplitsIntoTheGradeBandsOfTheTier)
{
    // Rows of another tier and out of grade order are sorted out.
    const auto rows =
        Rules::TierRows({Grade(3, 11), Grade(1, 1), Grade(2, 4), Grade(1, 1, HordeTier::Silver)}, HordeTier::Gold);
    ASSERT_EQ(rows.size(), 3u);
    const auto bands = Rules::Bands(rows);
    EXPECT_EQ(Lines(bands, Ranked({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})),
              (std::vector<std::string>{"H1-3", "1", "2", "3", "H4-10", "4", "5", "6", "7", "8", "9", "10", "H11-0",
                                        "11", "12"}));
    // A single-rank band, and an entry out of its band's order that ends it: the rest follow plainly.
    const auto narrow = Rules::Bands(Rules::TierRows({Grade(1, 1), Grade(2, 2)}, HordeTier::Gold));
    EXPECT_EQ(narrow[0].Start, 1);
    EXPECT_EQ(narrow[0].End, 1);
    EXPECT_EQ(Lines(narrow, Ranked({2, 1, 3})), (std::vector<std::string>{"H1-1", "H2-0", "2", "1", "3"}));
    // No grade rows: every entry in list order.
    EXPECT_EQ(Lines({}, Ranked({5, 6})), (std::vector<std::string>{"5", "6"}));

    auto unranked = Ranked({0, 2, 0, 0, 0});
    Rules::NormaliseRanks(unranked);
    EXPECT_EQ(unranked[0].Rank, 1);
    EXPECT_EQ(unranked[1].Rank, 2);
    EXPECT_EQ(unranked[4].Rank, 5);
}

TEST(HordeRankingRulesTest, AGradeGivesABoxAtLeastOnceAndSkipsEmptyColumns)
{
    auto row = Grade(1, 1);
    row.RandomBoxId1 = 5;
    row.RewardAmount1 = 0;
    row.RewardType2 = StageRewardType::None;
    row.RewardAmount2 = 300;
    row.RewardType3 = StageRewardType::Gem;
    row.RewardAmount3 = 40;
    const auto rewards = Rules::GradeRewards(row);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].RandomBoxId, 5);
    EXPECT_EQ(rewards[0].Amount, 1);
    EXPECT_EQ(rewards[0].Type, StageRewardType::None);
    EXPECT_EQ(rewards[1].Type, StageRewardType::Gem);
    EXPECT_EQ(rewards[1].Amount, 40);

    // The settlement gives a kind or a box that comes twice once, with the amounts summed.
    row.RandomBoxId2 = 5;
    row.RewardAmount2 = 2;
    row.RewardType1 = StageRewardType::Gem;
    const auto merged = Rules::MergedGradeRewards(row);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].RandomBoxId, 5);
    EXPECT_EQ(merged[0].Amount, 3);
    EXPECT_EQ(merged[1].Amount, 40);
}

TEST(HordeRankingRulesTest, TheTimeLeftCountsDaysOnlyFromADayOn)
{
    EXPECT_EQ(Rules::FormatRemaining(90061), "1d 01:01:01");
    EXPECT_EQ(Rules::FormatRemaining(3661), "01:01:01");
    EXPECT_EQ(Rules::FormatRemaining(0), "");
    EXPECT_EQ(Rules::FormatRemaining(-5), "");
}

// The board's, the own row's and the settlement's scores read alike in every language: German groups
// the lobby's figures with points, but not these.
TEST(HordeRankingRulesTest, AScoreGroupsItsThousandsWithACommaInEveryLanguage)
{
    for (const auto language : {Quellmark::Language::En, Quellmark::Language::De})
    {
        Engine::SetGroupedNumberCulture(Quellmark::LanguageCode::NumberCultureOf(language));
        EXPECT_EQ(Rules::ScoreText(110987), "110,987");
        EXPECT_EQ(Rules::ScoreText(1234567), "1,234,567");
        EXPECT_EQ(Rules::ScoreText(0), "0");
    }
    Engine::SetGroupedNumberCulture(Engine::InvariantCulture);
}

} // namespace
