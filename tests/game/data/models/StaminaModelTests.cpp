/*
 * Checks how stamina recovers with time, how daily recharges and the 24-hour package come back,
 * and what commands announce. Each start builds a new record store over the same preferences, so a
 * value reaches the next model only through what was saved. Time comes from a clock the tests move
 * by hand, which makes every elapsed interval exact. Settings are changed before a start, and the
 * model made by that start is the one then examined.
 */
#include "game/data/models/StaminaModel.h"

#include "framework/services/CommandService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <ctime>

namespace Quellmark {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

class StaminaModelTest : public ::testing::Test
{
protected:
    StaminaModelTest()
    {
        config.MaxStamina = 30;
        config.RecoveryIntervalSeconds = 600;
        config.AdRechargeMaxPerDay = 2;
        config.DiamondRechargeMaxPerDay = 3;
        // The steps are split at the bars, spaces are dropped and the part that is not a number is
        // skipped, which leaves 50, 100 and 150.
        config.DiamondRechargeCostSteps = "50| 100|x|150";
    }

    // One start of the game over the saved records.
    std::unique_ptr<StaminaModel> Start()
    {
        // Replacing the store destroys the previous one, so a model from an earlier start is not
        // used after this.
        store = std::make_unique<Testing::RecordStore>(preferences);
        return std::make_unique<StaminaModel>(*store, config, clock);
    }

    // Needs an earlier Start(), since the store is null until then, and reads from the store of
    // the latest start.
    std::shared_ptr<StaminaData> Record() { return store->GetData<StaminaData>(); }

