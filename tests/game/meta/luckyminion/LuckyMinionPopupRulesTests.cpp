/*
 * Checks the rules that turn Lucky Minion data into what its popups show: chances, the order of
 * slots and quests, reward kinds, and elapsed and remaining times. The tests call static functions
 * of the presenters with hand-made values, so no presenter, service or event is built. Times and
 * texts are passed in as arguments, which keeps the results apart from the machine's clock and
 * language.
 */
#include "game/contracts/modes/ILuckyMinionQuestService.h"
#include "game/meta/luckyminion/ui/LuckyMinionEventPresenter.h"
#include "game/meta/luckyminion/ui/LuckyMinionProbabilityPopupPresenter.h"
#include "game/meta/luckyminion/ui/LuckyMinionQuestPopupPresenter.h"
#include "game/meta/luckyminion/ui/LuckyMinionRecordPopupPresenter.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

namespace Quellmark::Ui {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

TEST(LuckyMinionPopupRulesTest, ChancesShowTwoDecimalsDownToTheSmallestShown)
{
    struct Case
    {
        std::int32_t Weight;
        std::int64_t Total;
        const char* Shown;
    };
    // 1 in 20000 is 0.005%, under the smallest shown chance, so it reads as "<0.01%" and not as
    // zero; 1 in 10000 is exactly that smallest chance. 1 in 8 is 12.5% and is padded to two
    // decimals.
    for (const auto& c :
         {Case{1, 20000, "<0.01%"}, Case{1, 10000, "0.01%"}, Case{9999, 10000, "99.99%"}, Case{1, 8, "12.50%"}})
        EXPECT_EQ(LuckyMinionProbabilityPopupPresenter::FormatProbability(c.Weight, c.Total), c.Shown) << c.Weight;

    std::int64_t total = 0;
    // Slots with a zero or negative weight are left out of both the list and the total: 50 + 50 +
    // 5 = 105, where adding the -2 would give 103.
    const auto listed = LuckyMinionProbabilityPopupPresenter::ListedSlots({{.Id = 1, .SlotIndex = 2, .Weight = 50},
                                                                           {.Id = 2, .SlotIndex = 0, .Weight = 0},
                                                                           {.Id = 3, .SlotIndex = 1, .Weight = 50},
                                                                           {.Id = 4, .SlotIndex = 3, .Weight = 5},
                                                                           {.Id = 5, .SlotIndex = 4, .Weight = -2}},
                                                                          total);
    EXPECT_EQ(total, 105);
    ASSERT_EQ(listed.size(), 3u);
    // The lightest slot comes first, so Id 4 with weight 5 leads. The tie at 50 goes to the lower
    // SlotIndex: Id 3 at index 1 comes before Id 1 at index 2, although Id 1 was passed in first.
    EXPECT_EQ(listed[0].Id, 4);
    EXPECT_EQ(listed[1].Id, 3);
    EXPECT_EQ(listed[2].Id, 1);
}

TEST(LuckyMinionPopupRulesTest, QuestsListClaimableThenInProgressThenClaimedEachById)
{
    const auto quest = [](std::int32_t id, bool claimed, bool canClaim) {
        Contracts::LuckyMinionQuestSnapshot snapshot;
        snapshot.Config.Id = id;
        snapshot.Claimed = claimed;
        snapshot.CanClaim = canClaim;
        return snapshot;
    };
    // The input mixes groups and ids, so neither its own order nor a plain sort by id gives the
    // expected list: claimable 3 and 9, in progress 2 and 4, claimed 1 and 5.
    const auto sorted = LuckyMinionQuestPopupPresenter::SortForDisplay({quest(5, true, false), quest(4, false, false),
                                                                        quest(9, false, true), quest(2, false, false),
                                                                        quest(3, false, true), quest(1, true, false)});
    std::vector<std::int32_t> ids;
    for (const auto& snapshot : sorted)
        ids.push_back(snapshot.Config.Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 9, 2, 4, 1, 5}));
}

// A record's reward kind is a member's name, as the server writes it; a number names no kind.
TEST(LuckyMinionPopupRulesTest, ARecordsRewardKindIsAMembersNameOnly)
{
    EXPECT_EQ(LuckyMinionRecordPopupPresenter::RewardKindOf("Gem"), StageRewardType::Gem);
    EXPECT_EQ(LuckyMinionRecordPopupPresenter::RewardKindOf("ArkCore"), StageRewardType::ArkCore);
    // Case counts too: "gem" gives nullopt where "Gem" is found.
    for (const char* unnamed : {"7", "0", "-1", "gem", "", "random_box_3"})
        EXPECT_EQ(LuckyMinionRecordPopupPresenter::RewardKindOf(unnamed), std::nullopt) << unnamed;
}

TEST(LuckyMinionPopupRulesTest, TimesReadAsDaysHoursMinutesOrJustNow)
{
    ::Testing::FakeLocalization localization;
    // Short templates make the expected strings show which key was picked and which number filled
    // it. In the last one {0} takes the days and {1} the clock part.
    localization.Texts = {{LocalizationKeys::LuckyMinionRecordTimeDays, "{0}d"},
                          {LocalizationKeys::LuckyMinionRecordTimeHours, "{0}h"},
                          {LocalizationKeys::LuckyMinionRecordTimeMinutes, "{0}m"},
                          {LocalizationKeys::LuckyMinionRecordTimeNow, "now"},
                          {LocalizationKeys::LuckyMinionRemainTimeDays, "{0}d {1}"}};
    const auto now = DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, DateTimeKind::Utc);
    struct Case
    {
        const char* CreatedAt;
        const char* Shown;
    };
    // The age is cut down to its largest whole unit: 25 hours read as 1d, 61 minutes as 1h, 90
    // seconds as 1m and 59 seconds as now. A time one hour ahead also reads as now, and text that
    // is no time comes back unchanged.
    for (const auto& c : {Case{"2026-12-27T11:00:00Z", "1d"}, Case{"2026-12-28T10:59:00Z", "1h"},
                          Case{"2026-12-28T11:58:30Z", "1m"}, Case{"2026-12-28T11:59:01Z", "now"},
                          Case{"2026-12-28T13:00:00Z", "now"}, Case{"yesterday", "yesterday"}, Case{"", ""}})
        EXPECT_EQ(LuckyMinionRecordPopupPresenter::FormatElapsed(c.CreatedAt, now, localization), c.Shown)
            << c.CreatedAt;

    const auto remaining = [&](TimeSpan span) {
        return LuckyMinionEventPresenter::FormatRemainingTime(span, localization);
    };
    // From one day up the days stand before the clock; below that the clock stands alone, with two
    // digits for each part.
    EXPECT_EQ(
        remaining(TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4)),
        "1d 02:03:04");
    EXPECT_EQ(remaining(TimeSpan::FromSeconds(59)), "00:00:59");
    // A span that has run out is held at zero, not shown as negative.
    EXPECT_EQ(remaining(TimeSpan::FromSeconds(-5)), "00:00:00");
}

} // namespace
} // namespace Quellmark::Ui
