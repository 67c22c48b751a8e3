#pragma once

#include "framework/data/IConfigsProvider.h"
#include "game/contracts/GameForward.h"

#include <exception>
#include <string_view>
#include <vector>

namespace Quellmark {

namespace SkinServiceSupport {

// Every row of the table in table order; none without a provider or when the table cannot be read.
template <typename Row>
std::vector<Row> RowsOrEmpty(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    if (!configs)
        return {};
    try
    {
        return configs->GetConfigsList<Row>();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

// Shows the key's text for a second; the key itself without texts, nothing without toasts.
void ShowToast(Contracts::IToastService* toasts, const ILocalizationService* localization, std::string_view key);

} // namespace SkinServiceSupport

} // namespace Quellmark
