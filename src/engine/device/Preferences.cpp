/*
 * Holds typed preferences in an insertion-ordered map and, in the file-backed form, loads them
 * from JSON on construction and writes them back on Save. Setters and deletions raise an unsaved
 * flag when they change something, and the file-backed Save does nothing while that flag is down.
 * Loading goes around the setters, so freshly read values do not count as unsaved.
 */
#include "engine/device/Preferences.h"

#include "engine/core/Error.h"
#include "engine/device/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

template <typename T>
T Get(const tsl::ordered_map<std::string, PreferenceValue>& values, std::string_view key, T fallback)
{
    auto found = values.find(std::string(key));
    if (found == values.end())
        return fallback;
    // get_if gives null when another type is held, so a key stored as the integer 3 and read as a
    // float yields the fallback, with no conversion.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

using Json = nlohmann::ordered_json;

std::string ToJson(const tsl::ordered_map<std::string, PreferenceValue>& values)
{
    Json object = Json::object();
    // Floats widen to double exactly, so 0.1f is written as 0.10000000149011612 and narrows back
    // to the same float on loading.
    for (const auto& [key, value] : values)
        std::visit([&, &key = key](const auto& held) { object[key] = held; }, value);
    return object.dump(2) + "\n";
}

// Empty when the text is not an object of texts, 32-bit integers and finite floats.
std::optional<tsl::ordered_map<std::string, PreferenceValue>> FromJson(const std::string& text)
{
    Json object = Json::parse(text, nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    tsl::ordered_map<std::string, PreferenceValue> values;
    for (const auto& [key, value] : object.items())
    {
        // The written form of a number decides its type: 3 loads as an integer and 3.0 as a float.
        // An integer such as 3000000000, beyond 32 bits, rejects the whole file, as do booleans,
        // nulls and nested values.
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number_integer() && value >= std::numeric_limits<std::int32_t>::min() &&
                 value <= std::numeric_limits<std::int32_t>::max())
            values[key] = value.get<std::int32_t>();
        else if (value.is_number_float() && std::isfinite(value.get<double>()))
            values[key] = static_cast<float>(value.get<double>());
        else
            return std::nullopt;
    }
    return values;
}

} // namespace

bool MemoryPreferences::HasKey(std::string_view key) const
{
    return _values.find(std::string(key)) != _values.end();
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const
{
    return Get<std::string>(_values, key, std::string(fallback));
}

std::int32_t MemoryPreferences::GetInt(std::string_view key, std::int32_t fallback) const
{
    return Get<std::int32_t>(_values, key, fallback);
}

float MemoryPreferences::GetFloat(std::string_view key, float fallback) const
{
    return Get<float>(_values, key, fallback);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value)
{
    Set(key, std::string(value));
}

void MemoryPreferences::SetInt(std::string_view key, std::int32_t value)
{
    Set(key, value);
}

void MemoryPreferences::SetFloat(std::string_view key, float value)
{
    if (!std::isfinite(value))
        throw ArgumentError("A preference cannot hold a float that is not finite");
    Set(key, value);
}

void MemoryPreferences::DeleteKey(std::string_view key)
{
    if (_values.erase(std::string(key)) > 0)
        _unsaved = true;
}

void MemoryPreferences::DeleteAll()
{
    // Must be tested before the clear; deleting from an empty set leaves nothing to save.
    if (!_values.empty())
        _unsaved = true;
    _values.clear();
}

void MemoryPreferences::Save()
{
    ++_saveCount;
    _unsaved = false;
}

// Leaves the unsaved flag as it is, which Load relies on.
void MemoryPreferences::ReplaceAll(Values values)
{
    _values = std::move(values);
}

void MemoryPreferences::Set(std::string_view key, PreferenceValue value)
{
    // A value set to what it holds changes nothing that a save would write.
    auto [entry, added] = _values.try_emplace(std::string(key), value);
    // The comparison covers the type as well, so replacing the integer 1 with the float 1 counts
    // as a change. The value is still intact here because try_emplace was given a copy.
    if (!added && entry->second == value)
        return;
    // The map's iterator exposes its value as const, so the write goes through value(). The key
    // keeps its position.
    if (!added)
        entry.value() = std::move(value);
    _unsaved = true;
}

FilePreferences::FilePreferences(DataFolder& folder, std::string fileName)
    : _folder(folder)
    , _fileName(std::move(fileName))
{
    Load();
}

void FilePreferences::Save()
{
    if (!HasUnsavedChanges())
        return;
    // The flag is lowered after the write, so if the write throws, the changes still count as
    // unsaved and a later Save tries again.
    _folder.WriteAtomically(_fileName, ToJson(AllValues()));
    MarkSaved();
}

void FilePreferences::Load()
{
    std::optional<std::string> text = _folder.Read(_fileName);
    if (!text)
        return;
    auto values = FromJson(*text);
    if (!values)
    {
        _folder.SetAside(_fileName, "not a preferences object");
        return;
    }
    ReplaceAll(std::move(*values));
}

} // namespace Engine
