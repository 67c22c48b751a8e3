/*
 * Simulates launches of the game and checks what a new account is granted. Start opens the
 * records, runs PlayerProgressMigrator, builds the models and then calls ApplyIfNeeded, while
 * recording fakes, a message log and a counter catch the effects. Preferences and recorders
 * survive from one Start to the next but store, session and models are rebuilt, so a second call
 * meets the account as it was saved. The grants are tied to InitialStateApplied: once it is stored
 * they do not run again.
 */
#include "game/data/migrations/NewUserStateInitializer.h"

#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/InitialStateConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/StageConfigs.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/migrations/PlayerProgressMigrator.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "support/CollectionFakes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quellmark {
namespace {

// Notes the granted units in call order and can fail once on request, to break a set-up in the
// middle.
class RecordingUnits final : public Testing::NeutralUnitCollection
{
public:
    std::vector<std::int32_t> Unlocked;
    bool FailNext = false;
    void ForceUnlockUnit(std::int32_t unitConfigId) override
    {
        // The exchange clears the flag before the throw, so only one call fails and the next start
        // succeeds. The failed call adds nothing to Unlocked.
        if (std::exchange(FailNext, false))
            throw std::runtime_error("the unit service failed");
        Unlocked.push_back(unitConfigId);
    }
};

class RecordingSkills final : public Testing::NeutralSkillCollection
{
public:
    std::vector<std::int32_t> Unlocked;
    // Stored as the plain config id, so the tests can compare it with the ids in InitialSkillIds.
    void UnlockSkill(SkillId skillId) override { Unlocked.push_back(skillId.ToConfigId()); }
};

class NewAccountTest : public ::testing::Test
{
protected:
    NewAccountTest()
    {
        // The rows are deliberately out of order. The expected first stage is Id 2, whose
        // SortOrder 1 comes before the 2 of Id 3, although it stands last in the list and the
        // tutorial row stands first.
        StageConfig tutorial;
        tutorial.Id = 99;
        StageConfig second;
        second.Id = 3;
        second.SortOrder = 2;
        StageConfig first;
        first.Id = 2;
        first.SortOrder = 1;
        configs.AddConfigs<StageConfig>([](const StageConfig& row) { return row.Id; },
                                        std::vector<StageConfig>{tutorial, second, first});
        SkillConfig fire;
        fire.Id = 101;
        SkillConfig ice;
        ice.Id = 201;
        configs.AddConfigs<SkillConfig>([](const SkillConfig& row) { return row.Id; },
                                        std::vector<SkillConfig>{fire, ice});
        configs.AddConfigs<ProfileConfig>([](const ProfileConfig& row) { return row.Level; },
                                          std::vector<ProfileConfig>{{1, 100, 500}});
        InitialStateConfig initial;
        initial.InitialStamina = 25;
        // The 0 names no unit and must be skipped, which leaves 1001 and 1002.
        initial.InitialUnitIds = {1001, 0, 1002};
        // No SkillConfig row has Id 555, so only 101 and 201 may be granted.
        initial.InitialSkillIds = {101, 555, 201};
        initial.InitialResearchReset = 2;
        configs.AddSingletonConfig(initial);
        // The cap of 30 lies above the initial 25, so the grant is not cut short.
        stamina.MaxStamina = 30;
        stamina.RecoveryIntervalSeconds = 600;
    }

    // One start of the game over the saved records, as the composition runs it.
    void Start()
    {
        store = std::make_unique<Testing::RecordStore>(preferences);
        session = std::make_unique<GameSessionModel>(PlayerConfig{.MaxHp = 100});
        // The inventory has to know the skill rows before ApplyIfNeeded adds the initial skills to
        // it.
        session->SkillInventory().Initialize(configs.GetConfigsList<SkillConfig>());
        // Runs on the store before the models are built from it, so that they start from migrated
        // records.
        PlayerProgressMigrator::MigrateIfNeeded(*store, configs);
        profile = std::make_unique<UserProfileModel>(*store, configs);
        wallet = std::make_unique<WalletModel>(*store);
        staminaModel = std::make_unique<StaminaModel>(*store, stamina, clock);
        walletCommands = std::make_unique<Tavrik::Services::CommandService<WalletModel>>(*wallet, log);
        // The inventory receives the skill counts and the skill service the unlocks, so both are
        // passed. The callback counts how often a first open is reported.
        NewUserStateInitializer::ApplyIfNeeded(configs, *store, *staminaModel, units, session->SkillInventory(),
                                               &skills, walletCommands.get(), [this] { ++firstOpens; });
    }

