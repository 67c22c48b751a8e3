#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class DataFolder;

using PreferenceValue = std::variant<std::string, std::int32_t, float>;

// Persistent key-value preferences: texts, 32-bit integers and floats under text keys. A value read
// under another type than it was stored with gives the fallback. Changes stay in memory until Save.
class IPreferences
{
public:
    virtual ~IPreferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    // Throws ArgumentError for a value that is not finite, which the stored form cannot hold.
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every change so far durable.
    virtual void Save() = 0;
};

// Preferences held in memory, in the order the keys were first set. The form for tests and the
// playtest driver; it counts its saves so that a test can tell a flush from none.
class MemoryPreferences : public IPreferences
{
public:
    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    int SaveCount() const { return _saveCount; }
    bool HasUnsavedChanges() const { return _unsaved; }

protected:
    using Values = tsl::ordered_map<std::string, PreferenceValue>;

    const Values& AllValues() const { return _values; }
    void ReplaceAll(Values values);
    void MarkSaved() { _unsaved = false; }

private:
    void Set(std::string_view key, PreferenceValue value);

    Values _values;
    bool _unsaved = false;
    int _saveCount = 0;
};

// Preferences kept as one JSON object in a file of the data folder, replaced atomically on Save.
// A file that cannot be read as preferences is set aside, and the preferences start empty.
class FilePreferences final : public MemoryPreferences
{
public:
    static constexpr std::string_view DefaultFileName = "preferences.json";

    explicit FilePreferences(DataFolder& folder, std::string fileName = std::string(DefaultFileName));

    void Save() override;

private:
    void Load();

    DataFolder& _folder;
    std::string _fileName;
};

} // namespace Engine
