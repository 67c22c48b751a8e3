/*
 * Checks the plain records behind the UI service: instance ids, and the table of config and set
 * rows, read from JSON into typed values and written back from them. The tables name classes by
 * text, so the shared fixture registers the test presenters before each test body.
 */
#include "UiFrameworkTestSupport.h"

#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "framework/ui/UiConfigs.h"
#include "framework/ui/UiRecords.h"

#include <gtest/gtest.h>

namespace {

using Tavrik::Services::TypeKey;
using Tavrik::UiService::UiConfig;
using Tavrik::UiService::UiConfigs;
using Tavrik::UiService::UiInstanceId;

class UiRecordsTest : public testing::Test
{
protected:
    UiRecordsTest() { Testing::RegisterTestPresenters(); }
    // Initialised before the constructor body, so the key is made from the class alone, ahead of
    // this fixture's registration call.
    TypeKey Plain = TypeKey::Of<Testing::PlainPresenter>();
};

TEST_F(UiRecordsTest, DefaultIdsAreOneIdAndPrintAsTheShortName)
{
    // An empty address, given as a literal, as a string or through Default, has to make one id:
    // equal values with equal hashes, or a hashed lookup would miss.
    const UiInstanceId empty(Plain, "");
    for (const auto& id : {UiInstanceId(Plain, std::string()), UiInstanceId::Default(Plain)})
    {
        EXPECT_EQ(id, empty);
        EXPECT_EQ(id.Hash(), empty.Hash());
        EXPECT_TRUE(id.IsDefault());
        EXPECT_EQ(id.ToString(), "PlainPresenter");
    }
    EXPECT_EQ(UiInstanceId::Named(Plain, "ui/Shop").ToString(), "PlainPresenter:ui/Shop");
    // Addresses are compared with their case, and the class is part of the id, so "a" of one class
    // is not "a" of another.
    EXPECT_NE(UiInstanceId(Plain, "ui/Shop"), UiInstanceId(Plain, "ui/shop"));
    EXPECT_NE(UiInstanceId(Plain, "a"), UiInstanceId(TypeKey::Of<Testing::OtherPresenter>(), "a"));
    EXPECT_THROW(UiInstanceId(TypeKey(), "a"), Engine::ArgumentNullError);
}

TEST_F(UiRecordsTest, ConfigsReadTheirTableAndLeaveOutClassesThatAreGone)
{
    const auto table = Engine::JsonValue::Parse(R"({
      "_configs": [{"Address": "ui/Plain", "Layer": 3, "UiType": "Testing.PlainPresenter"},
                  {"Address": "ui/Gone", "Layer": 1, "UiType": "Testing.GonePresenter"}],
      "_sets": [{"SetId": 4, "UiEntries": [{"UiTypeName": "Testing.OtherPresenter", "InstanceAddress": "b"},
                                          {"UiTypeName": "Testing.GonePresenter", "InstanceAddress": ""},
                                          {"UiTypeName": "Testing.PlainPresenter", "InstanceAddress": ""}]}]})");
    const auto asset = UiConfigs::FromJson(table);

