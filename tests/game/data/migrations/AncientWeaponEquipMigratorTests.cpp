/*
 * Runs AncientWeaponEquipMigrator on a model loaded from stored JSON, with the feature enabled and
 * disabled. Memory preferences count their saves, which shows whether a run wrote anything.
 */
#include "game/data/migrations/AncientWeaponEquipMigrator.h"

#include "engine/device/Preferences.h"
#include "framework/services/DataService.h"
#include "game/data/models/AncientWeaponProgressModel.h"
#include "game/data/records/AncientWeaponProgressData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Quellmark;

class AncientWeaponEquipMigratorTest : public testing::Test
{
protected:
    // Called before the model is built, so that the model finds this record through _data.
    void Store(std::string_view json) { _preferences.SetString("AncientWeaponProgressData", std::string(json)); }

    Engine::MemoryPreferences _preferences;
    // Declared after _preferences because it is constructed from it.
    Tavrik::Services::DataService _data{_preferences};
};

TEST_F(AncientWeaponEquipMigratorTest, AnEnabledFeatureKeepsTheSlots)
{
    Store(R"({"SlotUnlocked":[true,true,false],"SlotAssignments":[4,7,-1]})");
    AncientWeaponProgressModel model(_data);
    // Without a second argument the feature counts as enabled.
    AncientWeaponEquipMigrator::MigrateIfNeeded(model);
    EXPECT_EQ(model.GetSlotAssignment(0), 4);
    EXPECT_EQ(model.GetSlotAssignment(1), 7);
    EXPECT_EQ(_preferences.SaveCount(), 0);
}

TEST_F(AncientWeaponEquipMigratorTest, ADisabledFeatureEmptiesEquippedSlotsWithOneSave)
{
    // Weapon 0 counts as equipped, as only -1 means empty, and the locked third slot is emptied
    // too.
    Store(R"({"SlotUnlocked":[true,true,false],"SlotAssignments":[0,-1,7]})");
    AncientWeaponProgressModel model(_data);
    AncientWeaponEquipMigrator::MigrateIfNeeded(model, false);
    for (std::int32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(model.GetSlotAssignment(slot), -1) << slot;
    EXPECT_EQ(_preferences.SaveCount(), 1);

    // Nothing is equipped any more, so a repeated run must not save again.
    AncientWeaponEquipMigrator::MigrateIfNeeded(model, false);
    EXPECT_EQ(_preferences.SaveCount(), 1);
}

} // namespace
