// The Ark season's developer controls over the real schedule, store and season's record: what they change
// and what they say, and that a missing service is a message, never an error.

#include "../../../data/support/FixedClock.h"
#include "../../../data/support/MessageLog.h"

#include "engine/device/Preferences.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/DataService.h"
#include "framework/services/MainInstaller.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ArkProgressData.h"
#include "game/modes/ark/dev/ArkDevSeasonControl.h"
#include "game/modes/ark/dev/ArkDevSeasonRewardControl.h"
#include "game/modes/ark/season/ArkScheduleService.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Quellmark::ArkRankingRewardConfig;
using Quellmark::Data::Ark::ArkProgressData;
using Quellmark::Modes::ArkDevSeasonControl;
using Quellmark::Modes::ArkDevSeasonRewardControl;
using Tavrik::Services::MainInstaller;

// The fixed clock's "now". The expected start texts and elapsed times below are worked out from
// this noon in UTC, so moving it breaks them.
const Engine::DateTime Friday = Engine::DateTime::FromParts(2026, 12, 25, 12, 0, 0, 0, Engine::DateTimeKind::Utc);

// Builds one reward range. An end of 0 leaves the range open, as in Range(3, 11, 0) for rank 11
// and after, and the reward fields keep their defaults.
ArkRankingRewardConfig Range(std::int32_t id, std::int32_t start, std::int32_t end, std::int32_t minStage = 0)
{
    ArkRankingRewardConfig row;
    row.Id = id;
    row.StartRanking = start;
    row.EndRanking = end;
    row.MinClearStage = minStage;
    return row;
}

// Puts the real schedule and data store behind a fixed clock and a recording broker. No reward
// table, wallet service or season service is bound here, and the refusal tests rely on that; a
// test that needs reward ranges calls PutRanges first.
class ArkDevSeasonControlTest : public testing::Test
{
protected:
    ArkDevSeasonControlTest()
    {
        // Bindings are static and outlive a single test, so what an earlier one left must go
        // before these are bound.
        MainInstaller::Clean();
        MainInstaller::Bind<Tavrik::Services::ITimeService>(
            std::static_pointer_cast<Tavrik::Services::ITimeService>(clock));
        MainInstaller::Bind<Tavrik::Services::IDataService>(
            std::static_pointer_cast<Tavrik::Services::IDataService>(data));
        MainInstaller::Bind<Quellmark::Contracts::IArkScheduleService>(
            std::static_pointer_cast<Quellmark::Contracts::IArkScheduleService>(schedule));
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
            std::static_pointer_cast<Tavrik::Services::IMessageBrokerService>(broker));
    }
    // The body runs before the members are destroyed, so the installer lets go of the services
    // while the clock and preferences they use still exist.
    ~ArkDevSeasonControlTest() override { MainInstaller::Clean(); }

    // Gives a reference to the stored record itself. Tests prepare the record through it, and a
    // later call shows what the controls wrote.
    ArkProgressData& Record() { return *Quellmark::DataServiceExtensions::GetOrLoadData<ArkProgressData>(*data); }

    void PutRanges(std::vector<ArkRankingRewardConfig> rows)
    {
        auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<ArkRankingRewardConfig>>(rows.size());
        for (const auto& row : rows)
            table->Add(row.Id, row);
        Tavrik::DataExtensions::ConfigsMap map;
        // The table is filed under its row type's key, which is how a reader asking for
        // ArkRankingRewardConfig rows reaches it.
        map[Tavrik::DataExtensions::Detail::RowKey<ArkRankingRewardConfig>()] = table;
        // A new provider for each call means a second PutRanges in the same test replaces the
        // earlier ranges and does not add to them. Both calls may therefore reuse id 1.
        configs = std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
        configs->AddAllConfigs(map);
        // Clears this one binding only, so the schedule, store, clock and broker stay bound.
        MainInstaller::Clean<Tavrik::DataExtensions::IConfigsProvider>();
        MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::static_pointer_cast<Tavrik::DataExtensions::IConfigsProvider>(configs));
    }

    // Declaration order matters from here on: members are built from top to bottom, so the clock
    // must stand before the schedule and the preferences before the store that is built on them.
    std::shared_ptr<Testing::FixedClock> clock = std::make_shared<Testing::FixedClock>(Friday);
    Engine::MemoryPreferences preferences;
    std::shared_ptr<Tavrik::Services::DataService> data = std::make_shared<Tavrik::Services::DataService>(preferences);
    // The schedule gets a plain pointer and does not share ownership of the clock, so the
    // fixture's own clock member has to outlive it.
    std::shared_ptr<Quellmark::Modes::ArkScheduleService> schedule =
        std::make_shared<Quellmark::Modes::ArkScheduleService>(clock.get());
    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> configs =
        std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    std::shared_ptr<Testing::MessageLog> broker = std::make_shared<Testing::MessageLog>();
};

