/*
 * Checks the text and tier rules of the ranking popups as plain functions, without building any
 * view. Tables of input and expected output cover the limits of score abbreviation and reward
 * tiers, and a fake localization supplies the patterns for stage tabs and the remaining season
 * time.
 */
#include "game/meta/ranking/ui/RankingPopupPresenter.h"
#include "game/meta/ranking/ui/RankingTexts.h"
#include "game/meta/ranking/ui/SeasonRankingRewardPopupPresenter.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::Ui::RankingPopupPresenter;
using Quellmark::Ui::SeasonRankingRewardPopupPresenter;
namespace RankingTexts = Quellmark::Ui::RankingTexts;

TEST(RankingScoreText, LargeScoresAreAbbreviatedWithAtMostTwoDecimals)
{
    // Shortening starts at 10000 and goes by magnitude, so -42 stays whole. The unit is chosen
    // before rounding: 999999 is 999.999 thousands and becomes 1000K, not 1M.
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0"},           {9999, "9999"},        {10000, "10K"},   {12345, "12.35K"}, {999999, "1000K"},
        {1234567, "1.23M"}, {1250000000, "1.25B"}, {-15000, "-15K"}, {-42, "-42"},
    };
    for (const auto& [score, text] : cases)
        EXPECT_EQ(RankingPopupPresenter::AbbreviateScore(score), text) << score;
}

TEST(RankingRewardBands, PlacesFourToTenShareTheLastBandAndOthersHaveNone)
{
    const std::pair<std::int32_t, std::optional<int>> cases[] = {
        {0, std::nullopt}, {1, 1}, {3, 3}, {4, 4}, {7, 4}, {10, 4}, {11, std::nullopt}, {-2, std::nullopt},
    };
    for (const auto& [rank, tier] : cases)
        EXPECT_EQ(SeasonRankingRewardPopupPresenter::TierOfRank(rank), tier) << rank;
}

TEST(RankingTexts, TheHighestStageCarriesTheHighestNumberAndAPastSeasonEndShowsZero)
{
    Testing::FakeLocalization localization;
    localization.Texts["stage.3.planet"] = "Cinder";
    localization.Texts["stage.1.planet"] = "Verdis";
    localization.Texts[Quellmark::LocalizationKeys::RankingSeasonRemainingFormat] = "{0}d {1}h {2}m";
    // The number counts down from the size of the list and is not the stage id: stage 3, first of
    // two, gets 2.
    EXPECT_EQ(RankingTexts::StageTabLabels(localization, {3, 1}), (std::vector<std::string>{"2. Cinder", "1. Verdis"}));

    const auto now = Engine::DateTime::FromParts(2026, 12, 30, 6, 0, 0, 0, Engine::DateTimeKind::Utc);
    EXPECT_EQ(RankingTexts::SeasonRemaining(localization, now, now.AddDays(-1)), "0d 0h 0m");
    EXPECT_EQ(RankingTexts::SeasonRemaining(localization, now, now.AddHours(49.5)), "2d 1h 30m");
    // Without an end, the time runs to January 1 at 00:00, which is 1 day and 18 hours after
    // December 30 at 06:00.
    EXPECT_EQ(RankingTexts::SeasonRemaining(localization, now, std::nullopt), "1d 18h 0m") << "to the next UTC month";
}

} // namespace
