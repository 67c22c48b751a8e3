#include "engine/device/Settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;
using Values = tsl::ordered_map<std::string, SettingValue>;

std::string_view TypeName(const SettingValue& value)
{
    switch (value.index())
    {
    case 0: return "a switch (true or false)";
    case 1: return "a whole number";
    default: return "a text";
    }
}

Json ParseFile(const std::filesystem::path& file)
{
    // A folder opens as a stream here and then reads as empty text; say what it is instead.
    std::error_code status;
    if (std::filesystem::is_directory(file, status))
        throw SettingsError(fmt::format("Cannot read the settings file {0}: it is a folder", file.string()));
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SettingsError(fmt::format("Cannot read the settings file {0}: {1}", file.string(), std::strerror(errno)));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw SettingsError(fmt::format("Cannot read the settings file {0}", file.string()));
    try
    {
        Json root = Json::parse(text.str());
        if (!root.is_object())
            throw SettingsError(fmt::format("The settings file {0} does not hold an object", file.string()));
        return root;
    }
    catch (const Json::parse_error& error)
    {
        // Only the place: the parser's own message quotes the text it read, which may be a secret.
        std::string content = text.str();
        std::size_t end = std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, content.size());
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < end; ++i)
            if (content[i] == '\n')
            {
                ++line;
                lineStart = i + 1;
            }
        std::size_t column = end - lineStart + 1;
        throw SettingsError(
            fmt::format("The settings file {0} is not valid JSON (line {1}, column {2})", file.string(), line, column));
    }
}

// Turns nested objects into dotted keys; the leaves must be switches, whole numbers or texts.
void Flatten(const Json& object, const std::string& prefix, const std::filesystem::path& file, Values& out)
{
    for (const auto& [name, value] : object.items())
    {
        std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object())
            Flatten(value, key, file, out);
        else if (value.is_boolean())
            out[key] = value.get<bool>();
        else if (value.is_number_integer())
            out[key] = value.get<std::int64_t>();
        else if (value.is_string())
            out[key] = value.get<std::string>();
        else
            throw SettingsError(fmt::format("The settings file {0} gives '{1}' a value that is not a switch, a whole "
                                            "number or a text",
                                            file.string(), key));
    }
}

std::optional<SettingValue> ParseAs(const SettingValue& like, std::string_view text)
{
    switch (like.index())
    {
    case 0:
        if (text == "true")
            return SettingValue(true);
        if (text == "false")
            return SettingValue(false);
        return std::nullopt;
    case 1:
    {
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return SettingValue(number);
    }
    default: return SettingValue(std::string(text));
    }
}

} // namespace

Settings::Settings(Values values)
    : _values(std::move(values))
{}

Settings Settings::FromFile(const std::filesystem::path& defaultsFile)
{
    Values values;
    Flatten(ParseFile(defaultsFile), "", defaultsFile, values);
    return Settings(std::move(values));
}

void Settings::OverrideFromFile(const std::filesystem::path& file)
{
    Values overrides;
    Flatten(ParseFile(file), "", file, overrides);
    for (const auto& [key, value] : overrides)
    {
        auto found = _values.find(key);
        if (found == _values.end())
            throw SettingsError(
                fmt::format("The settings file {0} sets '{1}', which is not a setting", file.string(), key));
        if (found->second.index() != value.index())
            throw SettingsError(fmt::format("The settings file {0} sets '{1}', which is {2}", file.string(), key,
                                            TypeName(found->second)));
    }
    for (const auto& [key, value] : overrides)
        _values[key] = value;
}

void Settings::Override(std::string_view key, std::string_view text)
{
    auto found = _values.find(std::string(key));
    if (found == _values.end())
        throw SettingsError(fmt::format("'{0}' is not a setting", key));
    std::optional<SettingValue> value = ParseAs(found->second, text);
    if (!value)
        throw SettingsError(fmt::format("'{0}' is {1}", key, TypeName(found->second)));
    _values[std::string(key)] = std::move(*value);
}

bool Settings::Has(std::string_view key) const
{
    return _values.find(std::string(key)) != _values.end();
}

const SettingValue& Settings::Find(std::string_view key) const
{
    auto found = _values.find(std::string(key));
    if (found == _values.end())
        throw KeyNotFoundError(fmt::format("'{0}' is not a setting", key));
    return found->second;
}

std::string Settings::GetString(std::string_view key) const
{
    if (const auto* value = std::get_if<std::string>(&Find(key)))
        return *value;
    throw KeyNotFoundError(fmt::format("The setting '{0}' is not a text", key));
}

bool Settings::GetBool(std::string_view key) const
{
    if (const auto* value = std::get_if<bool>(&Find(key)))
        return *value;
    throw KeyNotFoundError(fmt::format("The setting '{0}' is not a switch", key));
}

std::int64_t Settings::GetInt(std::string_view key) const
{
    if (const auto* value = std::get_if<std::int64_t>(&Find(key)))
        return *value;
    throw KeyNotFoundError(fmt::format("The setting '{0}' is not a whole number", key));
}

std::vector<std::string> Settings::Keys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : _values)
        keys.push_back(key);
    return keys;
}

} // namespace Engine
