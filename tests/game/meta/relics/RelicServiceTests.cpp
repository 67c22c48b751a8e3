/*
 * Tests how relics are owned, upgraded, valued and reset, with the service built over an in-memory
 * record store and a real wallet with its command service. A test writes a progress record and a
 * gold balance, calls Start, and then acts on the service. Results are read back from the record,
 * the wallet, the red dot leaves and the recorded toasts, guides, messages and saves. Start
 * empties the save and message lists last, so that later checks see only what the test itself
 * caused.
 */
#include "game/meta/relics/RelicService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/commands/WalletCommands.h"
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

using Contracts::RedDotPaths::RelicTabLeaf;
using Contracts::RedDotPaths::RelicTabNewLeaf;
using Names = std::vector<std::string>;

// A relic at level n is worth base + perLevel x (n - 1), so level 1 gives the bare base.
RelicConfig Relic(std::int32_t id, float base, float perLevel, std::int32_t cap = 0)
{
    RelicConfig row;
    row.Id = id;
    row.BaseValue = base;
    row.PerLevelValue = perLevel;
    row.EffectCap = cap;
    return row;
}

class RelicServiceTest : public ::testing::Test
{
protected:
    RelicServiceTest()
    {
        configs.AddConfigs<RelicConfig>([](const RelicConfig& row) { return row.Id; },
                                        std::vector<RelicConfig>{Relic(1, 10, 1), Relic(3, 4, 2), Relic(4, 20, 0),
                                                                 Relic(9, 5, 2), Relic(19, 1, 0.5f, 50)});
        std::vector<RelicUpgradeConfig> steps;
        // The row with id n pays for the step from level n to n + 1, so ten rows lead up to level
        // 11. Every step takes 2 copies and 100 gold, except the free one from level 2.
        for (std::int32_t level = 1; level <= 10; ++level)
            steps.push_back({.Id = level, .RequiredCopies = 2, .GoldCost = level == 2 ? 0 : 100});
        configs.AddConfigs<RelicUpgradeConfig>([](const RelicUpgradeConfig& row) { return row.Id; }, steps);
        // Two leaves per relic: the first is lit while an upgrade can be paid, the second while a
        // new relic has not been viewed.
        for (auto id : {1, 3, 4, 9, 19})
        {
            redDots.RegisterNode(RelicTabLeaf(id));
            redDots.RegisterNode(RelicTabNewLeaf(id));
        }
        localization.Texts = {{LocalizationKeys::ToastRelicNotOwned, "not owned"},
                              {LocalizationKeys::ToastRelicMaxLevel, "max"},
                              {LocalizationKeys::ToastRelicCopiesInsufficient, "copies"}};
    }

    // Maps a relic id to its level and copies, in that order. It replaces the whole record, so it
    // belongs before Start, when no service is working on the old one.
    void Owned(std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> levelsAndCopies)
    {
        PlayerProgressData record;
        for (auto [id, levelAndCopies] : levelsAndCopies)
        {
            record.RelicLevels[id] = levelAndCopies.first;
            record.RelicCopies[id] = levelAndCopies.second;
        }
        store.AddOrReplaceData(std::make_shared<PlayerProgressData>(std::move(record)));
        store.SaveData<PlayerProgressData>();
    }

    std::unique_ptr<RelicService> Start()
    {
        auto service = std::make_unique<RelicService>(configs, walletCommands, log, store, toasts, localization, wallet,
                                                      &redDots, nullptr, &guide);
        store.Saved.clear();
        log.Names.clear();
        return service;
    }

    // Gives the live record, not a copy, and fetches it on each call because Owned swaps the
    // object. There is no null check, so a record must already be in the store.
    PlayerProgressData& Record() { return *store.GetData<PlayerProgressData>(); }

