/*
 * Checks the rules for validating, storing and reloading configuration data. The validation
 * attributes are given wrapped values and must return both a verdict and an exact message. The
 * asset, dictionary, enum selector and type reference are read from JSON, written back, or both,
 * with attention to input that is repeated, incomplete or unknown. Such input is skipped or
 * replaced by a default, and in some of the cases an error is logged, which the log guards count.
 */
#include "framework/data/ConfigsAsset.h"
#include "framework/data/EngineSerializedDictionary.h"
#include "framework/data/EnumSelector.h"
#include "framework/data/SerializableType.h"
#include "framework/data/ValidationAttributes.h"

#include "engine/core/JsonValue.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Game {

// Declared out of value order and with the top bit set on one member. Sorting by declaration would
// put Rare first, and sorting as signed numbers would put Legend first, so both differ from the
// unsigned order tested below.
enum class Rarity : std::uint32_t
{
    Rare = 2,
    Common = 0,
    Legend = 0x80000000u,
    Epic = 3,
};
ENGINE_ENUM_NAMES(Rarity, Rare, Common, Legend, Epic)

} // namespace Game

namespace {

using namespace Tavrik::DataExtensions;
using Engine::JsonValue;
using Game::Rarity;
using Tavrik::Services::TypeDeclaration;

TEST(ValidationAttributesTest, MinLengthCountsCharactersAndElements)
{
    struct Case
    {
        std::int32_t Minimum;
        ValidatedValue Value;
        bool Valid;
        std::string Message;
    };
    // A minimum of 0 accepts even a missing value, and an empty optional counts as missing. The
    // text "äb" takes three bytes in UTF-8 but counts as two characters, while a number has no
    // length and counts as 0.
    for (const auto& [minimum, value, valid, expected] : std::vector<Case>{
             {0, ValidatedValue::None(), true, ""},
             {2, ValidatedValue::None(), false, "Value is null but minimum length 2 is required"},
             {3, ValidatedValue::Of(std::string("ab")), false, "Length 2 is less than minimum length 3"},
             {2, ValidatedValue::Of(std::string("äb")), true, ""},
             {1, ValidatedValue::Of(5), false, "Length 0 is less than minimum length 1"},
             {2, ValidatedValue::Of(std::vector<int>{1, 2}), true, ""},
             {1, ValidatedValue::Of(std::optional<std::string>()), false,
              "Value is null but minimum length 1 is required"},
         })
    {
        // A new string for each case, so an accepted value has to leave it empty.
        std::string message;
        EXPECT_EQ(MinLengthAttribute(minimum).IsValid(value, &message), valid) << expected;
        EXPECT_EQ(message, expected);
    }
}

TEST(ValidationAttributesTest, RangeConvertsTextsAndKeepsItsBoundsInclusive)
{
    RangeAttribute range(0, 10);
    std::string message;
    EXPECT_TRUE(range.IsValid(ValidatedValue::Of(0), &message));
    EXPECT_TRUE(range.IsValid(ValidatedValue::Of(10.0), &message));
    // A missing value passes here; refusing it is the task of RequiredAttribute.
    EXPECT_TRUE(range.IsValid(ValidatedValue::None(), &message));
    // Text is converted to a number first, so "12" fails on the bounds, while "twelve" fails on
    // the conversion with a different message.
    EXPECT_FALSE(range.IsValid(ValidatedValue::Of("12"), &message));
    EXPECT_EQ(message, "Value 12 is out of range [0, 10]");
    EXPECT_FALSE(range.IsValid(ValidatedValue::Of("twelve"), &message));
    EXPECT_EQ(message, "Value is not a number");
    EXPECT_FALSE(RangeAttribute(0.5, 1.5).IsValid(ValidatedValue::Of(-0.25), &message));
    EXPECT_EQ(message, "Value -0.25 is out of range [0.5, 1.5]");
    // NaN is neither below the lower bound nor above the upper one, so it passes. The message
    // pointer can be null for an accepted value.
    EXPECT_TRUE(range.IsValid(ValidatedValue::Of(std::numeric_limits<double>::quiet_NaN()), nullptr));
}

TEST(ValidationAttributesTest, RequiredRefusesNothingAndEmptyTextsOnly)
{
    RequiredAttribute required;
    std::string message;
    EXPECT_FALSE(required.IsValid(ValidatedValue::None(), &message));
    EXPECT_EQ(message, "Value is required");
    EXPECT_FALSE(required.IsValid(ValidatedValue::Of(""), &message));
    EXPECT_EQ(message, "String value is required");
    // Text is not trimmed, so a single space counts as given, and so does the number 0.
    EXPECT_TRUE(required.IsValid(ValidatedValue::Of(" "), nullptr));
    EXPECT_TRUE(required.IsValid(ValidatedValue::Of(0), nullptr));
}

class NameConfigsAsset final : public ConfigsAsset<std::int32_t, std::string>
{
public:
    NameConfigsAsset()
        : ConfigsAsset("NameConfigsAsset")
    {}
};

TEST(ConfigsAssetTest, ReadingBuildsTheMapAndSkipsRepeatedKeys)
{
    NameConfigsAsset asset;
    // Before the first read there is no map at all, which is not the same as an empty one.
    EXPECT_EQ(asset.ConfigsDictionary(), nullptr);
    {
        // The first row with a key wins: "c" is dropped with one logged error, and the read
        // carries on with the rest.
        Testing::ExpectLogError duplicate("Duplicate key '1' found in NameConfigsAsset. Skipping.");
        ReadAsset(
            JsonValue::Parse(R"({"_configs":[{"Key":1,"Value":"a"},{"Key":2,"Value":"b"},{"Key":1,"Value":"c"}]})"),
            asset);
        EXPECT_EQ(duplicate.Count(), 1);
    }
    ASSERT_NE(asset.ConfigsDictionary(), nullptr);
    EXPECT_EQ(asset.ConfigsDictionary()->size(), 2u);
    EXPECT_EQ(asset.ConfigsDictionary()->at(1), "a");
    EXPECT_EQ(asset.ConfigsDictionary()->at(2), "b");

    // A later change of the rows shows only after the next read.
    asset.SetConfigs({{5, "e"}});
    EXPECT_EQ(asset.ConfigsDictionary()->size(), 2u);
    // Writing takes the rows and not the map, so key 5 is in the text while the map still holds
    // keys 1 and 2.
    EXPECT_EQ(WriteAsset(asset).ToText(), R"({"_configs":[{"Key":5,"Value":"e"}]})");
}

class StockDictionary final : public EngineSerializedDictionary<std::string, int>
{};

TEST(EngineSerializedDictionaryTest, EntriesTravelAsTwoListsAtTheSamePositions)
{
    StockDictionary stock;
    stock["gold"] = 3;
    stock["gems"] = 1;
    const JsonValue written = WriteAsset(stock);
    // The lists come out in the order of insertion; sorted keys would put gems first.
    EXPECT_EQ(written.ToText(), R"({"_keyData":["gold","gems"],"_valueData":[3,1]})");

    StockDictionary read;
    // The third key has no value at its position and is dropped, so "a" keeps its 1.
    ReadAsset(JsonValue::Parse(R"({"_keyData":["a","b","a"],"_valueData":[1,2]})"), read);
    EXPECT_EQ(read.size(), 2u);
    EXPECT_EQ(read.at("a"), 1);
    // Now each key has a value, and the repeated one overwrites: the last entry wins, whereas in a
    // ConfigsAsset the first does.
    ReadAsset(JsonValue::Parse(R"({"_keyData":["a","b","a"],"_valueData":[1,2,9]})"), read);
    EXPECT_EQ(read.at("a"), 9);
}

class RaritySelector final : public EnumSelector<Rarity>
{
public:
    RaritySelector() = default;
    explicit RaritySelector(Rarity rarity)
        : EnumSelector(rarity)
    {}
};

TEST(EnumSelectorTest, MembersAreKeptByNameInUnsignedValueOrder)
{
    EXPECT_EQ(RaritySelector::EnumNames(), (std::vector<std::string>{"Common", "Rare", "Epic", "Legend"}));
    RaritySelector selector;
    EXPECT_EQ(selector.GetSelectionString(), "Common");
    RaritySelector epic(Rarity::Epic);
    // The index is a position in the sorted names and not the enum value: Epic has value 3 but
    // stands third, at index 2.
    EXPECT_EQ(epic.GetSelectedIndex(), 2);
    EXPECT_EQ(static_cast<Rarity>(epic), Rarity::Epic);

    // Names are matched without regard to case.
    ReadAsset(JsonValue::Parse(R"({"_selection":"lEGEND"})"), selector);
    EXPECT_EQ(selector.GetSelection(), Rarity::Legend);
    EXPECT_TRUE(selector.HasValidSelection());
}

TEST(EnumSelectorTest, AnUnknownNameIsLoggedAndReadsAsTheFirstValue)
{
    RaritySelector selector;
    ReadAsset(JsonValue::Parse(R"({"_selection":"Mythic"})"), selector);
    // Set up after the read, so the three errors counted below come from the three queries: index,
    // validity and selection.
    Testing::ExpectLogError unknown("Could not load enum for string: Mythic");
    EXPECT_EQ(selector.GetSelectedIndex(), -1);
    EXPECT_FALSE(selector.HasValidSelection());
    EXPECT_EQ(selector.GetSelection(), Rarity::Common);
    EXPECT_EQ(unknown.Count(), 3);

    // 77 is no declared member; setting it does not throw, and the former name is not kept.
    selector.SetSelection(static_cast<Rarity>(77));
    EXPECT_EQ(selector.GetSelectionString(), "");
}

class Weapon
{
public:
    static constexpr TypeDeclaration<Weapon> Declared{"Game.Arms", "Weapon"};
    virtual ~Weapon() = default;
};

class Bow final : public Weapon
{
public:
    static constexpr TypeDeclaration<Bow> Declared{"Game.Arms", "Bow"};
};

// Has no tie to Weapon, which makes it the type that does not fit a SerializableType<Weapon>.
struct Shield
{
    static constexpr TypeDeclaration<Shield> Declared{"Game.Arms", "Shield"};
};

struct ArmsTypes
{
    const RegisteredType& WeaponType;
    const RegisteredType& BowType;
    const RegisteredType& ShieldType;
};

// The static local registers the types once, on the first call, so each test can ask for them.
// Braced initialisers run from left to right, so Weapon is registered before Bow names it as its
// base.
const ArmsTypes& Arms()
{
    static const ArmsTypes types{
        TypeRegistry::Shared().Register<Weapon>("Game"),
        TypeRegistry::Shared().Register<Bow>("Game").Base<Weapon>(),
        TypeRegistry::Shared().Register<Shield>("Game"),
    };
    return types;
}

TEST(SerializableTypeTest, ADerivedTypeIsStoredByNameAndFoundAgain)
{
    const auto& arms = Arms();
    SerializableType<Weapon> weapon(&arms.BowType);
    EXPECT_EQ(weapon.ClassName(), "Game.Arms.Bow");
    EXPECT_EQ(weapon.AssemblyName(), "Game");
    EXPECT_EQ(weapon.ToString(), "Bow (Game.Arms)");

    SerializableType<Weapon> read;
    // Only names travel through the JSON, so the type has to be registered before it can be found
    // again; the call to Arms() sees to that.
    ReadAsset(WriteAsset(weapon), read);
    EXPECT_TRUE(read.Equals(arms.BowType));
    EXPECT_EQ(read, weapon);
}

TEST(SerializableTypeTest, AMissingOrUnrelatedTypeReadsAsTheBase)
{
    const auto& arms = Arms();
    SerializableType<Weapon> gone;
    // Nothing is registered under this name, so the reference falls back to Weapon, and its stored
    // name changes with it.
    ReadAsset(JsonValue::Parse(R"({"_className":"Game.Arms.Catapult","_assemblyName":"Game"})"), gone);
    EXPECT_TRUE(gone.Equals(arms.WeaponType));
    EXPECT_EQ(gone.ClassName(), "Game.Arms.Weapon");

    // In memory the reference keeps Shield, but the name it gives for storage is already that of
    // the base. The difference shows only after a write and a read.
    SerializableType<Weapon> unrelated(&arms.ShieldType);
    EXPECT_TRUE(unrelated.Equals(arms.ShieldType));
    EXPECT_EQ(unrelated.ClassName(), "Game.Arms.Weapon");
    SerializableType<Weapon> reloaded;
    ReadAsset(WriteAsset(unrelated), reloaded);
    EXPECT_TRUE(reloaded.Equals(arms.WeaponType));
}

} // namespace