TEST(ArkDevSeasonSpanTest, ASpanReadsInWholeHoursAndMinutes)
{
    // 26 * 60 + 5 is 1565 minutes. The hours run on past 24 and are not turned into a day.
    EXPECT_EQ(ArkDevSeasonControl::DescribeSpan(Engine::TimeSpan::FromMinutes(26 * 60 + 5)), "26시간 5분");
    EXPECT_EQ(ArkDevSeasonControl::DescribeSpan(Engine::TimeSpan::Zero()), "0시간 0분");
    // Minus 90 minutes is one hour and 30 minutes below zero; the sign stands once, before the
    // hours, and the minutes are shown without it.
    EXPECT_EQ(ArkDevSeasonControl::DescribeSpan(Engine::TimeSpan::FromMinutes(-90)), "-1시간 30분");
}

// Moving the start to now forces it, writes it into the record and settles the patrol and the ad stocks
// from it.
TEST_F(ArkDevSeasonControlTest, MovingTheStartWritesItAndResetsThePatrolAndTheAdStocks)
{
    auto& record = Record();
    // The record starts with an older season and non-default patrol and stock values, so that each
    // reset checked below is a visible change.
    record.LastSeasonStartDate = "2026-12-18T00:00:00Z";
    record.IsPatrolInitialized = true;
    record.LastPatrolCheckUtcBinary = 7;
    record.FastPatrolCharges = 3;
    record.ShopPurchases.resize(2);
    record.ShopPurchases[0].LastChargeUtcBinary = 11;
    record.ShopPurchases[1].LastChargeUtcBinary = 12;

    std::string message;
    // Zero elapsed hours puts the start at the clock's present moment, which is Friday.
    ASSERT_TRUE(ArkDevSeasonControl::TryApplyElapsedHours(0, message));
    EXPECT_EQ(message, "시즌 시작 = 2026-12-25 12:00:00 UTC (경과 0시간 0분). 순찰·상점 광고 재고를 이 시각 기준으로 "
                       "재정산했다");
    EXPECT_EQ(schedule->DevSeasonStartOverrideUtc(), Friday);
    // The stored text is parsed back, so this compares the moment and not the way the date is
    // written.
    EXPECT_EQ(Quellmark::Modes::ArkScheduleService::ParseIsoUtc(Record().LastSeasonStartDate), Friday);
    EXPECT_FALSE(Record().IsPatrolInitialized);
    EXPECT_EQ(Record().LastPatrolCheckUtcBinary, 0);
    EXPECT_EQ(Record().FastPatrolCharges, 0);
    for (const auto& purchase : Record().ShopPurchases)
        EXPECT_EQ(purchase.LastChargeUtcBinary, 0);
    // Told as the season service tells it, with a plain publish.
    EXPECT_EQ(broker->Names, std::vector<std::string>{"ArkSeasonStateChangedMessage"});

    // The start is now minus 26 hours, here 2026-12-24 10:00 UTC. Only the elapsed part of the
    // message is searched for.
    ASSERT_TRUE(ArkDevSeasonControl::TryApplyElapsedHours(26, message));
    EXPECT_NE(message.find("(경과 26시간 0분)"), std::string::npos) << message;
}

