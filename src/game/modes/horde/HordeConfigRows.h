#pragma once

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/PrivateSeeds.h"

#include <random>
#include <vector>

namespace Quellmark::Modes {

// A Horde table's rows in table order; a table that is not loaded has none.
template <typename Row>
std::vector<Row> HordeRows(const Tavrik::DataExtensions::IConfigsProvider& configs)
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

// A Horde single-row table's row, or none when the table or its row is missing.
template <typename Row>
std::optional<Row> HordeSingleRow(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.TryGetConfig<Row>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return std::nullopt;
    }
}

// A Horde keyed table's row, or none when the table or its row is missing.
template <typename Row>
std::optional<Row> HordeRow(const Tavrik::DataExtensions::IConfigsProvider& configs, std::int32_t id)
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

// A collaborator that the Horde services cannot work without.
template <typename T>
T& RequiredArgument(T* service, const char* parameterName)
{
    if (!service)
        throw Engine::ArgumentNullError(parameterName);
    return *service;
}

// A generator for draws that only the Horde rules make, apart from the shared seeded one: seeded from
// the game's seed under its owner's name.
inline std::mt19937 PrivateEngine(std::string_view owner)
{
    return std::mt19937(Tavrik::Services::PrivateSeeds::For(owner));
}

} // namespace Quellmark::Modes
