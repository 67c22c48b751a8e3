/*
 * Builds a two-way table between an enumeration's names and numbers from one comma-separated list.
 * The constructor cuts the list into entries in declaration order, and both lookups scan them from
 * the front, so the first match wins. The entries are views into the table's own copy of the text.
 */
#include "engine/core/EnumNames.h"

#include "engine/core/Error.h"
#include "engine/core/Utf8.h"

namespace Engine {
namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

EnumNameTable::EnumNameTable(std::string_view names, const std::vector<std::int64_t>& values)
    : _names(names)
{
    std::string_view rest = _names;
    for (std::int64_t value : values)
    {
        std::size_t comma = rest.find(',');
        std::string_view name = TrimSpaces(rest.substr(0, comma));
        // Too few names for the values end here as well, since a used-up list leaves an empty
        // rest.
        if (name.empty())
            throw ArgumentError("An enumeration name list has an empty entry.");
        _entries.push_back({value, name});
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
}

std::optional<std::string_view> EnumNameTable::NameOf(std::int64_t value) const
{
    for (const Entry& entry : _entries)
        if (entry.Value == value)
            return entry.Name;
    return std::nullopt;
}

std::optional<std::int64_t> EnumNameTable::ValueOf(std::string_view name, bool ignoreCase) const
{
    for (const Entry& entry : _entries)
        if (entry.Name == name)
            return entry.Value;
    // Runs only when no exact match exists, so a later exact name beats an earlier loose one.
    if (ignoreCase)
        for (const Entry& entry : _entries)
            if (Utf8::EqualsIgnoreCase(entry.Name, name))
                return entry.Value;
    return std::nullopt;
}

} // namespace Engine
