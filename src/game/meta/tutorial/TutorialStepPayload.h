#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {

// Reads the extra arguments of a tutorial step: "key=value" pairs apart by ';', split at the first '=',
// trimmed; keys ignore case and a later pair replaces an earlier one. Lists part their items by ',' or
// '|'. Every getter gives its default for a missing key or a value that does not read.
class TutorialStepPayload final
{
public:
    struct KeyLess
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Map = std::map<std::string, std::string, KeyLess>;

    static Map Parse(std::string_view payload);

    static std::string GetString(const Map* map, std::string_view key, std::string defaultValue = {});
    static std::int32_t GetInt(const Map* map, std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(const Map* map, std::string_view key, float defaultValue = 0);
    // "true" or "false" in any case, or a decimal integer that is true unless 0.
    static bool GetBool(const Map* map, std::string_view key, bool defaultValue = false);
    // Items that do not read are skipped.
    static std::vector<std::int32_t> GetIntArray(const Map* map, std::string_view key);
    static std::vector<std::string> GetStringArray(const Map* map, std::string_view key);

    // A member by name, ignoring case, or by number.
    template <Engine::HasEnumNames E>
    static E GetEnum(const Map* map, std::string_view key, E defaultValue)
    {
        const auto* value = Find(map, key);
        if (!value)
            return defaultValue;
        return Engine::TryParseEnum<E>(*value, true).value_or(defaultValue);
    }

private:
    static const std::string* Find(const Map* map, std::string_view key);
};

} // namespace Quellmark
