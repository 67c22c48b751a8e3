#include "framework/ui/UiConfigs.h"

#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "framework/ui/PresenterTypes.h"

#include <algorithm>
#include <unordered_set>

namespace Tavrik::UiService {

namespace {

const Engine::JsonValue& Member(const Engine::JsonValue& object, std::string_view name)
{
    const auto* found = object.IsObject() ? object.Find(name) : nullptr;
    if (!found)
        throw Engine::FormatError("The UI configs lack '" + std::string(name) + "'");
    return *found;
}

std::string TextOf(const Engine::JsonValue& object, std::string_view name)
{
    const auto& value = Member(object, name);
    if (!value.IsString())
        throw Engine::FormatError("The UI configs' '" + std::string(name) + "' is not a text");
    return value.AsString();
}

std::int32_t IntegerOf(const Engine::JsonValue& object, std::string_view name)
{
    const auto& value = Member(object, name);
    if (!value.IsInteger() || value.AsInt64() < INT32_MIN || value.AsInt64() > INT32_MAX)
        throw Engine::FormatError("The UI configs' '" + std::string(name) + "' is not a 32-bit integer");
    return static_cast<std::int32_t>(value.AsInt64());
}

const Engine::JsonArray& ArrayOf(const Engine::JsonValue& object, std::string_view name)
{
    const auto& value = Member(object, name);
    if (!value.IsArray())
        throw Engine::FormatError("The UI configs' '" + std::string(name) + "' is not a list");
    return value.AsArray();
}

} // namespace

UiConfig UiConfigs::UiConfigSerializable::ToUiConfig() const
{
    UiConfig config;
    config.Address = Address;
    config.Layer = Layer;
    config.UiType = PresenterTypes::Find(UiType).value_or(Services::TypeKey());
    return config;
}

UiConfigs::UiConfigSerializable UiConfigs::UiConfigSerializable::FromUiConfig(const UiConfig& config)
{
    return {config.Address, config.Layer, PresenterTypes::QualifiedName(config.UiType)};
}

UiInstanceId UiConfigs::UiSetEntry::ToUiInstanceId() const
{
    auto type = PresenterTypes::Find(UiTypeName);
    if (!type)
    {
        Engine::Log::Warning("Could not find type: {}", UiTypeName);
        return {};
    }
    return {*type, InstanceAddress};
}

UiConfigs::UiSetEntry UiConfigs::UiSetEntry::FromUiInstanceId(const UiInstanceId& id)
{
    return {PresenterTypes::QualifiedName(id.PresenterType()), id.InstanceAddress()};
}

UiSetConfig UiConfigs::UiSetConfigSerializable::ToUiSetConfig(const UiSetConfigSerializable& row)
{
    UiSetConfig config;
    config.SetId = row.SetId;
    for (const auto& entry : row.UiEntries)
        if (auto id = entry.ToUiInstanceId(); !id.PresenterType().IsEmpty())
            config.UiInstanceIds.push_back(std::move(id));
    return config;
}

UiConfigs::UiSetConfigSerializable UiConfigs::UiSetConfigSerializable::FromUiSetConfig(const UiSetConfig& config)
{
    UiSetConfigSerializable row;
    row.SetId = config.SetId;
    for (const auto& id : config.UiInstanceIds)
        if (!id.PresenterType().IsEmpty())
            row.UiEntries.push_back(UiSetEntry::FromUiInstanceId(id));
    return row;
}

UiConfigs UiConfigs::FromJson(const Engine::JsonValue& table)
{
    UiConfigs configs;
    for (const auto& row : ArrayOf(table, "_configs"))
        configs._configs.push_back({TextOf(row, "Address"), IntegerOf(row, "Layer"), TextOf(row, "UiType")});
    for (const auto& row : ArrayOf(table, "_sets"))
    {
        UiSetConfigSerializable set;
        set.SetId = IntegerOf(row, "SetId");
        // A row without entries is an empty set.
        if (const auto* entries = row.IsObject() ? row.Find("UiEntries") : nullptr; entries && !entries->IsNull())
            for (const auto& entry : ArrayOf(row, "UiEntries"))
                set.UiEntries.push_back({TextOf(entry, "UiTypeName"), TextOf(entry, "InstanceAddress")});
        configs._sets.push_back(std::move(set));
    }
    return configs;
}

std::vector<UiConfig> UiConfigs::Configs() const
{
    std::vector<UiConfig> configs;
    for (const auto& row : _configs)
        configs.push_back(row.ToUiConfig());
    return configs;
}

void UiConfigs::SetConfigs(const std::vector<UiConfig>& configs)
{
    _configs.clear();
    for (const auto& config : configs)
        _configs.push_back(UiConfigSerializable::FromUiConfig(config));
}

std::vector<UiSetConfig> UiConfigs::Sets() const
{
    std::vector<UiSetConfig> sets;
    for (const auto& row : _sets)
        sets.push_back(UiSetConfigSerializable::ToUiSetConfig(row));
    return sets;
}

void UiConfigs::SetSetsSize(int size)
{
    std::unordered_set<std::string> validTypes;
    for (const auto& row : _configs)
        validTypes.insert(row.UiType);
    const auto count = static_cast<std::size_t>(std::max(size, 0));
    if (_sets.size() > count)
        _sets.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i < _sets.size())
            std::erase_if(_sets[i].UiEntries,
                          [&](const UiSetEntry& entry) { return !validTypes.contains(entry.UiTypeName); });
        else
            _sets.push_back({static_cast<std::int32_t>(i), {}});
    }
}

} // namespace Tavrik::UiService
