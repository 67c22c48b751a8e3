/*
 * Tests spending, timed recovery and the daily refills of stamina against a clock that the tests
 * move by hand. Start stores a record and builds the model, its command service and the stamina
 * service on top of it. Time passes in two separate steps: the clock is advanced, and then a tick
 * makes the service look at it. Results are read from the model, the wallet, the toasts and the
 * stored record.
 */
#include "game/meta/stages/StaminaService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/DateTime.h"
#include "framework/services/CommandService.h"
#include "framework/services/MainInstaller.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Engine::DateTime;
using Engine::TimeSpan;

// In seconds, so one point of stamina comes back every ten minutes.
constexpr std::int32_t Interval = 600;

// Nothing is built over the stamina record until Start, so a test adjusts the config first. The
// store and wallet last for the whole test, while each Start replaces the record, the model and
// the service.
class StaminaServiceTest : public ::testing::Test
{
protected:
    StaminaServiceTest()
    {
        config.MaxStamina = 30;
        config.RecoveryIntervalSeconds = Interval;
        config.AdRechargeAmount = 5;
        config.AdRechargeMaxPerDay = 2;
        config.DiamondRechargeAmount = 10;
        // The gem price of each refill in a day, in order; further refills keep paying the last
        // step.
        config.DiamondRechargeCostSteps = "10|20|40";
        // Zero means no daily limit on gem refills, which lets a test buy past the end of the
        // price steps.
        config.DiamondRechargeMaxPerDay = 0;
        config.BattleCost = 5;
        localization.Texts = {{LocalizationKeys::ToastStaminaAdLimit, "ad limit"},
                              {LocalizationKeys::ToastDiamondInsufficient, "no gems"},
                              {LocalizationKeys::ToastShopStoreNotReady, "store not ready"}};
        Tavrik::Services::MainInstaller::Clean();
    }
    ~StaminaServiceTest() override { Tavrik::Services::MainInstaller::Clean(); }

    // Builds the model over a record holding `current` with its interval started now.
    void Start(std::int32_t current)
    {
        auto data = std::make_shared<StaminaData>();
        data->CurrentStamina = current;
        // Starting the interval at the present time means that no recovery is due yet, so the
        // amount given is what the model begins with.
        data->LastRecoveryTimestamp = clock.Now.ToIsoString();
        store.AddOrReplaceData(data);
        store.SaveData<StaminaData>();
        model = std::make_unique<StaminaModel>(store, config, clock);
        staminaCommands = std::make_unique<Tavrik::Services::CommandService<StaminaModel>>(*model, log);
        service = std::make_shared<StaminaService>(*model, config, *staminaCommands, walletCommands, wallet, ticks,
                                                   clock, toasts, localization);
    }

