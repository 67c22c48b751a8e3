/*
 * Tests writing records as JSON text and reading them back. A record lists its fields in a
 * Describe template, which hands each name and field to a visitor, and that one list serves both
 * directions. Everything carries the broad range of field kinds, Wallet the missing and renamed
 * members, Acronyms the naming of capital runs, and Containers the nested shapes. Exact text is
 * compared in several tests, so the order of the Describe calls and the default values are part of
 * what is expected.
 */
#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/Record.h"
#include "engine/core/Vector3.h"

#include <gtest/gtest.h>
#include <tsl/ordered_map.h>

#include <limits>

using namespace Engine;

namespace RecordTesting {

enum class Element
{
    None = 0,
    Fire = 1,
    Ice = 2,
};
// This list gives Element its names in JSON. Plain has none, so it is written as a number even
// where FieldForm::Name is asked for.
ENGINE_ENUM_NAMES(Element, None, Fire, Ice)

enum class Plain
{
    A = 0,
    B = 5,
};

struct Slot
{
    int TraitId = 0;
    bool IsLocked = false;

    // The visitor receives the field itself, not a copy, so a reader can assign through it. The
    // name is passed separately and need not equal the member's.
    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("TraitId", TraitId);
        v("IsLocked", IsLocked);
    }
    // The round trip tests need this to compare slots by content, also behind pointers.
    friend bool operator==(const Slot&, const Slot&) = default;
};

struct Everything
{
    // RecordTypeName returns this text, which may differ from the struct's own name, as in Wallet.
    static constexpr std::string_view TypeName = "Everything";

    std::int8_t Small = -8;
    std::uint16_t Port = 8080;
    std::int32_t Level = 1;
    std::int64_t Big = std::numeric_limits<std::int64_t>::min();
    // 2^64 - 1 has no exact double, so writing or reading it by way of a double would change its
    // digits.
    std::uint64_t Huge = std::numeric_limits<std::uint64_t>::max();
    // Must be written as 0.1. Widened to double first, it would show the extra digits of the
    // float's real value.
    float Volume = 0.1f;
    double Ratio = 0.3;
    bool Enabled = true;
    std::string Nickname = "Quell";
    Element Kind = Element::Ice;
    Element KindByName = Element::Fire;
    Plain Other = Plain::B;
    std::vector<int> Ids{3, 1, 2};
    // The value 9 has no name in Element, so it is written as the number 9 beside "Fire".
    std::vector<Element> Kinds{Element::Fire, static_cast<Element>(9)};
    // The map keeps insertion order, so key 5 is written before -2, and "zeta" before "alpha"
    // below. A sorted or hashed map would break the text comparison.
    tsl::ordered_map<int, std::vector<int>> Claimed{{5, {30, 10}}, {-2, {}}};
    tsl::ordered_map<std::string, double> Scores{{"zeta", 1.5}, {"alpha", 2.0}};
    tsl::ordered_map<Element, int> ByElement{{Element::Ice, 2}};
    // As a field, an empty optional or a null pointer is left out of the text: neither Note nor
    // Spare appears in the expected output, while Count, which holds 0, does.
    std::optional<std::string> Note;
    std::optional<int> Count = 0;
    std::shared_ptr<Slot> Main = std::make_shared<Slot>(Slot{7, true});
    std::shared_ptr<Slot> Spare;
    std::vector<Slot> Slots{{1, false}, {2, true}};
    Slot Nested{4, false};
    DateTime Instant = DateTime::FromParts(2025, 3, 1, 9, 15, 0, 0, DateTimeKind::Utc);
    DateTime Expiry = DateTime::FromParts(2026, 12, 28, 16, 30, 19, 0, DateTimeKind::Utc);
    DateTime Day = DateTime::FromDate(2025, 3, 1);
    // Written as two hex digits a channel with alpha last: 255, 128, 0 and full alpha give
    // #FF8000FF.
    Color Tint = Color::FromBytes(255, 128, 0);
    Vector2 Offset{1.5f, -2.0f};
    Vector3 Position{1.0f, 2.0f, 3.0f};

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Small", Small);
        v("Port", Port);
        v("Level", Level);
        v("Big", Big);
        v("Huge", Huge);
        v("Volume", Volume);
        v("Ratio", Ratio);
        v("Enabled", Enabled);
        v("Nickname", Nickname);
        v("Kind", Kind);
        v("KindByName", KindByName, FieldForm::Name);
        v("Other", Other, FieldForm::Name);
        v("Ids", Ids);
        v("Kinds", Kinds, FieldForm::Name);
        v("Claimed", Claimed);
        v("Scores", Scores);
        v("ByElement", ByElement, FieldForm::Name);
        v("Note", Note);
        v("Count", Count);
        v("Main", Main);
        v("Spare", Spare);
        v("Slots", Slots);
        v("Nested", Nested);
        v("Instant", Instant);
        // The binary form packs ticks and kind into one integer. The default Expiry is
        // 639340722190000000 ticks, and the UTC kind adds 2^62, which gives the
        // 5251026740617387904 expected below.
        v("ExpiryUtcBinary", Expiry, FieldForm::Binary);
        v("Day", Day, FieldForm::Date);
        v("Tint", Tint);
        v("Offset", Offset);
        v("Position", Position);
    }
};

