/*
 * Runs DataService over in-memory preferences, which keep each record as JSON text and count their
 * saves. Loading puts a record object in the service under its type, and saving writes the held
 * object back under the type's short name and calls the OnDataSaved hook, which a subclass turns
 * into a list. The tests check what is held, what is stored, and what happens when the two
 * disagree.
 */
#include "framework/services/DataService.h"

#include "engine/core/Error.h"
#include "engine/device/Preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Tavrik::Services;

struct WalletData
{
    static constexpr std::string_view TypeName = "WalletData";
    int Gold = 100;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Gold", Gold);
    }
};

// Inherits TypeName and Describe, so Season takes no part in what is stored.
struct SeasonWalletData : WalletData
{
    int Season = 3;
};

namespace Other {
// Shares its short name with the outer WalletData and differs in its full name, so the two are
// separate records that write to one key.
struct WalletData
{
    static constexpr TypeDeclaration<WalletData> Declared{"Tests.Other", "WalletData"};
    int Gems = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Gems", Gems);
    }
};
} // namespace Other

struct ProgressData
{
    static constexpr std::string_view TypeName = "ProgressData";
    int Stage = 1;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Stage", Stage);
    }
};

// Notes each save it is told of.
class NotingDataService final : public DataService
{
public:
    using DataService::DataService;
    std::vector<std::string> Saved;

protected:
    void OnDataSaved(std::string_view key, const std::shared_ptr<void>& data, TypeKey type) override
    {
        EXPECT_TRUE(data);
        Saved.push_back(std::string(key) + " as " + std::string(type.FullName()));
    }
};

class DataServiceTest : public testing::Test
{
protected:
    Engine::MemoryPreferences _preferences;
    NotingDataService _data{_preferences};
};

TEST_F(DataServiceTest, LoadingWithNothingStoredHoldsANewDefaultRecord)
{
    _preferences.SetString("ProgressData", "");
    auto loaded = _data.LoadData<WalletData>();
    EXPECT_EQ(loaded->Gold, 100);
    EXPECT_TRUE(_data.HasData<WalletData>());
    EXPECT_EQ(_data.GetData<WalletData>(), loaded);
    EXPECT_EQ(_data.LoadData<ProgressData>()->Stage, 1);
    EXPECT_EQ(_preferences.SaveCount(), 0);
}

TEST_F(DataServiceTest, LoadingAgainReadsTheStoreAndLeavesTheOldObjectBehind)
{
    _preferences.SetString("WalletData", R"({"Gold":7})");
    auto first = _data.LoadData<WalletData>();
    // This change is made in memory alone; the second load reads 7 from the store, and the save
    // that follows writes the second object.
    first->Gold = 50;
    auto second = _data.LoadData<WalletData>();
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Gold, 7);
    _data.SaveData<WalletData>();
    EXPECT_EQ(_preferences.GetString("WalletData"), R"({"Gold":7})");
}

TEST_F(DataServiceTest, SavesUnderTheTypeItWasAddedUnder)
{
    auto season = std::make_shared<SeasonWalletData>();
    season->Gold = 12;
    // The explicit type argument is the key the record is held under, whatever the object's own
    // class.
    _data.AddOrReplaceData<WalletData>(season);
    EXPECT_FALSE(_data.HasData<SeasonWalletData>());
    _data.SaveData<WalletData>();
    EXPECT_EQ(_preferences.GetString("WalletData"), R"({"Gold":12})");
    EXPECT_EQ(_data.LoadData<WalletData>()->Gold, 12);
    EXPECT_EQ(_preferences.SaveCount(), 1);
    EXPECT_EQ(_data.Saved, std::vector<std::string>{"WalletData as WalletData"});
}

TEST_F(DataServiceTest, TypesOfOneNameShareTheirKey)
{
    _data.LoadData<WalletData>();
    _data.AddOrReplaceData(std::make_shared<Other::WalletData>(Other::WalletData{.Gems = 4}));
    // Both records go to one key in turn: the gold text is overwritten by the gems text, and the
    // store is saved once for the batch.
    _data.SaveAllData();
    EXPECT_EQ(_preferences.GetString("WalletData"), R"({"Gems":4})");
    EXPECT_EQ(_data.Saved,
              (std::vector<std::string>{"WalletData as WalletData", "WalletData as Tests.Other.WalletData"}));
    EXPECT_EQ(_preferences.SaveCount(), 1);
}

TEST_F(DataServiceTest, RefusesToSaveOrGetARecordNotHeld)
{
    EXPECT_THROW(_data.SaveData<WalletData>(), Engine::KeyNotFoundError);
    EXPECT_THROW(_data.GetData<WalletData>(), Engine::KeyNotFoundError);
    EXPECT_FALSE(_preferences.HasKey("WalletData"));
    EXPECT_EQ(_preferences.SaveCount(), 0);

    // With no records held this still saves the store once, but the hook is not called.
    _data.SaveAllData();
    EXPECT_EQ(_preferences.SaveCount(), 1);
    EXPECT_TRUE(_data.Saved.empty());
}

TEST_F(DataServiceTest, AStoredTextThatDoesNotReadHoldsNothing)
{
    _preferences.SetString("WalletData", R"({"Gold":"lots"})");
    // The failed read leaves no record in the service, and the stored text stays as it was.
    EXPECT_THROW(_data.LoadData<WalletData>(), Engine::FormatError);
    EXPECT_FALSE(_data.HasData<WalletData>());
    EXPECT_EQ(_preferences.GetString("WalletData"), R"({"Gold":"lots"})");
}

} // namespace
