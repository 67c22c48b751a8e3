/*
 * Finds a table's upload position by linear search: "currency" gives 0, "trait" 35 and the marker
 * 36.
 */
#include "game/server/wire/ServerSaveTableKeys.h"

namespace Quellmark::Server::ServerSaveTableKeys {

std::optional<std::size_t> OrderOf(std::string_view key)
{
    for (std::size_t i = 0; i < All.size(); ++i)
        if (All[i] == key)
            return i;
    if (key == CommitMarker)
        return All.size();
    return std::nullopt;
}

} // namespace Quellmark::Server::ServerSaveTableKeys