struct Wallet
{
    static constexpr std::string_view TypeName = "WalletData";

    std::int64_t Gold = 0;
    std::vector<int> OwnedIds;
    std::optional<std::string> Note;
    int Level = 1;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Gold", Gold);
        v("OwnedIds", OwnedIds);
        v("Note", Note);
        v("Level", Level);
    }
};

} // namespace RecordTesting

using namespace RecordTesting;

TEST(Record, WritesEveryFieldKindInDeclarationOrder)
{
    Everything record;
    std::string expected =
        R"({"Small":-8,"Port":8080,"Level":1,"Big":-9223372036854775808,"Huge":18446744073709551615,)"
        R"("Volume":0.1,"Ratio":0.3,"Enabled":true,"Nickname":"Quell","Kind":2,"KindByName":"Fire","Other":5,)"
        R"("Ids":[3,1,2],"Kinds":["Fire",9],"Claimed":{"5":[30,10],"-2":[]},"Scores":{"zeta":1.5,"alpha":2.0},)"
        R"("ByElement":{"Ice":2},"Count":0,"Main":{"TraitId":7,"IsLocked":true},)"
        R"("Slots":[{"TraitId":1,"IsLocked":false},{"TraitId":2,"IsLocked":true}],"Nested":{"TraitId":4,"IsLocked":false},)"
        R"("Instant":"2025-03-01T09:15:00.0000000Z","ExpiryUtcBinary":5251026740617387904,"Day":"2025-03-01",)"
        R"("Tint":"#FF8000FF","Offset":{"x":1.5,"y":-2.0},"Position":{"x":1.0,"y":2.0,"z":3.0}})";
    EXPECT_EQ(ToJsonText(record), expected);
    EXPECT_EQ(RecordTypeName<Everything>(), "Everything");
}

