/*
 * Builds the set of save tables once, then finds them by record type or server key through index
 * maps into one vector.
 */
#include "game/server/ServerSaveTables.h"

namespace Quellmark::Server {

ServerSaveTables::ServerSaveTables(std::vector<ServerSaveTable> all, ServerSaveTable commitMarker)
    : _all(std::move(all))
    , _commitMarker(std::move(commitMarker))
{
    _allIncludingMarker = _all;
    _allIncludingMarker.push_back(_commitMarker);
    // Positions follow upload order; on a duplicate type or key, emplace keeps the first table.
    // The marker is left out, so neither lookup finds it.
    for (std::size_t i = 0; i < _all.size(); ++i)
    {
        _byType.emplace(_all[i].DataType(), i);
        _byKey.emplace(_all[i].Key(), i);
    }
}

const ServerSaveTable* ServerSaveTables::TryGetByType(Tavrik::Services::TypeKey type) const
{
    const auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : &_all[found->second];
}

const ServerSaveTable* ServerSaveTables::TryGetByKey(std::string_view key) const
{
    if (key.empty())
        return nullptr;
    const auto found = _byKey.find(std::string(key));
    return found == _byKey.end() ? nullptr : &_all[found->second];
}

} // namespace Quellmark::Server