    StaminaConfig config;
    Engine::MemoryPreferences preferences;
    std::unique_ptr<Testing::RecordStore> store;
    Testing::FixedClock clock{DateTime::FromParts(2026, 12, 28, 10, 0, 0, 0, DateTimeKind::Utc)};
};

TEST_F(StaminaModelTest, ANewAccountStartsFullWithTheIntervalStartingNow)
{
    const auto model = Start();
    EXPECT_EQ(model->Current().Value(), 30);
    EXPECT_EQ(model->GetLastRecoveryTime(), clock.Now);
    EXPECT_FLOAT_EQ(model->RecoveryRemainingSeconds().Value(), 0.0f);
    EXPECT_EQ(Record()->LastResetUtcDate, "2026-12-28");
}

TEST_F(StaminaModelTest, TimeAwayIsRecoveredInWholePointsAndThePartialIntervalIsCarried)
{
    // The model is a temporary that ends with this statement; the 28 reaches the next start
    // through the saved record.
    Start()->SetInitialStamina(28);
    clock.Advance(TimeSpan::FromSeconds(1500));

    const auto model = Start();
    EXPECT_EQ(model->Current().Value(), 30);
    // 1500 s hold two whole intervals of 600 s, so 28 becomes 30. The remaining 300 s are kept by
    // placing the last recovery 300 s before now.
    EXPECT_EQ(model->GetLastRecoveryTime(), clock.Now - TimeSpan::FromSeconds(300));

    // The carried 300 s count: 1500 s later three points have come.
    model->Current().SetValue(10);
    model->Save();
    clock.Advance(TimeSpan::FromSeconds(1500));
    const auto again = Start();
    EXPECT_EQ(again->Current().Value(), 13);
    // 300 carried + 1500 passed = 1800 s, exactly three intervals: 10 becomes 13 and a full 600 s
    // interval lies ahead.
    EXPECT_FLOAT_EQ(again->RecoveryRemainingSeconds().Value(), 600.0f);
}

TEST_F(StaminaModelTest, AClockThatWentBackOrStaminaAboveTheCapRecoversNothing)
{
    Start()->SetInitialStamina(5);
    const std::string stored = Record()->LastRecoveryTimestamp;
    clock.Advance(TimeSpan::FromSeconds(-3600));
    EXPECT_EQ(Start()->Current().Value(), 5);
    // The stored instant must stay as it was. Moving it to the earlier clock time would let the
    // same hour be recovered again once the clock is put right.
    EXPECT_EQ(Record()->LastRecoveryTimestamp, stored);

    Start()->SetInitialStamina(45);
    clock.Advance(TimeSpan::FromSeconds(7200));
    const auto model = Start();
    // Twelve intervals have passed, yet 45 is neither raised nor cut down to the cap of 30.
    EXPECT_EQ(model->Current().Value(), 45);
    EXPECT_FLOAT_EQ(model->RecoveryRemainingSeconds().Value(), 0.0f);
}

// A record written with an offset names the same instant as its UTC form, whatever the device's zone.
TEST_F(StaminaModelTest, InstantsWrittenWithAnOffsetCountFromTheirUtcMoment)
{
    Start()->SetInitialStamina(28);
    // 10:00 UTC, the clock's now, as a device nine hours ahead writes it.
    Record()->LastRecoveryTimestamp = "2026-12-28T19:00:00.0000000+09:00";
    Record()->LastStaminaPackagePurchaseUtc = "2026-12-28T19:00:00.0000000+09:00";
    // The edited record has to be saved, because the next start reads it through a new store.
    store->SaveData<StaminaData>();
    clock.Advance(TimeSpan::FromSeconds(1500));

    std::unique_ptr<StaminaModel> model;
    bool packageBack = false;
    {
        Testing::ScopedEnvironment zone;
        // The sign in a POSIX TZ value is reversed, so "UTC-9" is nine hours ahead of UTC.
        zone.Set("TZ", "UTC-9");
        tzset();
        model = Start();
        // Exactly 24 hours after the purchase at 10:00 UTC. Were the offset dropped and 19:00
        // taken as UTC, only 15 hours would have passed and the package would still be away.
        clock.Now = DateTime::FromParts(2026, 12, 29, 10, 0, 0, 0, DateTimeKind::Utc);
        model->RefreshStaminaPackageAvailability();
        packageBack = model->StaminaPackageAvailable().Value();
    }
    // The zone object ended with the block, so the C library has to read TZ again before later
    // tests run.
    tzset();
    EXPECT_EQ(model->Current().Value(), 30);
    EXPECT_TRUE(packageBack) << "bought 24 hours before";
}

TEST_F(StaminaModelTest, WithoutARecoveryIntervalNothingIsRecoveredAndNothingFails)
{
    Start()->SetInitialStamina(5);
    // The interval divides the elapsed time, so zero has to be handled apart: an hour away adds
    // nothing and the countdown shows 0.
    config.RecoveryIntervalSeconds = 0;
    clock.Advance(TimeSpan::FromSeconds(3600));
    const auto model = Start();
    EXPECT_EQ(model->Current().Value(), 5);
    EXPECT_FLOAT_EQ(model->RecoveryRemainingSeconds().Value(), 0.0f);
}

TEST_F(StaminaModelTest, GemRechargePricesFollowTheStepsAndTheLastOneRepeats)
{
    const auto model = Start();
    EXPECT_EQ(model->DiamondRechargeCostSteps(), (std::vector<std::int32_t>{50, 100, 150}));
    std::vector<std::int32_t> prices;
    for (int i = 0; i < 4; ++i)
    {
        // The price is read before the use is recorded, so each entry is what that use costs. The
        // fourth lies past the three steps and repeats 150.
        prices.push_back(model->DiamondRechargeCost().Value());
        model->RecordDiamondRechargeUsage();
    }
    EXPECT_EQ(prices, (std::vector<std::int32_t>{50, 100, 150, 150}));
    // Four uses were recorded against a limit of three, and the remainder stops at 0 instead of
    // going to -1.
    EXPECT_EQ(model->DiamondRechargeRemainingCount().Value(), 0);
    EXPECT_FALSE(model->IsDiamondRechargeAvailable());

    config.DiamondRechargeMaxPerDay = 0;
    config.AdRechargeMaxPerDay = 0;
    const auto unlimited = Start();
    // A daily maximum of zero means opposite things: no limit for diamond recharges, but no ad
    // recharges at all.
    EXPECT_TRUE(unlimited->IsDiamondRechargeAvailable());
    EXPECT_FALSE(unlimited->IsAdRechargeAvailable());
}

TEST_F(StaminaModelTest, ANewUtcDayZeroesTheRechargesOnceAcrossRestarts)
{
    auto model = Start();
    model->RecordAdRechargeUsage();
    model->RecordAdRechargeUsage();
    EXPECT_FALSE(model->IsAdRechargeAvailable());
    // Still the same UTC day, so nothing is reset and the call reports false.
    EXPECT_FALSE(model->ApplyDailyResetIfNeeded());

    // One second past midnight UTC is enough for a new day, although only about 14 hours have gone
    // by.
    clock.Now = DateTime::FromParts(2026, 12, 29, 0, 0, 1, 0, DateTimeKind::Utc);
    EXPECT_TRUE(model->ApplyDailyResetIfNeeded());
    EXPECT_EQ(model->AdRechargeRemainingCount().Value(), 2);
    model->RecordAdRechargeUsage();
    EXPECT_FALSE(model->ApplyDailyResetIfNeeded());

    model = Start();
    // The one use made after the reset survives the restart: 2 - 1 = 1. A second reset on the same
    // day would show 2.
    EXPECT_EQ(model->AdRechargeRemainingCount().Value(), 1);
    EXPECT_FLOAT_EQ(model->DailyResetRemainingSeconds().Value(), 86399.0f);
}

TEST_F(StaminaModelTest, ThePackageReturnsTwentyFourHoursAfterItWasBought)
{
    const auto model = Start();
    EXPECT_TRUE(model->StaminaPackageAvailable().Value());
    model->RecordStaminaPackagePurchase();
    EXPECT_FALSE(model->StaminaPackageAvailable().Value());
    // One second short of 24 hours keeps the package away; the full 24 hours below bring it back,
    // so the limit is inclusive.
    clock.Now = DateTime::FromParts(2026, 12, 29, 9, 59, 59, 0, DateTimeKind::Utc);
    model->RefreshStaminaPackageAvailability();
    EXPECT_FALSE(model->StaminaPackageAvailable().Value());
    clock.Now = DateTime::FromParts(2026, 12, 29, 10, 0, 0, 0, DateTimeKind::Utc);
    model->RefreshStaminaPackageAvailability();
    EXPECT_TRUE(model->StaminaPackageAvailable().Value());
}

TEST_F(StaminaModelTest, EveryAddRestartsTheIntervalAndARefusedSpendIsSilent)
{
    auto model = Start();
    Testing::MessageLog log;
    Tavrik::Services::CommandService<StaminaModel> commands(*model, log);
    const auto& changes = log.Record<StaminaChangedMessage>();

    clock.Advance(TimeSpan::FromSeconds(250));
    commands.ExecuteCommand(AddStaminaCommand{.Amount = 0});
    // Adding 0 still moves the last recovery to now, which gives up the 250 s already waited.
    EXPECT_EQ(model->GetLastRecoveryTime(), clock.Now);
    commands.ExecuteCommand(SpendStaminaCommand{.Amount = 31});
    // The single message comes from the add of 0. Spending 31 out of 30 is refused and sends none.
    EXPECT_EQ(changes.size(), 1u);

    clock.Advance(TimeSpan::FromSeconds(10));
    commands.ExecuteCommand(SpendStaminaCommand{.Amount = 30});
    // Spending from a full bar starts the interval at the moment of the spend, so the time spent
    // full earns nothing.
    EXPECT_EQ(model->GetLastRecoveryTime(), clock.Now);
    EXPECT_EQ(Record()->CurrentStamina, 0);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].NewAmount, 0);
    EXPECT_EQ(changes[1].Delta, -30);
}

} // namespace
} // namespace Quellmark
