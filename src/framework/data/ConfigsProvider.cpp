#include "framework/data/ConfigsProvider.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

namespace Tavrik::DataExtensions {

using Tavrik::Services::TypeKey;

namespace Detail {

void ThrowIdNotFound(std::int32_t id)
{
    throw Engine::KeyNotFoundError(fmt::format("The given key '{}' was not present in the dictionary.", id));
}

void ThrowDuplicateId(std::int32_t id)
{
    throw Engine::DuplicateKeyError(fmt::format("An item with the same key has already been added. Key: {}", id));
}

void ThrowNotATableOf(TypeKey rowType)
{
    throw Engine::InvalidOperationError(
        fmt::format("The config table registered for {} does not hold rows of that type", rowType.FullName()));
}

void ThrowNotASingleConfig(TypeKey rowType)
{
    throw Engine::InvalidOperationError(
        fmt::format("The Config container for {} is not a single config container. "
                    "Use either 'GetConfig<T>(int id)' or 'GetConfigsList<T>()' to get your needed config",
                    rowType.FullName()));
}

void ThrowNullArgument(const char* parameterName)
{
    throw Engine::ArgumentNullError(parameterName);
}

} // namespace Detail

std::shared_ptr<const IConfigTable> ConfigsProvider::GetConfigsDictionaryByKey(TypeKey rowType) const
{
    auto entry = _configs.find(rowType);
    if (entry == _configs.end())
        throw Engine::KeyNotFoundError(
            fmt::format("The given key '{}' was not present in the dictionary.", rowType.FullName()));
    return entry->second;
}

void ConfigsProvider::AddAllConfigs(const ConfigsMap& configs)
{
    // Taking this store's own map over would change nothing.
    if (&configs == &_configs)
        return;
    for (const auto& [rowType, table] : configs)
        _configs.insert_or_assign(rowType, table);
}

void ConfigsProvider::UpdateTo(std::uint64_t version, const ConfigsMap& toUpdate)
{
    AddAllConfigs(toUpdate);
    _version = version;
}

void ConfigsProvider::AddConfigTable(TypeKey rowType, std::shared_ptr<const IConfigTable> table)
{
    if (_configs.find(rowType) != _configs.end())
        throw Engine::DuplicateKeyError(
            fmt::format("An item with the same key has already been added. Key: {}", rowType.FullName()));
    _configs.emplace(rowType, std::move(table));
}

} // namespace Tavrik::DataExtensions