    const auto configs = asset.Configs();
    // Both config rows come back, the one of the unknown class with an empty key. The sets below
    // leave such an entry out instead, so three entries give two, still in their order.
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].Address, "ui/Plain");
    EXPECT_EQ(configs[0].Layer, 3);
    EXPECT_EQ(configs[0].UiType, Plain);
    EXPECT_TRUE(configs[1].UiType.IsEmpty());

    // Started after Configs() has run, so the single warning counted below comes from Sets() and
    // its one entry of the unknown class.
    Testing::WarningLog warnings;
    const auto sets = asset.Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].SetId, 4);
    ASSERT_EQ(sets[0].UiInstanceIds.size(), 2u);
    EXPECT_EQ(sets[0].UiInstanceIds[0].ToString(), "OtherPresenter:b");
    EXPECT_EQ(sets[0].UiInstanceIds[1], UiInstanceId::Default(Plain));
    EXPECT_EQ(warnings.Count("Could not find type: Testing.GonePresenter"), 1);

    // Read by the assembly-qualified names they are written with too; the same class in another
    // assembly is none.
    const auto qualified = UiConfigs::FromJson(Engine::JsonValue::Parse(R"({
      "_configs": [{"Address": "ui/Plain", "Layer": 3, "UiType": "Testing.PlainPresenter, Testing"},
                   {"Address": "ui/Other", "Layer": 3, "UiType": "Testing.PlainPresenter, Elsewhere"}],
      "_sets": [{"SetId": 5, "UiEntries": [{"UiTypeName": "Testing.OtherPresenter, Testing", "InstanceAddress": ""}]}]})"));
    EXPECT_EQ(qualified.Configs()[0].UiType, Plain);
    EXPECT_TRUE(qualified.Configs()[1].UiType.IsEmpty());
    EXPECT_EQ(qualified.Sets()[0].UiInstanceIds.at(0), UiInstanceId::Default(TypeKey::Of<Testing::OtherPresenter>()));
    const auto set = UiConfigs::UiSetConfigSerializable::FromUiSetConfig(qualified.Sets()[0]);
    EXPECT_EQ(set.UiEntries.at(0).UiTypeName, "Testing.OtherPresenter, Testing");

    // A set row without its entries is an empty set.
    for (const auto* row : {R"({"SetId": 6})", R"({"SetId": 6, "UiEntries": null})"})
    {
        const auto empty =
            UiConfigs::FromJson(Engine::JsonValue::Parse(R"({"_configs": [], "_sets": [)" + std::string(row) + "]}"));
        ASSERT_EQ(empty.Sets().size(), 1u) << row;
        EXPECT_EQ(empty.Sets()[0].SetId, 6);
        EXPECT_TRUE(empty.Sets()[0].UiInstanceIds.empty()) << row;
    }

    // A bad row fails while the table is read, not later when Configs() is asked for it.
    EXPECT_THROW(UiConfigs::FromJson(Engine::JsonValue::Parse(R"({"_configs": [{"Address": 1}], "_sets": []})")),
                 Engine::FormatError);
}

TEST_F(UiRecordsTest, RowsDropTheSynchronousFlag)
{
    // The last value sets the flag, so the false at the end shows that the row did not carry it.
    UiConfig config{"ui/Plain", 2, Plain, true};
    const auto row = UiConfigs::UiConfigSerializable::FromUiConfig(config);
    EXPECT_EQ(row.UiType, "Testing.PlainPresenter, Testing") << "written by its assembly-qualified name";
    const auto back = row.ToUiConfig();
    EXPECT_EQ(back.Address, "ui/Plain");
    EXPECT_EQ(back.UiType, Plain);
    EXPECT_FALSE(back.LoadSynchronously);
}

TEST_F(UiRecordsTest, SetsSizeCutsGrowsAndTidies)
{
    UiConfigs asset;
    asset.AddConfigRow({"ui/Plain", 0, "Testing.PlainPresenter"});
    asset.AddSetRow({7, {{"Testing.PlainPresenter", ""}, {"Testing.OtherPresenter", "x"}}});
    asset.AddSetRow({8, {}});

    // Growing from two rows to three gives the new row its index, 2, as its id. The same call
    // tidies the old rows: set 7 loses its OtherPresenter entry, as only PlainPresenter has a
    // config row.
    asset.SetSetsSize(3);
    ASSERT_EQ(asset.SetRows().size(), 3u);
    EXPECT_EQ(asset.SetRows()[0].SetId, 7);
    ASSERT_EQ(asset.SetRows()[0].UiEntries.size(), 1u) << "a class without a config row is dropped";
    EXPECT_EQ(asset.SetRows()[2].SetId, 2);

    asset.SetSetsSize(1);
    ASSERT_EQ(asset.SetRows().size(), 1u);
    EXPECT_EQ(asset.SetRows()[0].SetId, 7);
}

} // namespace