TEST_F(ArkDevSeasonControlTest, ANegativeElapsedTimeAndMissingServicesChangeNothing)
{
    Record().LastSeasonStartDate = "2026-12-18T00:00:00Z";
    std::string message;
    // Minus one hour would put the start an hour after now. The refusal has to come before
    // anything is written, so both the forced start and the record are checked afterwards.
    EXPECT_FALSE(ArkDevSeasonControl::TryApplyElapsedHours(-1, message));
    EXPECT_EQ(message, "경과 시간은 음수일 수 없다 (시작 시각을 미래로 두려면 오픈 강제 OFF 를 쓴다)");
    EXPECT_FALSE(schedule->DevSeasonStartOverrideUtc());
    EXPECT_EQ(Record().LastSeasonStartDate, "2026-12-18T00:00:00Z");
    // Hours that reach back past the calendar's start are refused alike.
    EXPECT_FALSE(ArkDevSeasonControl::TryApplyElapsedHours(std::numeric_limits<int>::max(), message));
    // The largest int is 2,147,483,647 hours, about 245,000 years, far more than lies between year
    // 1 and 2026. The message is the same as for a negative number.
    EXPECT_EQ(message, "경과 시간은 음수일 수 없다 (시작 시각을 미래로 두려면 오픈 강제 OFF 를 쓴다)");
    EXPECT_FALSE(schedule->DevSeasonStartOverrideUtc());

    // Only the schedule goes; the clock and the store are still bound. One missing service is
    // enough for a refusal, and the message names all three whichever is absent.
    MainInstaller::Clean<Quellmark::Contracts::IArkScheduleService>();
    EXPECT_FALSE(ArkDevSeasonControl::TryApplyStartUtc(Friday, message));
    EXPECT_EQ(message, "IArkScheduleService / IDataService / ITimeService 미바인딩으로 시즌 시작 시각을 바꿀 수 없다");
    EXPECT_FALSE(ArkDevSeasonControl::TryRestoreServerStart(message));
    EXPECT_EQ(ArkDevSeasonControl::Describe(), "시즌 시각: 서비스 미바인딩");
    // The elapsed-hours control needs the clock to work out a start at all, so its own message
    // about the clock comes first although the schedule is missing too.
    MainInstaller::Clean<Tavrik::Services::ITimeService>();
    EXPECT_FALSE(ArkDevSeasonControl::TryApplyElapsedHours(1, message));
    EXPECT_EQ(message, "ITimeService 미바인딩으로 경과 시간을 적용할 수 없다");
}

// Without an entry answer only the forced start goes; the record keeps the moved start, and the message
// warns of the reset that the next entry can bring.
TEST_F(ArkDevSeasonControlTest, RestoringWithoutAnEntryAnswerDropsOnlyTheForcedStart)
{
    std::string message;
    ASSERT_TRUE(ArkDevSeasonControl::TryApplyElapsedHours(5, message));
    // A copy, not a reference, because Record() returns the live record and a reference would
    // compare the field with itself. Five hours before noon makes this 07:00 UTC.
    const auto moved = Record().LastSeasonStartDate;
    ASSERT_TRUE(ArkDevSeasonControl::TryRestoreServerStart(message));
    EXPECT_FALSE(schedule->DevSeasonStartOverrideUtc());
    EXPECT_EQ(Record().LastSeasonStartDate, moved);
    EXPECT_NE(message.find("진행도가 리셋될 수 있다"), std::string::npos) << message;
}