TEST(Record, RoundTripsEveryFieldKind)
{
    Everything original;
    original.Small = 127;
    // An empty string is a value, so it must be written and come back as present, unlike an unset
    // optional.
    original.Note = "";
    original.Count.reset();
    original.Spare = std::make_shared<Slot>(Slot{9, true});
    original.Kinds.push_back(Element::None);
    // A new key goes to the end, after 5 and -2.
    original.Claimed[8] = {1, 2, 3};
    // One third has no short decimal form, so enough digits must be written to get the very same
    // float back.
    original.Volume = 1.0f / 3.0f;
    // With ticks of 100 ns this is 12.3456789 seconds, so a form that kept only whole seconds or
    // milliseconds would lose digits.
    original.Expiry = DateTime(123456789, DateTimeKind::Utc);

    std::string text = ToJsonText(original);
    Everything copy;
    copy.Count = 77;
    FromJson(JsonValue::Parse(text), copy);

    EXPECT_EQ(copy.Small, 127);
    EXPECT_EQ(copy.Huge, original.Huge);
    EXPECT_EQ(copy.Big, original.Big);
    EXPECT_EQ(copy.Volume, original.Volume);
    EXPECT_EQ(copy.Kinds, original.Kinds);
    EXPECT_EQ(copy.Claimed, original.Claimed);
    EXPECT_EQ(copy.ByElement, original.ByElement);
    ASSERT_TRUE(copy.Note.has_value());
    EXPECT_EQ(*copy.Note, "");
    // Absent in the text: the field keeps what it held.
    EXPECT_EQ(copy.Count, 77);
    ASSERT_TRUE(copy.Spare);
    EXPECT_EQ(*copy.Spare, (Slot{9, true}));
    EXPECT_EQ(copy.Slots, original.Slots);
    EXPECT_EQ(copy.Expiry.Ticks(), 123456789);
    EXPECT_EQ(copy.Expiry.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(copy.Instant, original.Instant);
    EXPECT_EQ(copy.Day, original.Day);
    EXPECT_EQ(copy.Tint, original.Tint);
    EXPECT_EQ(copy.Position, original.Position);
    // The original has no Count, so the 77 must go before the texts can match. The comparison then
    // covers the fields not checked one by one above.
    copy.Count.reset();
    EXPECT_EQ(ToJsonText(copy), text);
}

TEST(Record, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored)
{
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so Gold must be
    // read as an integer.
    Wallet wallet = ParseRecord<Wallet>(R"({"Gold":9007199254740993,"Extra":{"deep":[1,2]},"Note":null})");
    EXPECT_EQ(wallet.Gold, 9007199254740993);
    EXPECT_TRUE(wallet.OwnedIds.empty());
    EXPECT_FALSE(wallet.Note.has_value());
    EXPECT_EQ(wallet.Level, 1);

    Wallet empty = ParseRecord<Wallet>("{}");
    EXPECT_EQ(empty.Level, 1);
    // An empty list is written as [], unlike the unset Note, which is left out.
    EXPECT_EQ(ToJsonText(empty), R"({"Gold":0,"OwnedIds":[],"Level":1})");
}

TEST(Record, CamelCaseNamingWritesAndReadsTheServerForm)
{
    Wallet wallet;
    wallet.Gold = 5;
    wallet.Note = "hi";
    std::string text = ToJsonText(wallet, JsonNaming::CamelCase);
    EXPECT_EQ(text, R"({"gold":5,"ownedIds":[],"note":"hi","level":1})");
    Wallet back = ParseRecord<Wallet>(text, JsonNaming::CamelCase);
    EXPECT_EQ(back.Gold, 5);
    EXPECT_EQ(back.Note, "hi");
    // The declared names do not match the server form.
    EXPECT_EQ(ParseRecord<Wallet>(text).Gold, 0);
}

struct Acronyms
{
    std::int32_t UIScale = 0;
    std::int32_t ID = 0;
    std::int32_t IsNewUser = 0;
    tsl::ordered_map<std::string, std::int32_t> ByName;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("UIScale", UIScale);
        v("ID", ID);
        v("IsNewUser", IsNewUser);
        v("ByName", ByName);
    }
};

TEST(Record, AnyCaseReadNamingLowersLeadingCapitalsAndReadsAnyCase)
{
    Acronyms record;
    record.UIScale = 1;
    record.ID = 2;
    record.IsNewUser = 3;
    record.ByName["Fire"] = 4;
    const std::string text = ToJsonText(record, JsonNaming::CamelCaseAnyCaseRead);
    // A run of capitals is lowered up to the one that starts the next word: UIScale gives uiScale,
    // as its S belongs to "Scale", and ID is lowered whole. The map key "Fire" is data, not a
    // field name, and keeps its case.
    EXPECT_EQ(text, R"({"uiScale":1,"id":2,"isNewUser":3,"byName":{"Fire":4}})");
    Acronyms back = ParseRecord<Acronyms>(R"({"UISCALE":1,"Id":2,"isnewuser":3,"byname":{"Fire":4}})",
                                          JsonNaming::CamelCaseAnyCaseRead);
    EXPECT_EQ(back.UIScale, 1);
    EXPECT_EQ(back.ID, 2);
    EXPECT_EQ(back.IsNewUser, 3);
    EXPECT_EQ(back.ByName.at("Fire"), 4);
}

