/*
 * Tests unlocking, viewing and levelling skills, and the damage and cooldown values their levels
 * give. A test first hands over level rows, cost rows, a stored record and gold, and then calls
 * Start, which registers the tables and builds the service over them. Actions on the service
 * change the record and the wallet, while fakes record saves, messages, toasts, guides, red dots
 * and batches for the checks. Start leaves messages, toasts and guides alone, so a test that
 * starts again has to clear them itself.
 */
#include "game/meta/skills/SkillCollectionService.h"
#include "game/platform/localization/LocalizationKeys.h"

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

// Ember pays by the cost rows of grade 1 and Frost by those of grade 2, although the fixture sets
// no grade in either config.
const SkillId Ember = SkillId::FromConfigId(101);
const SkillId Frost = SkillId::FromConfigId(202);
// One leaf for all skills: its value is the number of skills that can be levelled now, not just 0
// or 1.
const std::string EnhanceLeaf{Contracts::RedDotPaths::Lobby_SkillTab_Enhance};

// Counts batches instead of holding saves back. Open is 0 again once every scope has ended, and
// Opened keeps the total, so the two together prove that a batch was used and closed.
class CountingGate final : public IDataPersistGate
{
public:
    int Open = 0;
    int Opened = 0;
    BatchScope BeginBatch() override
    {
        ++Open;
        ++Opened;
        // The scope holds this gate and calls EndBatch when it ends, which balances the increment
        // above.
        return BatchScope(this);
    }
    void Flush() override {}

protected:
    void EndBatch() override { --Open; }
};

// Both values are percentages: 25 becomes a damage multiplier of 1.25, and 10 a cooldown reduction
// of 0.10.
SkillLevelConfig Level(std::int32_t id, float damagePercent, float cooldownPercent)
{
    return {.Id = id, .DamageMultPercent = damagePercent, .CooldownReductionPercent = cooldownPercent};
}

class SkillCollectionServiceTest : public ::testing::Test
{
protected:
    SkillCollectionServiceTest()
    {
        SkillConfig ember;
        ember.Id = 101;
        SkillConfig frost;
        frost.Id = 202;
        configs.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; },
                                        std::vector<SkillConfig>{ember, frost});
        for (auto id : {101, 202})
            redDots.RegisterNode(Contracts::RedDotPaths::SkillTabNewLeaf(id));
        redDots.RegisterNode(EnhanceLeaf);
        localization.Texts = {{LocalizationKeys::ToastSkillLocked, "locked"},
                              {LocalizationKeys::ToastUpgradeMaxLevel, "max"},
                              {LocalizationKeys::ToastSkillMaterialInsufficient, "materials"}};
    }

    // Only keeps the rows for Start. Like Costs, it has no effect after the first Start, since the
    // tables are registered once.
    void Levels(std::vector<SkillLevelConfig> rows) { levelRows = std::move(rows); }
    void Costs(std::vector<SkillUpgradeCostConfig> rows) { costRows = std::move(rows); }
    // Replaces the whole record, so call it before Start and not under a running service.
    void Stored(SkillProgressData record)
    {
        store.AddOrReplaceData(std::make_shared<SkillProgressData>(record));
        store.SaveData<SkillProgressData>();
    }

    std::unique_ptr<SkillCollectionService> Start()
    {
        // The refusal test calls Start once per case on the same fixture, and the guard keeps the
        // tables from being added again each time.
        if (!tablesRegistered)
        {
            configs.AddConfigs<SkillLevelConfig>([](const SkillLevelConfig& row) { return row.Id; }, levelRows);
            configs.AddConfigs<SkillUpgradeCostConfig>([](const SkillUpgradeCostConfig& row) { return row.Key(); },
                                                       costRows);
            tablesRegistered = true;
        }
        auto service = std::make_unique<SkillCollectionService>(configs, walletCommands, log, store, toasts,
                                                                localization, wallet, &redDots, &gate, &guide);
        store.Saved.clear();
        return service;
    }

    SkillProgressData& Record() { return *store.GetData<SkillProgressData>(); }

    // Declared so that each is built after what it needs: store on preferences, wallet on store,
    // commands on wallet and log.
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
    CountingGate gate;
    std::vector<SkillLevelConfig> levelRows;
    std::vector<SkillUpgradeCostConfig> costRows;
    bool tablesRegistered = false;
};