TEST_F(ArkDevSeasonControlTest, ARankFindsTheFirstRangeThatHoldsItAndAnOpenEndHoldsAllAfter)
{
    // Rank 1 stands alone, ranks 2 to 10 share a range, and the third runs from 11 without an end.
    // The three descriptions below cover these three shapes.
    PutRanges({Range(1, 1, 1, 100), Range(2, 2, 10), Range(3, 11, 0)});
    ArkRankingRewardConfig range;
    ASSERT_TRUE(ArkDevSeasonRewardControl::TryFindRange(1, range));
    EXPECT_EQ(ArkDevSeasonRewardControl::DescribeRange(range), "1위");
    ASSERT_TRUE(ArkDevSeasonRewardControl::TryFindRange(7, range));
    EXPECT_EQ(ArkDevSeasonRewardControl::DescribeRange(range), "2~10위");
    ASSERT_TRUE(ArkDevSeasonRewardControl::TryFindRange(5000, range));
    EXPECT_EQ(ArkDevSeasonRewardControl::DescribeRange(range), "11위 ~");
    // Rank 0 lies below the first start, and the open end of the last range does not catch it.
    EXPECT_FALSE(ArkDevSeasonRewardControl::TryFindRange(0, range));

    // With the last range closed at 10, rank 11 belongs to none and the search fails.
    PutRanges({Range(1, 1, 10)});
    EXPECT_FALSE(ArkDevSeasonRewardControl::TryFindRange(11, range));
}

// A rank below 1 or without a range grants nothing; the wallets' absence is said first.
TEST_F(ArkDevSeasonControlTest, AGrantRefusesARankBelowOneAndMissingWallets)
{
    PutRanges({Range(1, 1, 10)});
    std::string message;
    EXPECT_FALSE(ArkDevSeasonRewardControl::TryGrantRankingReward(0, message));
    EXPECT_EQ(message, "순위는 1 이상이어야 한다");
    // Rank 3 lies inside the range 1 to 10, so neither the rank nor the table can be the reason
    // here; only the unbound wallet service is left.
    EXPECT_FALSE(ArkDevSeasonRewardControl::TryGrantRankingReward(3, message));
    EXPECT_EQ(message, "지갑 커맨드 서비스 미바인딩으로 보상을 지급할 수 없다");
}

// The override needs the season's service; the result panel needs an open lobby, and without one it
// keeps the override but touches no stage.
TEST_F(ArkDevSeasonControlTest, TheRankOverrideAndTheResultPanelSayWhatTheyMiss)
{
    std::string message;
    // Even an empty rank, which forces nothing, is refused while the season's service is missing.
    EXPECT_FALSE(ArkDevSeasonRewardControl::TrySetRankOverride(std::nullopt, message));
    EXPECT_EQ(message, "IArkSeasonService 미바인딩으로 순위를 강제할 수 없다");
    EXPECT_FALSE(ArkDevSeasonRewardControl::TryOpenResultPanel(3, message));
    EXPECT_EQ(Record().PrevSeasonMaxClearedStage, 0);
    EXPECT_FALSE(Record().HasPendingSeasonReward);
    // The fixture holds a provider but has not bound it yet, so the description reports an
    // unregistered table.
    EXPECT_EQ(ArkDevSeasonRewardControl::Describe(), "랭킹 보상: 구간 테이블 미등록");
    PutRanges({Range(1, 1, 10), Range(2, 11, 0)});
    // Written into the record because the description reads last season's best stage from there;
    // the 12 returns in the expected text.
    Record().PrevSeasonMaxClearedStage = 12;
    EXPECT_EQ(ArkDevSeasonRewardControl::Describe(),
              "랭킹 보상 구간 2개 / 이전 시즌 최대 12스테이지 / 결과 패널 순위: 서버 따름\n버튼의 (N↑) 은 그 구간의 "
              "최소 클리어 스테이지다. 프로덕션은 미달이면 랭킹 보상을 전부 주지 않는다");
}

} // namespace
