/*
 * Checks that game settings and ancient weapon progress load with usable defaults and reach
 * storage only through an explicit save. Both models work on records from a store over in-memory
 * preferences, and the store's list of saves shows what was written. Building a second store over
 * the same preferences stands for a restart.
 */
#include "game/data/models/AncientWeaponProgressModel.h"
#include "game/data/models/GameSettingsModel.h"

#include "engine/core/Error.h"
#include "game/data/records/AncientWeaponProgressData.h"
#include "game/data/records/SettingsRecords.h"
#include "game/data/support/RecordStore.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Names = std::vector<std::string>;

TEST(GameSettingsModel, StartsFromTheDefaultsAndSavesBothRecordsEveryTime)
{
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store(preferences);
    {
        GameSettingsModel settings(store);
        EXPECT_TRUE(settings.BgmEnabled().Value());
        EXPECT_EQ(settings.EffectQualityValue().Value(), EffectQuality::High);
        EXPECT_EQ(settings.Language().Value(), Language::En);
        EXPECT_FALSE(settings.LanguageInitialized().Value());

        settings.SfxEnabled().SetValue(false);
        // One save writes both records, even though just the sound setting changed.
        settings.Save();
        EXPECT_EQ(store.Saved, (Names{"GameSettingsData", "LanguagePreferenceData"}));
        // Not saved: lost at the next start.
        settings.MasterVolume().SetValue(0.25f);
    }
    Testing::RecordStore next(preferences);
    GameSettingsModel again(next);
    EXPECT_FALSE(again.SfxEnabled().Value());
    // The unsaved 0.25 is gone, and the default of 1 is back.
    EXPECT_FLOAT_EQ(again.MasterVolume().Value(), 1.0f);
}

TEST(AncientWeaponProgressModel, RepairsTheSlotListsToThreeWithTheFirstUnlocked)
{
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store(preferences);
    auto stored = std::make_shared<AncientWeaponProgressData>();
    // One entry too many: the model keeps the first three and drops the 7.
    stored->SlotAssignments = {4, 5, 6, 7};
    store.AddOrReplaceData(stored);

    // The constructor repairs the record in place, which is why the test sees it through its own
    // pointer. The repair by itself is not saved.
    AncientWeaponProgressModel model(store);
    EXPECT_EQ(stored->SlotUnlocked, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(stored->SlotAssignments, (std::vector<std::int32_t>{4, 5, 6}));
    EXPECT_TRUE(store.Saved.empty());
    // Slots are numbered from 0 to 2, so 3 is the first index refused.
    EXPECT_THROW(model.GetSlotAssignment(3), Engine::ArgumentError);

    // Nothing was saved above, so this store starts from an empty record. A slot without a weapon
    // reads as -1.
    Testing::RecordStore empty(preferences);
    AncientWeaponProgressModel fresh(empty);
    EXPECT_EQ(fresh.GetSlotAssignment(2), -1);
    EXPECT_TRUE(fresh.IsSlotUnlocked(0));
}

TEST(AncientWeaponProgressModel, ParameterLevelsAndRedDotsChangeOnlyWhatTheyName)
{
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store(preferences);
    AncientWeaponProgressModel model(store);
    model.SetParamLevel(7, 2, 3);
    // Parameter 4 is not one the model keeps: the level 9 is dropped and reads as 0. The write
    // still leaves an entry behind, so there are two after the writes for 7 and 8.
    model.SetParamLevel(8, 4, 9);
    EXPECT_EQ(model.GetParamLevel(7, 1), 0);
    EXPECT_EQ(model.GetParamLevel(7, 2), 3);
    EXPECT_EQ(model.GetParamLevel(7, 4), 0);
    EXPECT_EQ(model.GetParamLevel(8, 4), 0);
    EXPECT_EQ(store.GetData<AncientWeaponProgressData>()->ParamLevels.size(), 2u);

    EXPECT_TRUE(model.MarkRedDotSeen(11));
    // The result tells whether anything changed, so a repeated mark or clear returns false.
    EXPECT_FALSE(model.MarkRedDotSeen(11));
    EXPECT_TRUE(model.ClearRedDotSeen(11));
    EXPECT_FALSE(model.ClearRedDotSeen(11));
    model.AddOwned(3);
    // Adding an owned weapon again must not list it twice.
    model.AddOwned(3);
    EXPECT_EQ(model.OwnedWeaponIds(), (std::vector<std::int32_t>{3}));
    // None of the changes above saves by itself; the caller has to finish with Save().
    EXPECT_TRUE(store.Saved.empty());
    model.Save();
    EXPECT_EQ(store.Saved, (Names{"AncientWeaponProgressData"}));
}

} // namespace
} // namespace Quellmark
