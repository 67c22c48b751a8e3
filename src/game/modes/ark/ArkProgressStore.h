#pragma once

#include "engine/core/Error.h"
#include "framework/FrameworkForward.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quellmark {
namespace Data::Ark {
struct ArkProgressData;
}
} // namespace Quellmark

namespace Quellmark::Modes {

// What the Ark services share of the device: the one Ark record, changed in place and saved whole after
// each change, and the toast that tells the player why a step did not go through.
class ArkProgressStore final
{
public:
    static constexpr float ToastDuration = 1.0f;

    // The data service is required; without the toast service or the localization a refusal shows nothing.
    ArkProgressStore(Tavrik::Services::IDataService* data, Contracts::IToastService* toasts,
                     const ILocalizationService* localization);

    Data::Ark::ArkProgressData& Progress() const;
    void Save() const;
    void Toast(std::string_view key) const;

private:
    Tavrik::Services::IDataService& _data;
    Contracts::IToastService* _toasts;
    const ILocalizationService* _localization;
};

// A collaborator that an Ark service cannot work without: an argument error that names it when absent.
template <typename T>
T& ArkRequired(T* service, const char* parameterName)
{
    if (!service)
        throw Engine::ArgumentNullError(parameterName);
    return *service;
}

// An Ark table that cannot be read stands as an empty one.
template <typename Row>
std::vector<Row> ArkRows(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.GetConfigsList<Row>();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

// The row of that id, none also without the table.
template <typename Row>
std::optional<Row> ArkRow(const Tavrik::DataExtensions::IConfigsProvider& configs, std::int32_t id)
{
    try
    {
        return configs.TryGetConfig<Row>(id);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

// The rows by id, read once; empty without the table.
template <typename Row>
std::unordered_map<std::int32_t, Row> ArkRowsById(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    std::unordered_map<std::int32_t, Row> rows;
    try
    {
        for (const auto& [id, row] : configs.EnumerateConfigsWithIds<Row>())
            rows.emplace(id, row);
    }
    catch (const std::exception&)
    {
        rows.clear();
    }
    return rows;
}

} // namespace Quellmark::Modes
