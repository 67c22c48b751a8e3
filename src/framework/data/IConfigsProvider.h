#pragma once

#include "framework/data/ConfigTable.h"
#include "framework/services/TypeKey.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace Tavrik::DataExtensions {

// Every registered table by row type, in registration order; a replaced table keeps its place.
using ConfigsMap = tsl::ordered_map<Tavrik::Services::TypeKey, std::shared_ptr<const IConfigTable>>;

namespace Detail {

// Rows shared by reference are registered as shared_ptr and keyed by the type they point to.
template <typename T>
struct RowKeyType
{
    using Type = T;
};

template <typename T>
struct RowKeyType<std::shared_ptr<T>>
{
    using Type = T;
};

template <typename T>
Tavrik::Services::TypeKey RowKey()
{
    return Tavrik::Services::TypeKey::Of<typename RowKeyType<T>::Type>();
}

[[noreturn]] void ThrowNotATableOf(Tavrik::Services::TypeKey rowType);
[[noreturn]] void ThrowNotASingleConfig(Tavrik::Services::TypeKey rowType);
[[noreturn]] void ThrowNullArgument(const char* parameterName);

} // namespace Detail

// Reading the balance data: every config table by row type and 32-bit id. Rows of value type come out
// as copies; rows registered as shared_ptr come out shared. Each typed read is a thin template over
// the store's one type-erased look-up, GetConfigsDictionaryByKey, except the single-config reads, which
// look at the type map directly.
class IConfigsProvider
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IConfigsProvider> Declared{"Tavrik.DataExtensions",
                                                                                  "IConfigsProvider"};

    virtual ~IConfigsProvider() = default;

    // 0 in a new store, afterwards the version given to the last UpdateTo.
    virtual std::uint64_t Version() const = 0;

    // The row with that id, or nothing. Throws KeyNotFoundError when T has no table at all.
    template <typename T>
    std::optional<T> TryGetConfig(std::int32_t id) const
    {
        if (const T* row = TableOf<T>()->Find(id))
            return *row;
        return std::nullopt;
    }

    // The row with id 0 of T's table, however the table was registered; nothing when T has no table of
    // T or the table has no id 0. Never throws.
    template <typename T>
    std::optional<T> TryGetConfig() const
    {
        const auto& configs = GetAllConfigs();
        auto entry = configs.find(Detail::RowKey<T>());
        if (entry == configs.end())
            return std::nullopt;
        auto table = AsConfigTable<T>(entry->second);
        if (!table)
            return std::nullopt;
        if (const T* row = table->Find(_singleConfigId))
            return *row;
        return std::nullopt;
    }

    // The single config; throws InvalidOperationError when TryGetConfig<T>() finds none.
    template <typename T>
    T GetConfig() const
    {
        auto config = TryGetConfig<T>();
        if (!config)
            Detail::ThrowNotASingleConfig(Detail::RowKey<T>());
        return *std::move(config);
    }

    // Throws KeyNotFoundError when T has no table or the table has no such id.
    template <typename T>
    T GetConfig(std::int32_t id) const
    {
        return TableOf<T>()->At(id);
    }

    // A new list of every row in table order, owned by the caller.
    template <typename T>
    std::vector<T> GetConfigsList() const
    {
        auto table = TableOf<T>();
        std::vector<T> rows;
        rows.reserve(table->Count());
        for (const auto& entry : *table)
            rows.push_back(entry.second);
        return rows;
    }

    // T's own table, shared and never copied; null when the entry under T holds another row type.
    // Throws KeyNotFoundError when T has no table.
    template <typename T>
    std::shared_ptr<const ConfigTable<T>> GetConfigsDictionary() const
    {
        return AsConfigTable<T>(GetConfigsDictionaryByKey(Detail::RowKey<T>()));
    }

    // The rows of T's own table in table order, without copying.
    template <typename T>
    ConfigRows<T> EnumerateConfigs() const
    {
        return ConfigRows<T>(TableOf<T>());
    }

    // The (id, row) pairs of T's own table in table order, without copying.
    template <typename T>
    ConfigEntries<T> EnumerateConfigsWithIds() const
    {
        return ConfigEntries<T>(TableOf<T>());
    }

    // The store's own type map: later registrations and replacements show through it.
    virtual const ConfigsMap& GetAllConfigs() const = 0;

    // The table under the row type, of whatever rows it holds; throws KeyNotFoundError when there is
    // none. The reads by id, the lists and the enumerations reach the tables only through this.
    virtual std::shared_ptr<const IConfigTable> GetConfigsDictionaryByKey(Tavrik::Services::TypeKey rowType) const = 0;

protected:
    // The id under which a single config is stored and looked up.
    static constexpr std::int32_t _singleConfigId = 0;

private:
    template <typename T>
    std::shared_ptr<const ConfigTable<T>> TableOf() const
    {
        auto table = GetConfigsDictionary<T>();
        if (!table)
            Detail::ThrowNotATableOf(Detail::RowKey<T>());
        return table;
    }
};

// Registering balance data. Each row type is registered once per store, as a whole table; replacing
// data means replacing whole tables with AddAllConfigs or UpdateTo.
class IConfigsAdder : public IConfigsProvider
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IConfigsAdder> Declared{"Tavrik.DataExtensions",
                                                                               "IConfigsAdder"};

    // Registers config alone under id 0. Throws DuplicateKeyError when T already has a table.
    template <typename T>
    void AddSingletonConfig(T config)
    {
        auto table = std::make_shared<ConfigTable<T>>(1);
        table->Add(_singleConfigId, std::move(config));
        AddConfigTable(Detail::RowKey<T>(), std::move(table));
    }

    // Registers every row of the list under the id that referenceIdResolver gives it, keeping the
    // list's order. Throws ArgumentNullError for a missing resolver, and DuplicateKeyError for a
    // repeated id or a row type that already has a table; a failed registration leaves nothing behind.
    template <typename T>
    void AddConfigs(const std::function<std::int32_t(const T&)>& referenceIdResolver,
                    std::span<const std::type_identity_t<T>> configList)
    {
        if (!referenceIdResolver)
            Detail::ThrowNullArgument("referenceIdResolver");
        auto table = std::make_shared<ConfigTable<T>>(configList.size());
        for (std::size_t i = 0; i < configList.size(); ++i)
            table->Add(referenceIdResolver(configList[i]), configList[i]);
        AddConfigTable(Detail::RowKey<T>(), std::move(table));
    }

    // Takes every table of configs over in its order, replacing the table of a row type already
    // registered (rows are never merged) and appending the others. Version is not touched.
    virtual void AddAllConfigs(const ConfigsMap& configs) = 0;
    // AddAllConfigs, then sets Version. A caller that replaces tables passes the current Version + 1.
    virtual void UpdateTo(std::uint64_t version, const ConfigsMap& toUpdate) = 0;

    // Adds a table under a row type that has none; throws DuplicateKeyError naming the row type.
    virtual void AddConfigTable(Tavrik::Services::TypeKey rowType, std::shared_ptr<const IConfigTable> table) = 0;
};

} // namespace Tavrik::DataExtensions
