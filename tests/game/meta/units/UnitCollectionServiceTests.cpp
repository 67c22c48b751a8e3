/*
 * Runs the unit collection service against an in-memory store, a real wallet model and recording
 * fakes for toasts, red dots, messages and the shop guide. A test sets the wallet and any stored
 * progress first, then calls Start, which builds the service and empties the save and message
 * lists. Each action is then judged by its return value, the wallet, the stored record and what
 * the fakes recorded. The last test wraps the service in a decorator to check forwarding.
 */
#include "game/meta/units/UnitCollectionService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "engine/core/Error.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Contracts::RedDotPaths::UnitTabEnhanceLeaf;
using Contracts::RedDotPaths::UnitTabNewLeaf;
using Names = std::vector<std::string>;

// Makes a row with the two prices the tests depend on: gems to unlock the unit, and stones paid
// out when a reward repeats a unit already owned.
UnitConfig Unit(std::int32_t id, std::int32_t gems, std::int32_t duplicateStones)
{
    UnitConfig row;
    row.Id = id;
    row.UnlockGemCost = gems;
    row.DuplicateReinforcementStone = duplicateStones;
    return row;
}

// Holds everything the service is built from, so a test can change the wallet or the store and
// read the effects without going through the service.
class UnitCollectionServiceTest : public ::testing::Test
{
protected:
    UnitCollectionServiceTest()
    {
        configs.AddConfigs<UnitConfig>([](const UnitConfig& row) { return row.Id; },
                                       std::vector<UnitConfig>{Unit(1, 0, 5), Unit(2, 300, 0), Unit(3, 50, 0)});
        // The leaves of all three units are registered before a service exists, so it can set
        // their values from its first refresh.
        for (auto id : {1, 2, 3})
        {
            redDots.RegisterNode(UnitTabEnhanceLeaf(id));
            redDots.RegisterNode(UnitTabNewLeaf(id));
        }
        localization.Texts = {{LocalizationKeys::ToastUnitAlreadyUnlocked, "owned"},
                              {LocalizationKeys::ToastUnitNotUnlocked, "not owned"},
                              {LocalizationKeys::ToastUpgradeMaxLevel, "max"}};
    }

    // Puts a progress record into the store. Tests call it before Start so that the service begins
    // with that progress.
    void Stored(UnitProgressData record)
    {
        store.AddOrReplaceData(std::make_shared<UnitProgressData>(std::move(record)));
        store.SaveData<UnitProgressData>();
    }

    // The level table holds rows 1..3 unless a test gives its own.
    std::unique_ptr<UnitCollectionService>
    Start(std::vector<UnitLevelConfig> levels = {
              {.Id = 1, .StoneCost = 10, .GoldCost = 100}, {.Id = 2, .StoneCost = 0, .GoldCost = 0}, {.Id = 3}})
    {
        // The level table is added here and not in the constructor because its rows differ between
        // tests. The service must be built after it.
        configs.AddConfigs<UnitLevelConfig>([](const UnitLevelConfig& row) { return row.Id; }, levels);
        auto service = std::make_unique<UnitCollectionService>(
            configs, walletCommands, log, store, toasts, localization, wallet, &redDots, nullptr, nullptr, &guide);
        // Whatever building the service saved or published is dropped, so later checks see just
        // the test's own actions. Toasts and guide calls are not cleared.
        store.Saved.clear();
        log.Names.clear();
        return service;
    }

    // Reads the store anew on each call, so a test sees the record as the service left it.
    UnitProgressData& Record() { return *store.GetData<UnitProgressData>(); }

    // Members are built in this order and destroyed in reverse. The store needs the preferences,
    // the wallet needs the store, and the wallet commands need the wallet and the log, so moving
    // one up would hand out a reference to an unbuilt object.
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    Testing::MessageLog log;
    Testing::RecordingToasts toasts;
    Testing::RecordingRedDots redDots;
    Testing::FakeLocalization localization;
    Tavrik::DataExtensions::ConfigsProvider configs;
    WalletModel wallet{store};
    Tavrik::Services::CommandService<WalletModel> walletCommands{wallet, log};
    Testing::RecordingGuide guide;
};

