#pragma once

#include "framework/data/IConfigsProvider.h"

#include <cstdint>

namespace Tavrik::DataExtensions {

// The in-memory store of all balance data: one table per row type, each registered once at start-up
// and read for as long as the game runs. The balance sync fills a second, temporary store with the
// tables it fetched and hands them all to the live one with UpdateTo. Tables are shared, never copied:
// after AddAllConfigs both stores hold the same table objects, and views handed out stay live.
class ConfigsProvider : public IConfigsAdder
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ConfigsProvider> Declared{"Tavrik.DataExtensions",
                                                                                 "ConfigsProvider"};

    ConfigsProvider() = default;

    std::uint64_t Version() const final { return _version; }
    void SetVersion(std::uint64_t version) { _version = version; }

    const ConfigsMap& GetAllConfigs() const final { return _configs; }
    // The store's one overridable operation.
    std::shared_ptr<const IConfigTable> GetConfigsDictionaryByKey(Tavrik::Services::TypeKey rowType) const override;

    void AddAllConfigs(const ConfigsMap& configs) final;
    void UpdateTo(std::uint64_t version, const ConfigsMap& toUpdate) final;
    void AddConfigTable(Tavrik::Services::TypeKey rowType, std::shared_ptr<const IConfigTable> table) final;

private:
    std::uint64_t _version = 0;
    ConfigsMap _configs;
};

} // namespace Tavrik::DataExtensions
