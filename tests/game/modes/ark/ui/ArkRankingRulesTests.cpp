/*
 * Checks the display rules of the ranking board as plain functions, with no screen behind them.
 * Small helpers build items and groups that carry just the ranks a case needs, and the lines of a
 * board are folded into one string, so a whole layout is compared at once. The present time is
 * handed in as an argument, so an age does not depend on the clock of the machine. One test
 * changes the time zone of the whole process and has to put it back.
 */
#include "game/modes/ark/ui/ranking/ArkRankingRules.h"

#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include <string>
#include <vector>

namespace {

using namespace Quellmark;
namespace Rules = Ui::ArkRankingRules;

Server::ArkRankingItem Item(std::int32_t rank)
{
    Server::ArkRankingItem item;
    item.Rank = rank;
    return item;
}

ArkRankingGroupConfig Group(std::int32_t start, std::int32_t end)
{
    ArkRankingGroupConfig group;
    group.StartRanking = start;
    group.EndRanking = end;
    return group;
}

// Headers as 'H' and rows as their rank.
std::string Shape(const std::vector<Rules::BoardLine>& lines, const std::vector<Server::ArkRankingItem>& items)
{
    std::string shape;
    // The index of a line points into the list that BoardLines was given, so Shape must get that
    // same list. It is read for rows alone.
    for (const auto& line : lines)
        shape += line.IsHeader ? std::string("H ") : std::to_string(items[line.ItemIndex].Rank) + " ";
    return shape;
}

TEST(ArkRankingRulesTest, RowsFallUnderTheirRangesHeadersUntilOneLiesOutsideItsRange)
{
    const std::vector items{Item(1), Item(2), Item(5), Item(12)};
    EXPECT_EQ(Shape(Rules::BoardLines({}, items), items), "1 2 5 12 ") << "without groups, as they came";
    // An end of 0 leaves the last range open. Ranks 1 and 2 fall in 1 to 3, rank 5 in 4 to 10, and
    // rank 12 in the open range from 11.
    const std::vector groups{Group(1, 3), Group(4, 10), Group(11, 0)};
    EXPECT_EQ(Shape(Rules::BoardLines(groups, items), items), "H 1 2 H 5 H 12 ");
    // A range that holds no one still shows its header; an open end takes every rank from its start.
    const std::vector late{Item(11), Item(40)};
    EXPECT_EQ(Shape(Rules::BoardLines(groups, late), late), "H H H 11 40 ");
    // A first item below the first range's start stops every range: all follow the headers.
    const std::vector early{Item(0), Item(2)};
    EXPECT_EQ(Shape(Rules::BoardLines(groups, early), early), "H H H 0 2 ");
    // A negative end takes no rows.
    const std::vector closed{Group(1, -1)};
    // With the end below the start the header still shows, and the rows come after it as
    // leftovers. No item is dropped from the board.
    EXPECT_EQ(Shape(Rules::BoardLines(closed, items), items), "H 1 2 5 12 ");
}

TEST(ArkRankingRulesTest, AStageIsToldByItsNumberAndTheAgeOfARowInItsLargestWholeUnit)
{
    // 6015 is cut down to 15 while 300 keeps all its digits, so the cut must not touch a number
    // that small. Zero is no stage and gives a dash.
    EXPECT_EQ(Rules::StageText(6015), "15");
    EXPECT_EQ(Rules::StageText(15), "15");
    EXPECT_EQ(Rules::StageText(300), "300");
    EXPECT_EQ(Rules::StageText(0), "-");

    const auto now = *Engine::DateTime::TryParseIso("2027-01-02T12:00:00Z");
    struct Case
    {
        std::string UpdatedAt;
        std::string_view Key;
        std::int64_t Value;
    };
    // Ages count back from noon and round down: 90 seconds make 1 minute, 25 hours make 1 day, and
    // two and a half hours make 2 hours. A time one hour ahead gives 0 seconds, not a negative
    // age.
    const std::vector<Case> cases{
        {"2027-01-02T11:58:30Z", LocalizationKeys::UiArkRankingElapsedMinutesFormat, 1},
        {"2027-01-01T11:00:00Z", LocalizationKeys::UiArkRankingElapsedDaysFormat, 1},
        {"2027-01-02T09:30:00Z", LocalizationKeys::UiArkRankingElapsedHoursFormat, 2},
        {"2027-01-02T11:59:35Z", LocalizationKeys::UiArkRankingElapsedSecondsFormat, 25},
        {"2027-01-02T13:00:00Z", LocalizationKeys::UiArkRankingElapsedSecondsFormat, 0},
    };
    for (const auto& [updatedAt, key, value] : cases)
    {
        const auto elapsed = Rules::ElapsedSince(updatedAt, now);
        ASSERT_TRUE(elapsed) << updatedAt;
        EXPECT_EQ(elapsed->Key, key) << updatedAt;
        EXPECT_EQ(elapsed->Value, value) << updatedAt;
    }
    // Text that is empty or no date gives no age at all, which a caller can tell from an age of
    // zero.
    EXPECT_FALSE(Rules::ElapsedSince("", now));
    EXPECT_FALSE(Rules::ElapsedSince("yesterday", now));
}

// A row's time with an offset is the same instant on a device in any zone.
TEST(ArkRankingRulesTest, AnOffsetTimeCountsFromTheSameInstantInAnotherZone)
{
    const char* previous = std::getenv("TZ");
    // The text is copied because the pointer from getenv may no longer hold once setenv has run.
    // An empty optional remembers that the variable was not set, which differs from set but empty.
    const std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    // In this POSIX form the sign counts westward, so the zone is five hours behind UTC. The row's
    // 19:30 at +09:00 is 10:30 UTC, an hour and a half before noon, hence 1 hour.
    setenv("TZ", "UTC+5", 1);
    tzset();
    const auto now = *Engine::DateTime::TryParseIso("2027-01-02T12:00:00Z");
    const auto elapsed = Rules::ElapsedSince("2027-01-02T19:30:00+09:00", now);
    // The zone goes back before the first assertion, since a failed ASSERT_TRUE leaves the
    // function and later tests would run in the changed zone.
    if (kept)
        setenv("TZ", kept->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    ASSERT_TRUE(elapsed);
    EXPECT_EQ(elapsed->Key, LocalizationKeys::UiArkRankingElapsedHoursFormat);
    EXPECT_EQ(elapsed->Value, 1);
}

TEST(ArkRankingRulesTest, RewardsTakeBoxesFirstAndTheOwnRangeHoldsTheOwnRank)
{
    // Four slots, of which two count: 100 gold, and a box whose amount of 0 is read as 1. The
    // third has an amount but no type, and the fourth has gold with an amount of 0, so both are
    // left out.
    ArkRankingRewardConfig row;
    row.StartRanking = 1;
    row.EndRanking = 5;
    row.RewardType1 = StageRewardType::Gold;
    row.RewardAmount1 = 100;
    row.RandomBoxId2 = 7;
    row.RewardAmount2 = 0;
    row.RewardType3 = StageRewardType::None;
    row.RewardAmount3 = 9;
    row.RewardType4 = StageRewardType::Gold;
    row.RewardAmount4 = 0;
    const auto rewards = Rules::RewardsOf(row);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].Type, StageRewardType::Gold);
    EXPECT_EQ(rewards[1].RandomBoxId, 7);
    EXPECT_EQ(rewards[1].Amount, 1) << "a box with no amount is one box";

    ArkRankingRewardConfig open;
    open.StartRanking = 6;
    open.EndRanking = 0;
    EXPECT_TRUE(Rules::IsMyRankRange(row, 2));
    EXPECT_FALSE(Rules::IsMyRankRange(open, 2));
    EXPECT_TRUE(Rules::IsMyRankRange(open, 900));
    EXPECT_FALSE(Rules::IsMyRankRange(row, 0)) << "unranked tags no range";

    // A null response, a response without own rank info and a negative rank all come out as 0, the
    // value that IsMyRankRange matches to no range.
    Server::ArkRankingResponse ranking;
    EXPECT_EQ(Rules::OwnRank(nullptr), 0);
    EXPECT_EQ(Rules::OwnRank(&ranking), 0);
    ranking.MyRankInfo = Server::ArkMyRankingItem{.Rank = -4, .GroupName = {}};
    EXPECT_EQ(Rules::OwnRank(&ranking), 0);
    ranking.MyRankInfo->Rank = 3;
    EXPECT_EQ(Rules::OwnRank(&ranking), 3);
}

} // namespace