TEST(Record, WrongKindsAreFormatErrorsNamingThePath)
{
    struct Case
    {
        const char* Text;
        const char* Path;
    };
    // Paths join member names and map keys with dots and put list positions, counted from 0, in
    // brackets. The quotes are part of the search, so 'Ids' cannot match a message about 'Ids[1]'.
    // Some values have the right kind but not the range: 128 is one past an int8, and 3000000000
    // does not fit the int32 beneath the enum.
    const Case cases[] = {
        {R"({"Small":128})", "'Small'"},
        {R"({"Port":-1})", "'Port'"},
        {R"({"Level":"3"})", "'Level'"},
        {R"({"Level":1.5})", "'Level'"},
        {R"({"Level":null})", "'Level'"},
        {R"({"Enabled":1})", "'Enabled'"},
        {R"({"Ids":[1,"x"]})", "'Ids[1]'"},
        {R"({"Ids":{}})", "'Ids'"},
        {R"({"Slots":[{"TraitId":1},{"TraitId":true}]})", "'Slots[1].TraitId'"},
        {R"({"Claimed":{"five":[1]}})", "'Claimed.five'"},
        {R"({"Claimed":{"5":[1,[2]]}})", "'Claimed.5[1]'"},
        {R"({"KindByName":"Water"})", "'KindByName'"},
        {R"({"Kind":3000000000})", "'Kind'"},
        {R"({"Instant":"yesterday"})", "'Instant'"},
        {R"({"ExpiryUtcBinary":9223372036854775807})", "'ExpiryUtcBinary'"},
        {R"({"Offset":[1,2]})", "'Offset'"},
        {R"({"Volume":1e300})", "'Volume'"},
        {R"({"Main":5})", "'Main'"},
    };
    for (const Case& c : cases)
    {
        // A new record for each case keeps one failed read from affecting the next.
        Everything record;
        try
        {
            FromJson(JsonValue::Parse(c.Text), record);
            // Records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << c.Text;
        }
        catch (const FormatError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.Path), std::string::npos) << c.Text << ": " << error.what();
        }
    }
    // A top level that is no object and a text cut short raise the same error type as a wrong
    // member.
    EXPECT_THROW(ParseRecord<Wallet>("[1]"), FormatError);
    EXPECT_THROW(ParseRecord<Wallet>("{\"Gold\":"), FormatError);
}

