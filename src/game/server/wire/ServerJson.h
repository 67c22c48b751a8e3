#pragma once

#include "engine/core/Error.h"
#include "engine/core/Record.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quellmark::Server {

// The JSON form of every request and answer record: members under their fixed keys in declaration
// order, absent values left out, unknown members ignored, instants kept as the server's text.
namespace ServerJson {

inline constexpr std::string_view EmptyObject = "{}";

// Nothing for empty text, text that does not parse or does not fit the record, and the text "null".
template <typename T>
std::optional<T> TryDeserialize(std::string_view json)
{
    if (json.empty())
        return std::nullopt;
    try
    {
        Engine::JsonValue value = Engine::JsonValue::Parse(json);
        if (value.IsNull())
            return std::nullopt;
        T record{};
        Engine::FromJson(value, record);
        return record;
    }
    catch (const Engine::FormatError&)
    {
        return std::nullopt;
    }
}

template <typename T>
std::string Serialize(const T& body)
{
    return Engine::ToJsonText(body);
}

} // namespace ServerJson
} // namespace Quellmark::Server
