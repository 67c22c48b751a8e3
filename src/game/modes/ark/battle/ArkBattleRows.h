#pragma once

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"

#include <optional>
#include <vector>

namespace Quellmark::Modes {

// An Ark battle table's row, or none when the table or its row is missing.
template <typename Row>
std::optional<Row> ArkBattleRow(const Tavrik::DataExtensions::IConfigsProvider& configs, std::int32_t id)
{
    try
    {
        return configs.TryGetConfig<Row>(id);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return std::nullopt;
    }
}

// An Ark battle table's rows in table order; a table that is not loaded has none.
template <typename Row>
std::vector<Row> ArkBattleRows(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.GetConfigsList<Row>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return {};
    }
}

} // namespace Quellmark::Modes
