/*
 * Turns colours, vectors and quaternions into JSON and back for the config serializer. Each
 * converter is a thin stateless pair that hands the work to Engine::ToJson and Engine::FromJson.
 * Colours go through directly, while vectors and quaternions first become a serializable struct
 * whose fields decide the member names and order. Reading takes the same route backwards and ends
 * in a conversion to the engine type.
 */
#include "framework/data/JsonConverters.h"

#include "engine/core/Color.h"
#include "engine/core/Record.h"
#include "framework/data/SerializableTypes.h"

namespace Tavrik::DataExtensions {

namespace {

// Each vector goes through its stored form, so that the members come from that form's one field list.
template <typename TSerializable, typename TEngine>
TEngine ReadThrough(const Engine::JsonValue& json)
{
    // Value-initialised, because a member absent from the JSON is left as it stands here and has
    // to read as 0.
    TSerializable stored{};
    Engine::FromJson(json, stored);
    // The return converts implicitly from the stored form to TEngine, so each pair used below
    // needs that conversion.
    return stored;
}

} // namespace

Engine::JsonValue ColorJsonConverter::WriteJson(const Engine::Color& value) const
{
    return Engine::ToJson(value);
}

Engine::Color ColorJsonConverter::ReadJson(const Engine::JsonValue& json) const
{
    Engine::Color value;
    Engine::FromJson(json, value);
    return value;
}

Engine::JsonValue Vector2JsonConverter::WriteJson(const Engine::Vector2& value) const
{
    return Engine::ToJson(Vector2Serializable(value));
}

Engine::Vector2 Vector2JsonConverter::ReadJson(const Engine::JsonValue& json) const
{
    return ReadThrough<Vector2Serializable, Engine::Vector2>(json);
}

Engine::JsonValue Vector3JsonConverter::WriteJson(const Engine::Vector3& value) const
{
    return Engine::ToJson(Vector3Serializable(value));
}

Engine::Vector3 Vector3JsonConverter::ReadJson(const Engine::JsonValue& json) const
{
    return ReadThrough<Vector3Serializable, Engine::Vector3>(json);
}

Engine::JsonValue Vector4JsonConverter::WriteJson(const Engine::Vector4& value) const
{
    return Engine::ToJson(Vector4Serializable(value));
}

Engine::Vector4 Vector4JsonConverter::ReadJson(const Engine::JsonValue& json) const
{
    return ReadThrough<Vector4Serializable, Engine::Vector4>(json);
}

Engine::JsonValue QuaternionJsonConverter::WriteJson(const Engine::Quaternion& value) const
{
    // A quaternion shares the four-component stored form with Vector4, so a change to that form
    // alters the JSON of both.
    return Engine::ToJson(Vector4Serializable(value));
}

Engine::Quaternion QuaternionJsonConverter::ReadJson(const Engine::JsonValue& json) const
{
    return ReadThrough<Vector4Serializable, Engine::Quaternion>(json);
}

} // namespace Tavrik::DataExtensions