    StaminaConfig config;
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    // Two hours before midnight UTC, so that a short advance crosses into the next day.
    Testing::FixedClock clock{DateTime::FromParts(2026, 12, 28, 22, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Testing::ManualTicks ticks;
    Testing::RecordingToasts toasts;
    Testing::FakeLocalization localization;
    // Built over the store together with the fixture, so the store has to be declared above it.
    // The wallet commands below in turn need the wallet and the log.
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    std::unique_ptr<StaminaModel> model;
    std::unique_ptr<Tavrik::Services::CommandService<StaminaModel>> staminaCommands;
    std::shared_ptr<StaminaService> service;
};

TEST_F(StaminaServiceTest, TheBattleCostIsSpentOnlyWhenHeld)
{
    // Holding exactly the cost of 5 is enough and leaves 0; with 4 the spend is refused, nothing
    // is taken and no toast appears.
    Start(5);
    EXPECT_TRUE(service->TrySpendForBattle());
    EXPECT_EQ(model->Current().Value(), 0);

    Start(4);
    EXPECT_FALSE(service->TrySpendForBattle());
    EXPECT_EQ(model->Current().Value(), 4);
    EXPECT_TRUE(toasts.Shown.empty());
}

TEST_F(StaminaServiceTest, ATickAfterAnAbsenceGrantsTheWholeIntervalsUpToTheCap)
{
    Start(10);
    // Building the service subscribes it once, at one-second steps in real time.
    ASSERT_EQ(ticks.Updates.size(), 1u);
    EXPECT_EQ(ticks.Updates[0].Interval, 1.0f);
    EXPECT_TRUE(ticks.Updates[0].RealTime);

    // Advances 1500 seconds, which is two whole intervals and a half. Stamina goes from 10 to 12,
    // and 300 seconds of the running interval remain. The tick itself passes just one second, so
    // the amount must come from the clock.
    clock.Advance(TimeSpan::FromSeconds(Interval * 2.5));
    ticks.Tick(1.0f);
    EXPECT_EQ(model->Current().Value(), 12);
    EXPECT_FLOAT_EQ(model->RecoveryRemainingSeconds().Value(), Interval * 0.5f);

    // Three intervals have passed but one point is missing, so stamina stops at 30. At the cap
    // there is neither a remaining time nor a moment of full recovery.
    Start(29);
    clock.Advance(TimeSpan::FromSeconds(Interval * 3.0));
    ticks.Tick(1.0f);
    EXPECT_EQ(model->Current().Value(), 30);
    EXPECT_EQ(model->RecoveryRemainingSeconds().Value(), 0.0f);
    EXPECT_FALSE(service->GetFullRecoveryTimeUtc());
}

TEST_F(StaminaServiceTest, TheFullRecoveryTimeCountsFromTheRunningInterval)
{
    Start(27);
    clock.Advance(TimeSpan::FromSeconds(100));

    auto full = service->GetFullRecoveryTimeUtc();

    ASSERT_TRUE(full);
    // Three points are missing. The first needs the 500 seconds left of its interval and the other
    // two 600 each, so full recovery is 1700 seconds away from the advanced clock.
    EXPECT_EQ(*full, clock.Now + TimeSpan::FromSeconds((Interval - 100) + 2 * Interval));
}

TEST_F(StaminaServiceTest, GemRefillsOfADayRiseByTheStepsAndStartOverAtUtcMidnight)
{
    Start(0);
    wallet.Gem().SetValue(1000);
    std::vector<std::int32_t> spent;
    for (int i = 0; i < 4; ++i)
    {
        auto before = wallet.Gem().Value();
        ASSERT_TRUE(service->TryDiamondRecharge());
        spent.push_back(before - wallet.Gem().Value());
    }
    // The fourth refill has no step of its own and repeats the last price.
    EXPECT_EQ(spent, (std::vector<std::int32_t>{10, 20, 40, 40}));
    // Four refills of 10 reach 40, above the maximum of 30: the cap limits timed recovery but not
    // bought stamina.
    EXPECT_EQ(model->Current().Value(), 40);

    // From 22:00 to 01:00 the next day, which brings the price back to the first step.
    clock.Advance(TimeSpan::FromHours(3));
    auto before = wallet.Gem().Value();
    ASSERT_TRUE(service->TryDiamondRecharge());
    EXPECT_EQ(before - wallet.Gem().Value(), 10);
}

TEST_F(StaminaServiceTest, RefusedRefillsChangeNothing)
{
    localization.Texts.emplace(LocalizationKeys::ToastStaminaDiamondLimit, "gem limit");
    struct Case
    {
        const char* Name;
        std::int32_t GemLimit;
        std::int32_t Gems;
        bool Ad;              // the refused refill is the ad one, after both of the day's ad refills
        bool UseOneGemRefill; // one gem refill is bought before the refused one
        const char* Toast;
    };
    // Each case leaves one reason for refusal. Nine gems fall short of the first price of 10. In
    // the second case 90 gems remain after one refill, enough for the next price of 20, so the
    // limit of one is what refuses it. The third uses up both ad refills first.
    for (const auto& c : {Case{"too few gems", 0, 9, false, false, "no gems"},
                          Case{"gem limit of the day", 1, 100, false, true, "gem limit"},
                          Case{"ad limit of the day", 0, 0, true, false, "ad limit"}})
    {
        // Set before Start, so that the service is built with this case's limit.
        config.DiamondRechargeMaxPerDay = c.GemLimit;
        Start(0);
        // Start gives each case a new stamina record but leaves the wallet alone, so the gems are
        // set each time.
        wallet.Gem().SetValue(c.Gems);
        if (c.UseOneGemRefill)
            ASSERT_TRUE(service->TryDiamondRecharge()) << c.Name;
        for (int i = 0; c.Ad && i < config.AdRechargeMaxPerDay; ++i)
            ASSERT_TRUE(service->TryAdRecharge()) << c.Name;
        const auto gems = wallet.Gem().Value();
        const auto stamina = model->Current().Value();
        // Copied by value: a reference into the store would show any later change and then be
        // compared with itself.
        const auto saved = *store.GetData<StaminaData>();
        // The preparing refills have saved and may have shown toasts, so both lists are emptied to
        // leave just what the refused one does.
        store.Saved.clear();
        toasts.Shown.clear();

        EXPECT_FALSE(c.Ad ? service->TryAdRecharge() : service->TryDiamondRecharge()) << c.Name;

        EXPECT_EQ(toasts.Shown, (std::vector<std::string>{c.Toast})) << c.Name;
        EXPECT_EQ(wallet.Gem().Value(), gems) << c.Name;
        EXPECT_EQ(model->Current().Value(), stamina) << c.Name;
        EXPECT_TRUE(store.Saved.empty()) << c.Name;
        const auto& after = *store.GetData<StaminaData>();
        EXPECT_EQ(after.CurrentStamina, saved.CurrentStamina) << c.Name;
        EXPECT_EQ(after.AdRechargeCountToday, saved.AdRechargeCountToday) << c.Name;
        EXPECT_EQ(after.DiamondRechargeCountToday, saved.DiamondRechargeCountToday) << c.Name;
    }
}

TEST_F(StaminaServiceTest, ThePackageWaitsForTheStore)
{
    config.IapProductId = "stamina.package";
    Start(0);

    auto bought = service->TryPurchaseStaminaPackageAsync();

    // Without a ready store the task finishes at once with false, so the result can be read
    // without waiting.
    ASSERT_TRUE(bought.IsCompleted());
    EXPECT_FALSE(bought.Result());
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"store not ready"}));
    EXPECT_EQ(service->GetStaminaPackageLocalizedPrice(), "");
}

TEST_F(StaminaServiceTest, CleanupStopsTheTick)
{
    Start(0);
    // The service object is still alive here, so the subscription is removed by Cleanup itself and
    // not by destruction.
    service->Cleanup();
    EXPECT_TRUE(ticks.Updates.empty());
}

} // namespace
} // namespace Quellmark
