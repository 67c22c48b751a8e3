#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrik::DataExtensions {
class IConfigsAdder;
}

namespace Quellmark {

class ChartingCache;
class IConfigAsset;
class IConfigRegistrar;

// Every loaded config table by name, in load order, with what it takes to swap a table's rows for a
// server version and back: the table JSON of the asset as built, kept from the first replacement on.
// Registration always goes through a dry run against a throw-away store, so a bad table is left out
// whole and never half-registered.
class ChartingCatalog final
{
public:
    struct Entry
    {
        std::shared_ptr<IConfigAsset> Asset;
        // The table JSON as built, taken just before the first replacement since start-up.
        std::optional<std::string> OriginalJson;
    };
    using Entries = tsl::ordered_map<std::string, Entry>;

    // Adds a loaded table under the name of its address. A missing asset, or a second table of the
    // same name, is logged and left out.
    bool Add(std::string_view addressableKey, std::shared_ptr<IConfigAsset> asset);

    // Registers every table in catalog order: from the device's copy of its server version when that
    // copy reads and registers, else from the asset as built when that registers; a table that does
    // neither is logged and left out, and start-up goes on.
    void RegisterBootTables(Tavrik::DataExtensions::IConfigsAdder& adder, ChartingCache& cache);

    // True when the registrar registers into a fresh store; otherwise false with the failure's message.
    // Nothing of the trial is kept.
    static bool TryValidateRegistration(const IConfigRegistrar& registrar, std::string* error = nullptr);

    bool Contains(std::string_view tableName) const;
    const Entries& All() const { return _entries; }

    // Reads a server version into the table's asset and answers the asset, which is not registered
    // yet. Null for empty JSON or an unknown table, and for JSON that does not read, after which the
    // asset is back as built.
    IConfigAsset* TryApplyOverride(std::string_view tableName, std::string_view json);
    // Reads the table back as built; null for an unknown table, one never replaced since start-up, or
    // a snapshot that no longer reads.
    IConfigAsset* TryRestoreOriginal(std::string_view tableName);
    // False on any failure to read the JSON into the asset.
    static bool TryOverwriteFromJson(std::string_view json, IConfigAsset& asset, std::string_view tableName);
    // The start-up step for one table: its cached server version, applied and registered; false, with
    // the copy deleted and the asset as built, when there is none or it does not register.
    bool TryRegisterCached(std::string_view tableName, Tavrik::DataExtensions::IConfigsAdder& adder,
                           ChartingCache& cache);

private:
    static void PrepareForOverride(Entry& entry);
    Entry* Find(std::string_view tableName);

    Entries _entries;
};

} // namespace Quellmark
