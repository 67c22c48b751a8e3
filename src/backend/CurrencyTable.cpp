/*
 * Matches a reward's item id against the list of wallet currency keys.
 */
#include "backend/CurrencyTable.h"

#include "game/server/wire/ServerCurrencyKeys.h"

#include <algorithm>
#include <cctype>

namespace Backend {

std::optional<std::string_view> CurrencyTable::WalletKeyOf(std::string_view itemId)
{
    for (std::string_view key : Quellmark::Server::ServerCurrencyKeys::All)
        if (key.size() == itemId.size() && std::equal(key.begin(), key.end(), itemId.begin(), [](char a, char b) {
                // Only the item id is lowered, so the listed keys must be lowercase themselves.
                // The cast keeps tolower defined for negative chars.
                return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
            }))
            return key;
    return std::nullopt;
}

} // namespace Backend