TEST_F(SkillCollectionServiceTest, UnlockingMakesTheSkillNewOnceAndViewingClearsIt)
{
    Levels({Level(1, 0, 0), Level(2, 10, 5)});
    SkillProgressData record;
    // Ember is listed as viewed while still locked. The unlock has to take out 101 and leave 202
    // alone, or the fresh skill would never show as new.
    record.ViewedSkillIds = {101, 202};
    Stored(record);
    auto skills = Start();

    skills->UnlockSkill(Ember);
    EXPECT_EQ(skills->GetSkillLevel(Ember), 1);
    EXPECT_TRUE(skills->IsNew(Ember)) << "an id seen before the unlock is forgotten";
    EXPECT_EQ(Record().ViewedSkillIds, (std::vector<std::int32_t>{202}));
    EXPECT_EQ(redDots.GetValue(Contracts::RedDotPaths::SkillTabNewLeaf(101)), 1);
    EXPECT_EQ(log.Names, (std::vector<std::string>{"SkillUnlockedMessage"}));
    EXPECT_EQ(store.Saved.size(), 1u);

    skills->UnlockSkill(Ember);
    EXPECT_EQ(log.Names.size(), 1u) << "a second unlock publishes nothing";
    EXPECT_EQ(store.Saved.size(), 1u) << "and saves nothing";

    skills->MarkViewed(Ember);
    skills->MarkViewed(Ember);
    EXPECT_FALSE(skills->IsNew(Ember));
    EXPECT_EQ(redDots.GetValue(Contracts::RedDotPaths::SkillTabNewLeaf(101)), 0);
    // The id comes back at the end of the list, and only once.
    EXPECT_EQ(Record().ViewedSkillIds, (std::vector<std::int32_t>{202, 101}));
    EXPECT_EQ(store.Saved.size(), 2u) << "viewing twice saves once";
}

TEST_F(SkillCollectionServiceTest, ALevelUpSpendsMaterialsAndGoldInOneBatch)
{
    Levels({Level(1, 0, 0), Level(2, 25, 10), Level(3, 50, 20)});
    Costs({{.Grade = 1, .Level = 1, .RequiredMaterials = 3, .GoldCost = 100},
           {.Grade = 2, .Level = 1, .RequiredMaterials = 1, .GoldCost = 0}});
    SkillProgressData record;
    record.SkillLevels = {{101, 1}, {202, 1}};
    // Ember has 5 of 3 materials and its 100 gold; Frost has exactly its one and pays no gold.
    // Both can rise, hence the count of 2.
    record.SkillMaterials = {{101, 5}, {202, 1}};
    Stored(record);
    wallet.Gold().SetValue(150);
    auto skills = Start();
    EXPECT_EQ(redDots.GetValue(EnhanceLeaf), 2);

    ASSERT_TRUE(skills->TryLevelUp(Ember));
    EXPECT_EQ(skills->GetSkillLevel(Ember), 2);
    // 5 - 3 = 2 materials and 150 - 100 = 50 gold are left.
    EXPECT_EQ(skills->GetMaterialCount(Ember), 2);
    EXPECT_EQ(wallet.Gold().Value(), 50);
    EXPECT_EQ(gate.Opened, 1);
    EXPECT_EQ(gate.Open, 0);
    // Gold is spent before the level is announced. Only one gold message appears, so setting the
    // balance directly above published none.
    EXPECT_EQ(log.Names, (std::vector<std::string>{"GoldChangedMessage", "SkillLevelUpMessage"}));
    EXPECT_FLOAT_EQ(skills->GetDamageMultiplier(Ember), 1.25f);
    EXPECT_FLOAT_EQ(skills->GetCooldownReduction(Ember), 0.10f);

    log.Names.clear();
    ASSERT_TRUE(skills->TryLevelUp(Frost));
    EXPECT_EQ(log.Names, (std::vector<std::string>{"SkillLevelUpMessage"})) << "a free level spends no gold";
    EXPECT_EQ(skills->GetTotalSkillLevel(), 4);
    // Level 3 has its row, but without a price for the step from 2 neither skill counts, whatever
    // materials or gold remain.
    EXPECT_EQ(redDots.GetValue(EnhanceLeaf), 0) << "no cost rows for level 2";
}

