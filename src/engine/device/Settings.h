#pragma once

#include "engine/core/Error.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// A settings file cannot be read or does not hold settings; the message names the file and the fault.
class SettingsError : public Error
{
public:
    using Error::Error;
};

using SettingValue = std::variant<bool, std::int64_t, std::string>;

// The program's settings, by dotted key ("links.terms"): the shipped defaults, overridden by the
// user's file, overridden in turn by single assignments from the command line. The defaults name
// every key and its type; an override of a key they lack, or of another type, is refused, so that a
// mistyped key fails loudly instead of being ignored. Values are never put in messages, since some
// of them are secrets.
class Settings final
{
public:
    // Throws SettingsError.
    static Settings FromFile(const std::filesystem::path& defaultsFile);

    // Throws SettingsError.
    void OverrideFromFile(const std::filesystem::path& file);
    // Sets one key from text as the command line gives it: "true" or "false" for a switch, a
    // decimal for a number. Throws SettingsError.
    void Override(std::string_view key, std::string_view text);

    bool Has(std::string_view key) const;
    // Throw KeyNotFoundError for a key that is missing or holds another type.
    std::string GetString(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::int64_t GetInt(std::string_view key) const;

    std::vector<std::string> Keys() const;

private:
    using Values = tsl::ordered_map<std::string, SettingValue>;

    explicit Settings(Values values);
    const SettingValue& Find(std::string_view key) const;

    Values _values;
};

} // namespace Engine