TEST_F(UnitCollectionServiceTest, AGemUnlockSpendsOwnsAndMarksTheUnitNew)
{
    // 100 gems fall short of unit 2 at 300 but cover unit 3 at 50.
    wallet.Gem().SetValue(100);
    auto units = Start();

    EXPECT_FALSE(units->TryUnlockUnit(2)) << "300 gems needed";
    // A shortage leads the player to the gem section of the shop, and nothing is saved.
    EXPECT_EQ(guide.Shown, (std::vector<ShopSectionKind>{ShopSectionKind::Gem}));
    EXPECT_TRUE(store.Saved.empty());

    ASSERT_TRUE(units->TryUnlockUnit(3));
    EXPECT_EQ(wallet.Gem().Value(), 50);
    EXPECT_EQ(units->GetUnitLevel(3), 1);
    EXPECT_EQ(Record().UnlockedUnitIds, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(Record().NewlyAcquiredUnitIds, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(redDots.GetValue(UnitTabNewLeaf(3)), 1);
    // The payment is announced before the unlock, so a listener to the unlock already finds the
    // reduced balance.
    EXPECT_EQ(log.Names, (Names{"GemChangedMessage", "UnitUnlockedMessage"}));

    // Buying an owned unit shows a toast and takes no gems. An id without a row is refused without
    // a toast, so the count below stays at one.
    EXPECT_FALSE(units->TryUnlockUnit(3));
    EXPECT_EQ(toasts.Shown, (Names{"owned"}));
    EXPECT_EQ(wallet.Gem().Value(), 50);
    EXPECT_FALSE(units->TryUnlockUnit(77)) << "no row";
    EXPECT_EQ(toasts.Shown.size(), 1u);

    units->MarkUnitAsViewed(3);
    // A second viewing of the same unit must change nothing.
    units->MarkUnitAsViewed(3);
    EXPECT_TRUE(Record().NewlyAcquiredUnitIds.empty());
    EXPECT_EQ(redDots.GetValue(UnitTabNewLeaf(3)), 0);
}

TEST_F(UnitCollectionServiceTest, AUnitRewardUnlocksOnceThenBecomesStones)
{
    auto units = Start();

    auto first = units->ClaimUnitReward(1);
    EXPECT_TRUE(first.WasNewlyUnlocked);
    EXPECT_EQ(first.ConvertedStoneAmount, 0);
    EXPECT_EQ(log.Names, (Names{"UnitUnlockedMessage"}));
    store.Saved.clear();

    // The repeated reward turns into the 5 stones of unit 1's row, and the number of unlocked
    // units stays at one.
    auto duplicate = units->ClaimUnitReward(1);
    EXPECT_FALSE(duplicate.WasNewlyUnlocked);
    EXPECT_EQ(duplicate.ConvertedStoneAmount, 5);
    EXPECT_EQ(wallet.ReinforcementStone().Value(), 5);
    EXPECT_EQ(units->GetUnlockedUnitCount(), 1);

    // Unit 2 is owned but its row gives 0 stones for a duplicate, so the claim succeeds in nothing
    // and converts nothing.
    units->ForceUnlockUnit(2);
    auto noStones = units->ClaimUnitReward(2);
    EXPECT_FALSE(noStones.WasNewlyUnlocked);
    EXPECT_EQ(noStones.ConvertedStoneAmount, 0);

    auto unknown = units->ClaimUnitReward(77);
    EXPECT_FALSE(unknown.WasNewlyUnlocked) << "a unit without a row is not unlocked";
    EXPECT_EQ(unknown.ConvertedStoneAmount, 0);
    EXPECT_FALSE(units->IsUnitUnlocked(77));
}

TEST_F(UnitCollectionServiceTest, EnhancingPaysTheRowOfTheCurrentLevelUpToTheLastRow)
{
    UnitProgressData record;
    record.UnlockedUnitIds = {1, 2};
    record.UnitLevels = {{1, 1}, {2, 3}};
    Stored(record);
    // Level 1 costs 10 stones and 100 gold, so the stones suffice and the gold is one short.
    wallet.ReinforcementStone().SetValue(10);
    wallet.Gold().SetValue(99);
    auto units = Start();
    EXPECT_EQ(units->GetMaxUnitLevel(), 3);
    EXPECT_EQ(units->GetTotalUnitLevel(), 4);
    EXPECT_EQ(redDots.GetValue(UnitTabEnhanceLeaf(1)), 0);

    EXPECT_FALSE(units->TryEnhanceUnit(1));
    // The guide opens the section of the currency that is missing, and the empty save list shows
    // that the stones were not taken on their own.
    EXPECT_EQ(guide.Shown, (std::vector<ShopSectionKind>{ShopSectionKind::Gold}));
    EXPECT_TRUE(store.Saved.empty());

    // The missing coin comes through the wallet's command, with no call to the service, and the
    // red dot must still light.
    walletCommands.ExecuteCommand(AddGoldCommand{.Amount = 1});
    EXPECT_EQ(redDots.GetValue(UnitTabEnhanceLeaf(1)), 1) << "the leaf follows the wallet";
    log.Names.clear();
    ASSERT_TRUE(units->TryEnhanceUnit(1));
    EXPECT_EQ(units->GetUnitLevel(1), 2);
    EXPECT_EQ(wallet.ReinforcementStone().Value(), 0);
    EXPECT_EQ(wallet.Gold().Value(), 0);
    // Both payments are announced before the level-up.
    EXPECT_EQ(log.Names, (Names{"ReinforcementStoneChangedMessage", "GoldChangedMessage", "UnitLevelUpMessage"}));
    EXPECT_EQ(redDots.GetValue(UnitTabEnhanceLeaf(1)), 1) << "level 2 is free";

    // The row of level 2 costs 0 and 0, so no currency message may appear before the level-up.
    log.Names.clear();
    ASSERT_TRUE(units->TryEnhanceUnit(1));
    EXPECT_EQ(log.Names, (Names{"UnitLevelUpMessage"})) << "a free row spends nothing";

    // Unit 1 now stands at level 3, the last row, and unit 3 was never unlocked; each refusal has
    // its own toast.
    EXPECT_FALSE(units->TryEnhanceUnit(1));
    EXPECT_FALSE(units->TryEnhanceUnit(3));
    EXPECT_EQ(toasts.Shown, (Names{"max", "not owned"}));
}

TEST_F(UnitCollectionServiceTest, TheLastRowSetsTheMaximumAndAnEmptyTableAllowsNoEnhancement)
{
    UnitProgressData record;
    record.UnlockedUnitIds = {1};
    record.UnitLevels = {{1, 1}};
    Stored(record);
    {
        // The last row in table order counts, not the highest Id, so 40 followed by 30 gives a
        // maximum of 30. Level 1 is below that but has no row to pay, so the refusal stays silent.
        auto units = Start({{.Id = 40}, {.Id = 30}});
        EXPECT_EQ(units->GetMaxUnitLevel(), 30);
        EXPECT_FALSE(units->CanEnhanceUnit(1)) << "level 1 has no row";
        EXPECT_FALSE(units->TryEnhanceUnit(1));
        EXPECT_TRUE(toasts.Shown.empty());
    }
    // A separate provider is used because the fixture's own already holds unit and level rows.
    Tavrik::DataExtensions::ConfigsProvider fresh;
    fresh.AddConfigs<UnitConfig>([](const UnitConfig& row) { return row.Id; }, std::vector<UnitConfig>{});
    fresh.AddConfigs<UnitLevelConfig>([](const UnitLevelConfig& row) { return row.Id; },
                                      std::vector<UnitLevelConfig>{});
    // Red dots and guide may be null. With no level rows the maximum is 1, so the stored unit at
    // level 1 counts as finished and gets the max toast.
    UnitCollectionService units(fresh, walletCommands, log, store, toasts, localization, wallet, nullptr, nullptr,
                                nullptr, nullptr);
    EXPECT_EQ(units.GetMaxUnitLevel(), 1);
    EXPECT_FALSE(units.TryEnhanceUnit(1));
    EXPECT_EQ(toasts.Shown, (Names{"max"}));
}

TEST_F(UnitCollectionServiceTest, TheDecoratorForwardsAndNeedsAnInnerService)
{
    // Overrides a single method, so every other call in this test has to travel through the
    // decorator to the inner service.
    class Fixed final : public UnitCollectionServiceDecorator
    {
    public:
        using UnitCollectionServiceDecorator::UnitCollectionServiceDecorator;
        std::int32_t GetUnitLevel(std::int32_t) const override { return 1; }
    };
    EXPECT_THROW(Fixed(nullptr), Engine::ArgumentNullError);

    std::shared_ptr<IUnitCollectionService> inner = Start();
    Fixed fixed(inner);
    fixed.ForceUnlockUnit(2);
    EXPECT_TRUE(inner->IsUnitUnlocked(2));
    // Unit 3 is not unlocked, so the 1 comes from the override and not from the inner service.
    EXPECT_EQ(fixed.GetUnitLevel(3), 1);
    EXPECT_EQ(fixed.GetAllUnitConfigs().size(), 3u);
}

} // namespace
} // namespace Quellmark
