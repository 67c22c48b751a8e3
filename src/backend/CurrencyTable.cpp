#include "backend/CurrencyTable.h"

#include "backend/SaveTableStore.h"
#include "engine/core/Error.h"
#include "game/server/wire/ServerCurrencyKeys.h"
#include "game/server/wire/ServerSaveTableKeys.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace Backend {
namespace {

namespace CurrencyKeys = Quellmark::Server::ServerCurrencyKeys;

bool IsCurrency(std::string_view key)
{
    return std::find(CurrencyKeys::All.begin(), CurrencyKeys::All.end(), key) != CurrencyKeys::All.end();
}

} // namespace

CurrencyTable::CurrencyTable(Database& database, std::string gamerId)
    : _database(database)
    , _gamerId(std::move(gamerId))
{
    std::optional<std::string> stored =
        SaveTableStore::Read(_database, _gamerId, Quellmark::Server::ServerSaveTableKeys::Currency);
    if (!stored)
        return;
    try
    {
        Engine::JsonValue table = Engine::JsonValue::Parse(*stored);
        if (table.IsObject())
            _table = table.AsObject();
    }
    catch (const Engine::FormatError&)
    {
        // Saves are checked when they come in, so only an edit by hand gets here.
    }
}

std::int64_t CurrencyTable::Balance(std::string_view key) const
{
    const Engine::JsonValue* value = _table.Find(key);
    if (!value || !value->IsNumber())
        return 0;
    try
    {
        std::int64_t amount = value->AsInt64();
        return std::clamp<std::int64_t>(amount, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max());
    }
    catch (const Engine::FormatError&)
    {
        return 0;
    }
}

void CurrencyTable::SetBalance(std::string_view key, std::int64_t amount)
{
    if (!IsCurrency(key))
        throw Engine::ArgumentError("Not a wallet currency");
    if (amount > std::numeric_limits<std::int32_t>::max())
        throw WalletFullError(fmt::format("The balance of {} cannot hold {}", key, amount));
    _table.Set(std::string(key),
               Engine::JsonValue(std::clamp<std::int64_t>(amount, std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max())));
}

void CurrencyTable::Save(std::int64_t savedAtUnixMilliseconds)
{
    for (std::string_view key : CurrencyKeys::All)
        SetBalance(key, Balance(key));
    SaveTableStore::Write(_database, _gamerId, Quellmark::Server::ServerSaveTableKeys::Currency,
                          Engine::JsonValue(_table).ToText(), savedAtUnixMilliseconds);
}

Engine::JsonValue CurrencyTable::Balances() const
{
    Engine::JsonObject balances;
    for (std::string_view key : CurrencyKeys::All)
        balances.Set(std::string(key), Engine::JsonValue(Balance(key)));
    return Engine::JsonValue(std::move(balances));
}

std::optional<std::string_view> CurrencyTable::WalletKeyOf(std::string_view itemId)
{
    for (std::string_view key : Quellmark::Server::ServerCurrencyKeys::All)
        if (key.size() == itemId.size() && std::equal(key.begin(), key.end(), itemId.begin(), [](char a, char b) {
                return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
            }))
            return key;
    return std::nullopt;
}

} // namespace Backend