    // The order of these members matters: the store is built on the preferences, the wallet on the
    // store and the commands on wallet and log. The service a test gets from Start refers to them
    // and is destroyed before them.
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

TEST_F(RelicServiceTest, EffectValuesGrowByLevelAndTheCapIsLeftToTheReader)
{
    Owned({{3, {4, 0}}, {9, {1, 0}}, {19, {11, 0}}, {77, {3, 0}}});
    auto relics = Start();

    EXPECT_EQ(relics->GetEffectValue(3), 10.0f) << "4 + 2 x 3";
    EXPECT_EQ(relics->GetEffectValue(9), 5.0f);
    EXPECT_EQ(relics->GetEffectValue(1), 0.0f) << "never owned";
    EXPECT_EQ(relics->GetEffectValue(77), 0.0f) << "no row";
    // Level 11 gives 1 + 0.5 x 10 = 6; the cap of 50 is read through its own getter.
    EXPECT_EQ(relics->GetEffectValue(19), 6.0f);
    EXPECT_EQ(relics->GetEffectCap(19), 50);
    EXPECT_EQ(relics->GetEffectCap(77), 0);
    // 4 + 1 + 11 + 3 = 19: the stored levels of relic 77 count although it has no row.
    EXPECT_EQ(relics->GetTotalRelicLevel(), 19);
}

TEST_F(RelicServiceTest, TheDamageMultiplierAddsTheAllAndTheElementRelics)
{
    auto none = Start();
    EXPECT_EQ(none->GetDamageMultiplier(ElementType::Ice), 1.0f);
    // Gone before Owned swaps the record, so that two services never share the store and wallet.
    none.reset();

    Owned({{1, {1, 0}}, {4, {1, 0}}});
    auto relics = Start();
    // Shares are added, not multiplied: 1 + 0.10 from relic 1 + 0.20 from relic 4 is 1.3, where a
    // product would give 1.32. The other elements get only the 0.10 of relic 1.
    EXPECT_FLOAT_EQ(relics->GetDamageMultiplier(ElementType::Ice), 1.3f);
    EXPECT_FLOAT_EQ(relics->GetDamageMultiplier(ElementType::Fire), 1.1f);
    EXPECT_FLOAT_EQ(relics->GetDamageMultiplier(ElementType::Physical), 1.1f);
    EXPECT_FLOAT_EQ(relics->GetDamageMultiplier(ElementType::Void), 1.1f);
}

TEST_F(RelicServiceTest, TheFirstCopyOwnsTheRelicAndMarksItNewOnce)
{
    auto relics = Start();
    // One of the three copies is used up to own the relic at level 1, which leaves 2. The next
    // copy goes to the stock whole and adds no second new mark.
    relics->AddCopies(3, 3);
    EXPECT_EQ(relics->GetRelicLevel(3), 1);
    EXPECT_EQ(relics->GetRelicCopies(3), 2);
    relics->AddCopies(3, 1);
    EXPECT_EQ(relics->GetRelicCopies(3), 3);
    EXPECT_EQ(Record().NewlyAcquiredRelicIds, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(redDots.GetValue(RelicTabNewLeaf(3)), 1);
    EXPECT_TRUE(log.Names.empty()) << "no message for copies";

    // A count of zero and an id without a row are both ignored.
    relics->AddCopies(3, 0);
    relics->AddCopies(77, 5);
    EXPECT_EQ(relics->GetRelicCopies(3), 3);
    EXPECT_EQ(relics->GetRelicLevel(77), 0);

    relics->MarkRelicAsViewed(3);
    EXPECT_TRUE(Record().NewlyAcquiredRelicIds.empty());
    EXPECT_EQ(redDots.GetValue(RelicTabNewLeaf(3)), 0);
}

TEST_F(RelicServiceTest, AnUpgradeSpendsCopiesAndGoldAndRaisesTheLevel)
{
    wallet.Gold().SetValue(150);
    Owned({{3, {1, 5}}});
    auto relics = Start();
    EXPECT_EQ(redDots.GetValue(RelicTabLeaf(3)), 1);

    ASSERT_TRUE(relics->TryUpgrade(3));
    EXPECT_EQ(relics->GetRelicLevel(3), 2);
    EXPECT_EQ(relics->GetRelicCopies(3), 3);
    EXPECT_EQ(wallet.Gold().Value(), 50);
    // The gold is spent before the upgrade is announced, so a listener to the second message
    // already finds the new balance.
    EXPECT_EQ(log.Names, (Names{"GoldChangedMessage", "RelicUpgradedMessage"}));

    log.Names.clear();
    ASSERT_TRUE(relics->TryUpgrade(3)) << "the step from level 2 is free";
    EXPECT_EQ(wallet.Gold().Value(), 50);
    EXPECT_EQ(log.Names, (Names{"RelicUpgradedMessage"}));
    EXPECT_TRUE(guide.Shown.empty());
    EXPECT_EQ(redDots.GetValue(RelicTabLeaf(3)), 0) << "one copy left";
}

TEST_F(RelicServiceTest, ARefusedUpgradeChangesNothing)
{
    wallet.Gold().SetValue(50);
    // One relic for each refusal: 9 is missing, 4 stands at level 11, 3 has one copy of two, and 1
    // has the copies but only 50 of 100 gold.
    Owned({{1, {1, 5}}, {3, {1, 1}}, {4, {11, 9}}});
    auto relics = Start();

    EXPECT_FALSE(relics->TryUpgrade(9)) << "not owned";
    EXPECT_FALSE(relics->TryUpgrade(4)) << "at the top";
    EXPECT_FALSE(relics->TryUpgrade(3)) << "copies are tested before gold";
    EXPECT_TRUE(guide.Shown.empty());
    // Short gold shows no toast; it opens the guide at the gold section instead.
    EXPECT_FALSE(relics->TryUpgrade(1)) << "gold short";
    EXPECT_EQ(toasts.Shown, (Names{"not owned", "max", "copies"}));
    EXPECT_EQ(guide.Shown, (std::vector<ShopSectionKind>{ShopSectionKind::Gold}));

    EXPECT_EQ(wallet.Gold().Value(), 50);
    EXPECT_TRUE(store.Saved.empty());
    EXPECT_TRUE(log.Names.empty());
    EXPECT_EQ(relics->GetRelicCopies(1), 5);
    EXPECT_EQ(relics->GetRelicLevel(1), 1);
}

TEST_F(RelicServiceTest, LevelTenRisesToElevenWhenTheTableHasItsRow)
{
    wallet.Gold().SetValue(1000);
    Owned({{3, {10, 2}}});
    auto relics = Start();
    EXPECT_TRUE(relics->CanUpgrade(3));
    ASSERT_TRUE(relics->TryUpgrade(3));
    EXPECT_EQ(relics->GetRelicLevel(3), RelicService::MaxLevel);
    EXPECT_FALSE(relics->CanUpgrade(3));
}

TEST_F(RelicServiceTest, GoldChangesRefreshTheUpgradeDots)
{
    Owned({{3, {1, 5}}});
    auto relics = Start();
    EXPECT_EQ(redDots.GetValue(RelicTabLeaf(3)), 0);
    // Exactly the price is enough. The balance is set directly here, without a command, and the
    // leaf still follows.
    wallet.Gold().SetValue(100);
    EXPECT_EQ(redDots.GetValue(RelicTabLeaf(3)), 1);
}

TEST_F(RelicServiceTest, AResetForgetsEveryRelic)
{
    wallet.Gold().SetValue(1000);
    Owned({{3, {2, 5}}});
    auto relics = Start();
    // Gives relic 1 a new mark, so the reset has both kinds of leaf to darken.
    relics->AddCopies(1, 1);
    relics->ResetAll();
    EXPECT_EQ(relics->GetTotalRelicLevel(), 0);
    EXPECT_EQ(relics->GetRelicCopies(3), 0);
    EXPECT_TRUE(Record().NewlyAcquiredRelicIds.empty());
    EXPECT_EQ(redDots.GetValue(RelicTabNewLeaf(1)), 0);
    EXPECT_EQ(redDots.GetValue(RelicTabLeaf(3)), 0);
}

} // namespace
} // namespace Quellmark
