/*
 * Wraps and unwraps the {"_configs":[...]} object shared by the table assets, and holds the throws
 * that their registration falls back on.
 */
#include "game/data/configs/ConfigAsset.h"

#include "engine/core/Error.h"

namespace Quellmark::Detail {

namespace {

constexpr std::string_view RowsMember = "_configs";

} // namespace

Engine::JsonValue MakeTableJson(Engine::JsonValue rows)
{
    Engine::JsonObject table;
    table.Set(std::string(RowsMember), std::move(rows));
    return Engine::JsonValue(std::move(table));
}

const Engine::JsonValue* FindTableRows(const Engine::JsonValue& json)
{
    if (!json.IsObject())
        throw Engine::FormatError("A config table is a JSON object with a \"_configs\" list");
    // A null pointer makes ReadTableJson keep its rows, while a present null value makes it drop
    // them.
    return json.Find(RowsMember);
}

void ThrowMissingRows()
{
    throw Engine::ArgumentNullError("configList");
}

void ThrowNoSingleRow()
{
    throw Engine::InvalidOperationError("The table has no row for its single config");
}

} // namespace Quellmark::Detail