TEST_F(SkillCollectionServiceTest, RefusalsChangeNothingAndTellThePlayerOneWay)
{
    Levels({Level(1, 0, 0), Level(2, 25, 10), Level(3, 50, 20)});
    Costs({{.Grade = 1, .Level = 1, .RequiredMaterials = 3, .GoldCost = 100},
           {.Grade = 2, .Level = 2, .RequiredMaterials = 1, .GoldCost = 100}});
    struct Case
    {
        const char* Name;
        std::int32_t EmberLevel;
        std::int32_t Materials;
        std::int32_t Gold;
        std::vector<std::string> Toasts;
        std::vector<ShopSectionKind> Guides;
    };
    // The order shows which test wins: lock, last level, cost row, materials, then gold. A missing
    // cost row is refused silently, materials hide a gold shortage, and 99 of 100 gold brings the
    // guide instead of a toast.
    const std::vector<Case> cases{
        {"locked", 0, 9, 999, {"locked"}, {}},
        {"at the last level", 3, 9, 999, {"max"}, {}},
        {"no cost row", 2, 9, 999, {}, {}},
        {"materials and gold short", 1, 2, 0, {"materials"}, {}},
        {"gold short", 1, 3, 99, {}, {ShopSectionKind::Gold}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        SkillProgressData record;
        // Level 0 stands for a locked skill, which has no entry in the record at all.
        if (c.EmberLevel > 0)
            record.SkillLevels = {{101, c.EmberLevel}};
        record.SkillMaterials = {{101, c.Materials}};
        Stored(record);
        wallet.Gold().SetValue(c.Gold);
        // The recorders live as long as the fixture, so without clearing, one case would see the
        // output of the one before.
        toasts.Shown.clear();
        guide.Shown.clear();
        log.Names.clear();
        auto skills = Start();

        // Asking is silent: the single toast or guide expected below comes from TryLevelUp alone.
        EXPECT_FALSE(skills->CanLevelUp(Ember));
        EXPECT_FALSE(skills->TryLevelUp(Ember));
        EXPECT_EQ(toasts.Shown, c.Toasts);
        EXPECT_EQ(guide.Shown, c.Guides);
        EXPECT_EQ(skills->GetSkillLevel(Ember), c.EmberLevel);
        EXPECT_EQ(skills->GetMaterialCount(Ember), c.Materials);
        EXPECT_EQ(wallet.Gold().Value(), c.Gold);
        EXPECT_TRUE(store.Saved.empty());
        EXPECT_TRUE(log.Names.empty());
    }
}

TEST_F(SkillCollectionServiceTest, WithoutLevelRowsEverySkillIsAtItsLastLevel)
{
    auto skills = Start();
    skills->UnlockSkill(Ember);

    // With no rows the last level falls back to 1, so a freshly unlocked skill is already at its
    // top and keeps neutral values.
    EXPECT_EQ(skills->GetMaxLevel(), 1);
    EXPECT_FALSE(skills->CanLevelUp(Ember));
    EXPECT_FALSE(skills->TryLevelUp(Ember));
    EXPECT_EQ(toasts.Shown, (std::vector<std::string>{"max"}));
    EXPECT_FLOAT_EQ(skills->GetDamageMultiplier(Ember), 1.0f);
    EXPECT_FLOAT_EQ(skills->GetCooldownReduction(Ember), 0.0f);
}

TEST_F(SkillCollectionServiceTest, MaterialsOfALockedSkillCountOnceItIsUnlocked)
{
    Levels({Level(1, 0, 0), Level(2, 25, 10)});
    Costs({{.Grade = 1, .Level = 1, .RequiredMaterials = 2, .GoldCost = 10}});
    auto skills = Start();

    // Materials are kept for a locked skill, but its damage and cooldown stay neutral until it is
    // unlocked.
    skills->AddMaterial(Ember, 2);
    EXPECT_EQ(skills->GetMaterialCount(Ember), 2);
    EXPECT_FALSE(skills->IsUnlocked(Ember));
    EXPECT_FLOAT_EQ(skills->GetDamageMultiplier(Ember), 1.0f);
    EXPECT_FLOAT_EQ(skills->GetCooldownReduction(Ember), 0.0f);

    skills->UnlockSkill(Ember);
    EXPECT_FALSE(skills->CanLevelUp(Ember)) << "no gold yet";
    EXPECT_EQ(redDots.GetValue(EnhanceLeaf), 0);

    // Reaches exactly the 10 gold needed, with 2 of 2 materials in hand. Taking one away leaves 9
    // and darkens the leaf again.
    walletCommands.ExecuteCommand(AddGoldCommand{.Amount = 10});
    EXPECT_EQ(redDots.GetValue(EnhanceLeaf), 1) << "the enhance count follows the gold balance";
    walletCommands.ExecuteCommand(SpendGoldCommand{.Amount = 1});
    EXPECT_EQ(redDots.GetValue(EnhanceLeaf), 0);
}

TEST_F(SkillCollectionServiceTest, TheFallbackHoldsEverySkillAtLevelOneAndChangesNothing)
{
    // A shared constant collection, used without a store, wallet or tables; it offers neither a
    // level-up nor a cost.
    const auto& fallback = SkillCollectionService::AlwaysUnlocked();
    EXPECT_TRUE(fallback.IsUnlocked(Frost));
    EXPECT_EQ(fallback.GetSkillLevel(Frost), 1);
    // Every skill counts as level 1, so the total equals the number of skills, 18.
    EXPECT_EQ(fallback.GetTotalSkillLevel(), 18);
    EXPECT_FALSE(fallback.CanLevelUp(Frost));
    EXPECT_FLOAT_EQ(fallback.GetDamageMultiplier(Frost), 1.0f);
    EXPECT_FALSE(fallback.GetUpgradeCost(Frost));
}

} // namespace
} // namespace Quellmark