TEST(Record, LenientReadsThatStoredDataRelyOn)
{
    // Enums accept either form whatever the field writes, and Other takes 7 although Plain does
    // not list it. 4.0 is whole and so fits an int, while 1.5 is refused in the test above. Null
    // leaves a string or list at its default, yet is an error for the int Level.
    Everything record = ParseRecord<Everything>(
        R"({"Kind":"Fire","KindByName":1,"Other":7,"Level":4.0,"Volume":"NaN","Ratio":"-Infinity",)"
        R"("Nickname":null,"Ids":null,"Instant":"","Day":"2025-03","Tint":{"R":1,"a":0.5},)"
        R"("Offset":{"y":3},"Spare":null})");
    EXPECT_EQ(record.Kind, Element::Fire);
    EXPECT_EQ(record.KindByName, Element::Fire);
    EXPECT_EQ(static_cast<int>(record.Other), 7);
    EXPECT_EQ(record.Level, 4);
    EXPECT_TRUE(std::isnan(record.Volume));
    EXPECT_EQ(record.Ratio, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(record.Nickname, "Quell");
    EXPECT_EQ(record.Ids, (std::vector<int>{3, 1, 2}));
    // Empty text gives the default DateTime, not the record's own default for the field.
    EXPECT_EQ(record.Instant, DateTime());
    // A date without a day means the first of the month.
    EXPECT_EQ(record.Day, DateTime::FromDate(2025, 3, 1));
    // Channel names match in either case, and the absent G and B become 0.
    EXPECT_EQ(record.Tint, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    // The absent x becomes 0; it does not keep the field's default of 1.5.
    EXPECT_EQ(record.Offset, (Vector2{0.0f, 3.0f}));
    EXPECT_FALSE(record.Spare);

    // A colour never fails: other kinds and unknown texts read as opaque white.
    for (const char* tint : {R"({"Tint":5})", R"({"Tint":"gray"})", R"({"Tint":"#F00"})"})
        EXPECT_EQ(ParseRecord<Everything>(tint).Tint, Color::White()) << tint;
    // An object is a valid colour even without channels, so it gives black, not the white
    // fallback.
    EXPECT_EQ(ParseRecord<Everything>(R"({"Tint":{}})").Tint, Color::Black());

    std::string written = ToJsonText(record);
    // JSON has no number for NaN, so it is written as a string, which the reader accepts for a
    // float field.
    EXPECT_NE(written.find(R"("Volume":"NaN")"), std::string::npos);
    EXPECT_NE(written.find(R"("Other":7)"), std::string::npos);
}

TEST(Record, ReadingAPointerMakesAFreshInstance)
{
    auto shared = std::make_shared<Slot>(Slot{1, false});
    Everything record;
    // Two owners now hold the same Slot. Reading into it in place would also change what the other
    // owner sees.
    record.Main = shared;
    FromJson(JsonValue::Parse(R"({"Main":{"TraitId":5}})"), record);
    EXPECT_EQ(shared->TraitId, 1);
    EXPECT_EQ(record.Main->TraitId, 5);
    EXPECT_FALSE(record.Main->IsLocked);
}

namespace RecordTesting {

struct Containers
{
    std::vector<std::shared_ptr<Slot>> Pointers;
    std::optional<std::vector<int>> MaybeList;
    tsl::ordered_map<std::string, Slot> ByName;
    std::vector<std::vector<std::int16_t>> Grid;
    // std::vector<bool> hands out proxy objects instead of bool references, so it needs handling
    // that other vectors do not.
    std::vector<bool> Flags;
    // Numeric keys become JSON strings and are checked against the key type's range when read.
    tsl::ordered_map<std::uint8_t, std::optional<double>> Sparse;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Pointers", Pointers);
        v("MaybeList", MaybeList);
        v("ByName", ByName);
        v("Grid", Grid);
        v("Flags", Flags);
        v("Sparse", Sparse);
    }
};

} // namespace RecordTesting

TEST(Record, NestedContainersRoundTrip)
{
    Containers original;
    // Inside a list a null pointer is written as null. Leaving it out, as is done for a field,
    // would shift the elements after it.
    original.Pointers = {std::make_shared<Slot>(Slot{1, true}), nullptr};
    // Present but empty, so it is written as [] and must not come back as unset.
    original.MaybeList = std::vector<int>{};
    original.ByName = {{"b", Slot{2, false}}, {"a", Slot{3, true}}};
    original.Grid = {{1, -2}, {}, {32767}};
    original.Flags = {true, false, true};
    original.Sparse = {{255, 0.5}, {3, std::nullopt}};

    std::string text = ToJsonText(original);
    EXPECT_EQ(text, R"({"Pointers":[{"TraitId":1,"IsLocked":true},null],"MaybeList":[],)"
                    R"("ByName":{"b":{"TraitId":2,"IsLocked":false},"a":{"TraitId":3,"IsLocked":true}},)"
                    R"("Grid":[[1,-2],[],[32767]],"Flags":[true,false,true],"Sparse":{"255":0.5,"3":null}})");
    Containers copy = ParseRecord<Containers>(text);
    // An assertion, because the lines below index into the list.
    ASSERT_EQ(copy.Pointers.size(), 2u);
    EXPECT_EQ(*copy.Pointers[0], (Slot{1, true}));
    EXPECT_FALSE(copy.Pointers[1]);
    ASSERT_TRUE(copy.MaybeList);
    EXPECT_TRUE(copy.MaybeList->empty());
    // "b" was inserted first and must stay first after reading.
    EXPECT_EQ(copy.ByName.begin()->first, "b");
    EXPECT_EQ(copy.Grid, original.Grid);
    EXPECT_EQ(copy.Flags, original.Flags);
    EXPECT_EQ(copy.Sparse, original.Sparse);
    EXPECT_EQ(ToJsonText(copy), text);
    // 256 is one past a uint8 key, and 40000 on the next line is past the int16 maximum of 32767.
    EXPECT_THROW(ParseRecord<Containers>(R"({"Sparse":{"256":1}})"), FormatError);
    EXPECT_THROW(ParseRecord<Containers>(R"({"Grid":[[40000]]})"), FormatError);
}