    // Holds the saved records, and is the only link by which one Start passes account state to the
    // next.
    Engine::MemoryPreferences preferences;
    Tavrik::DataExtensions::ConfigsProvider configs;
    StaminaConfig stamina;
    // Time stands still, so no stamina recovers between two starts and exact amounts can be
    // compared.
    Testing::FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 10, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Testing::MessageLog log;
    RecordingUnits units;
    RecordingSkills skills;
    int firstOpens = 0;
    // Members are destroyed in reverse order, so the models declared below go before the store
    // they were built on.
    std::unique_ptr<Testing::RecordStore> store;
    std::unique_ptr<GameSessionModel> session;
    std::unique_ptr<UserProfileModel> profile;
    std::unique_ptr<WalletModel> wallet;
    std::unique_ptr<StaminaModel> staminaModel;
    std::unique_ptr<Tavrik::Services::CommandService<WalletModel>> walletCommands;
};

TEST_F(NewAccountTest, ANewAccountStartsAtLevelOneOnTheFirstStageWithItsUnitsAndASecondStartGrantsNothing)
{
    Start();
    EXPECT_EQ(profile->Level().Value(), 1);
    EXPECT_EQ(store->GetData<PlayerProgressData>()->SelectedStageId, 2);
    EXPECT_EQ(units.Unlocked, (std::vector<std::int32_t>{1001, 1002}));
    EXPECT_EQ(skills.Unlocked, (std::vector<std::int32_t>{101, 201}));
    EXPECT_EQ(session->SkillInventory().GetSlot(SkillId::FromConfigId(101)).Count, 1);
    EXPECT_EQ(session->SkillInventory().GetSlot(SkillId::FromConfigId(201)).Count, 1);
    EXPECT_EQ(staminaModel->Current().Value(), 25);
    EXPECT_EQ(wallet->ResearchReset().Value(), 2);
    // The log holds a single message, so of all the grants only the research reset is announced
    // here.
    EXPECT_EQ(log.Names, (std::vector<std::string>{"ResearchResetChangedMessage"}));
    EXPECT_EQ(firstOpens, 1);
    EXPECT_TRUE(store->GetData<NewUserStateData>()->InitialStateApplied);

    // 3 differs from the initial 25, so a second grant would show up as a changed amount.
    staminaModel->SetInitialStamina(3);
    Start();
    // The recorders live through both starts, so a repeated grant would raise these sizes to four.
    EXPECT_EQ(units.Unlocked.size(), 2u);
    EXPECT_EQ(skills.Unlocked.size(), 2u);
    // The session is new and its inventory starts empty, so zero means that no initial skill was
    // added again.
    EXPECT_EQ(session->SkillInventory().GetTotalCount(), 0);
    EXPECT_EQ(staminaModel->Current().Value(), 3);
    EXPECT_EQ(wallet->ResearchReset().Value(), 2);
    EXPECT_EQ(firstOpens, 1);
    EXPECT_EQ(store->GetData<PlayerProgressData>()->SelectedStageId, 2);
}

TEST_F(NewAccountTest, AFailedSetUpLeavesTheAccountUnmarkedSoTheNextStartGrantsAgain)
{
    units.FailNext = true;
    // The first unit grant throws and the exception leaves Start. The store was assigned before
    // that, so the record can still be read below.
    EXPECT_THROW(Start(), std::runtime_error);
    EXPECT_FALSE(store->GetData<NewUserStateData>()->InitialStateApplied);

    Start();
    // Each unit appears once: the failed start recorded none, and the second start granted the
    // full list from the beginning.
    EXPECT_EQ(units.Unlocked, (std::vector<std::int32_t>{1001, 1002}));
    EXPECT_TRUE(store->GetData<NewUserStateData>()->InitialStateApplied);
}

} // namespace
} // namespace Quellmark
