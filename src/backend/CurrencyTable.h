#pragma once

#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

class Database;

// A grant that would take a balance past the most that the wallet holds, 2,147,483,647: the call is refused
// with 403 and changes nothing, so that its reward is still there to be taken once the balance is lower,
// where a balance cut to the top would have lost the rest.
class WalletFullError : public Engine::Error
{
public:
    using Engine::Error::Error;
};

// The player's stored "currency" save table, opened for a grant or a charge inside a transaction.
// The answer to such a call carries all 13 balances, since the client takes the wallet from it and
// a balance left out would be lost.
class CurrencyTable final
{
public:
    // Reads the table; a missing table, or one that is not a JSON object, holds 0 of everything.
    CurrencyTable(Database& database, std::string gamerId);

    std::int64_t Balance(std::string_view key) const;
    // Throws ArgumentError for a key that is not a wallet currency, and WalletFullError for an amount
    // past the most that a balance holds.
    void SetBalance(std::string_view key, std::int64_t amount);

    // Writes the table back with every balance present, stamped with the given time.
    void Save(std::int64_t savedAtUnixMilliseconds);

    // The 13 balances in their order, as an answer's "updatedUserCurrencyData".
    Engine::JsonValue Balances() const;

    // The wallet key that a reward's item id names, without regard to ASCII case; none for an item
    // that the wallet does not hold (a box, a frame).
    static std::optional<std::string_view> WalletKeyOf(std::string_view itemId);

private:
    Database& _database;
    std::string _gamerId;
    Engine::JsonObject _table;
};

} // namespace Backend
