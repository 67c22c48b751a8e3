/*
 * Checks the JSON form of small value types and the converters that read and write engine vectors,
 * quaternions and colours. Writing is compared with exact text, so member names, their order and
 * the number format are all fixed here, and reading is checked for absent, extra and wrongly
 * shaped input. The vector types refuse a value that is not an object, while the colour converter
 * answers unusable input with white. The tests share no state and can run in any order.
 */
#include "framework/data/SerializableTypes.h"

#include "framework/data/JsonConverters.h"

#include "engine/core/Color.h"
#include "engine/core/Error.h"
#include "engine/core/Record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Tavrik::DataExtensions;
using Engine::Color;
using Engine::JsonValue;

// The float vectors keep a decimal in whole numbers (1.0) while the integer vector writes bare
// digits (-1), so changing a member's type changes the stored text too.
TEST(SerializableTypesTest, VectorsWriteTheirMembersInComponentOrder)
{
    EXPECT_EQ(Engine::ToJsonText(Vector3Serializable(1.0f, 2.0f, 3.0f)), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(Engine::ToJsonText(Vector4Serializable(1.0f, 2.0f, 3.0f, 4.0f)), R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})");
    EXPECT_EQ(Engine::ToJsonText(Vector2IntSerializable(-1, 7)), R"({"x":-1,"y":7})");
}

// Members are matched by name, not position: {"w":4,"x":1} fills the first and last components and
// leaves y and z at 0. An array is refused with a FormatError even when it has the right number of
// elements.
TEST(SerializableTypesTest, ReadingLeavesAbsentMembersAtZeroAndIgnoresOthers)
{
    EXPECT_EQ(Engine::ParseRecord<Vector3Serializable>(R"({"z":3,"q":9})"), Vector3Serializable(0.0f, 0.0f, 3.0f));
    Vector4Serializable quaternion(0.1f, 0.2f, 0.3f, 0.9f);
    EXPECT_EQ(Engine::ParseRecord<Vector4Serializable>(Engine::ToJsonText(quaternion)), quaternion);
    EXPECT_EQ(Engine::ParseRecord<Vector4Int>(R"({"w":4,"x":1})"), Vector4Int(1, 0, 0, 4));
    EXPECT_THROW(Engine::ParseRecord<Vector3Serializable>(R"([1,2,3])"), Engine::FormatError);
}

TEST(SerializableTypesTest, VectorsConvertToAndFromTheEngineVectors)
{
    Engine::Vector3 engine = Vector3Serializable(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(engine.Z, 3.0f);
    EXPECT_EQ(Vector2Serializable(Engine::Vector2{4.0f, 5.0f}), Vector2Serializable(4.0f, 5.0f));
    Engine::Vector3Int cell = Vector3IntSerializable(1, -2, 3);
    EXPECT_EQ(cell, (Engine::Vector3Int{1, -2, 3}));
    EXPECT_EQ(Vector2IntSerializable(Engine::Vector2Int{4, 5}), Vector2IntSerializable(4, 5));
}

// Both the order and the values matter here: x must follow the opening brace directly, which puts
// it at index 1, and w must come after z.
TEST(SerializableTypesTest, QuaternionsTravelThroughTheFourVectorWithWLast)
{
    const Engine::Quaternion rotation{0.1f, 0.2f, 0.3f, 0.9f};
    const QuaternionJsonConverter converter;
    const std::string text = converter.WriteJson(rotation).ToText();
    EXPECT_LT(text.find("\"z\""), text.find("\"w\""));
    EXPECT_EQ(text.find("\"x\""), 1u);
    EXPECT_EQ(converter.ReadJson(JsonValue::Parse(text)), rotation);
    Engine::Vector4 plain = Vector4Serializable(Engine::Vector4{1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_EQ(plain, (Engine::Vector4{1.0f, 2.0f, 3.0f, 4.0f}));
}

TEST(SerializableTypesTest, VectorConvertersWriteAndReadTheObjectForms)
{
    EXPECT_EQ(Vector3JsonConverter().WriteJson({1.0f, 2.0f, 3.0f}).ToText(), R"({"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(Vector3JsonConverter().ReadJson(JsonValue::Parse(R"({"z":3})")), (Engine::Vector3{0.0f, 0.0f, 3.0f}));
    EXPECT_EQ(Vector2JsonConverter().ReadJson(JsonValue::Parse(R"({"y":2,"x":1})")), (Engine::Vector2{1.0f, 2.0f}));
    EXPECT_EQ(Vector4JsonConverter().ReadJson(Vector4JsonConverter().WriteJson({1.0f, 2.0f, 3.0f, 4.0f})),
              (Engine::Vector4{1.0f, 2.0f, 3.0f, 4.0f}));
    // A bare number is an error for a vector, unlike for a colour, where 5 reads as white.
    EXPECT_THROW(Vector2JsonConverter().ReadJson(JsonValue::Parse("7")), Engine::FormatError);
}

TEST(SerializableTypesTest, StructPairPrintsWithoutSpaces)
{
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((StructPair<int, int>(1, 2).ToString()), "[1,2]");
    EXPECT_EQ((Engine::ToJsonText(StructPair<int, float>(3, 0.5f))), R"({"Key":3,"Value":0.5})");
}

// Channels are written in the order red, green, blue, alpha. Each is clamped to 0..1 and scaled by
// 255 with rounding: 0.5 gives 127.5, which becomes 128 and prints as 80, while 2.0 clamps to FF
// and -1.0 to 00.
TEST(SerializableTypesTest, ColoursWriteAsUpperCaseHexWithRounding)
{
    struct Case
    {
        Color Value;
        const char* Text;
    };
    for (const Case& c :
         {Case{{1.0f, 0.5f, 0.0f, 1.0f}, "\"#FF8000FF\""}, Case{{0.0f, 0.0f, 0.0f, 0.0f}, "\"#00000000\""},
          Case{{2.0f, -1.0f, 1.0f, 1.0f}, "\"#FF00FFFF\""}})
        EXPECT_EQ(ColorJsonConverter().WriteJson(c.Value).ToText(), c.Text);
}

// Six hex digits imply full alpha and eight carry it last, so 80 reads as 128/255; three or four
// digits fall back to white, as does an unknown name. Names match in any case here. An object
// starts from opaque black, accepts keys in either case and numbers given as text, and takes null
// as 0. Its channels are neither scaled nor clamped: "b":255 stays 255.0.
TEST(SerializableTypesTest, ColoursReadFromTextObjectsOrFallBackToWhite)
{
    struct Case
    {
        const char* Json;
        Color Expected;
    };
    const Color white = Color::White();
    for (const Case& c : {
             Case{R"("#ff0000")", {1.0f, 0.0f, 0.0f, 1.0f}},
             Case{R"("#FF000080")", {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
             Case{R"("#F00")", white},
             Case{R"("#FF00")", white},
             Case{R"("RED")", {1.0f, 0.0f, 0.0f, 1.0f}},
             Case{R"("transparent")", {0.0f, 0.0f, 0.0f, 0.0f}},
             Case{R"("gray")", white},
             Case{"5", white},
             Case{"{}", {0.0f, 0.0f, 0.0f, 1.0f}},
             Case{R"({"a":0.5})", {0.0f, 0.0f, 0.0f, 0.5f}},
             Case{R"({"R":1,"a":"0.5","g":null,"b":255})", {1.0f, 0.0f, 255.0f, 0.5f}},
         })
    {
        EXPECT_EQ(ColorJsonConverter().ReadJson(JsonValue::Parse(c.Json)), c.Expected) << c.Json;
    }
}

} // namespace
