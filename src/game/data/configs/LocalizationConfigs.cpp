/*
 * Builds the text catalog once in its constructor and then serves lookups by key, TryGet copying
 * the row that Find points to. TextIn leaves the choice of column to GlossaryConfig.
 */
#include "game/data/configs/LocalizationConfigs.h"

#include "game/data/configs/TutorialConfigs.h"

namespace Quellmark {

const std::string& TextIn(const LocalizationConfig& row, Language language)
{
    return GlossaryConfig::Localize(language, row.Ko, row.En, row.Ja, row.ZhTW, row.De);
}

LocalizationCatalog::LocalizationCatalog(std::span<const LocalizationConfig> rows)
{
    _byKey.reserve(rows.size());
    for (const auto& row : rows)
    {
        if (row.Key.empty() || row.Key.front() == '#')
            continue;
        // Emplace refuses a key already held, so a repeated key enters neither the map nor the key
        // list.
        if (_byKey.emplace(row.Key, row).second)
            _keys.push_back(row.Key);
    }
}

std::optional<LocalizationConfig> LocalizationCatalog::TryGet(std::string_view key) const
{
    if (const auto* row = Find(key))
        return *row;
    return std::nullopt;
}

const LocalizationConfig* LocalizationCatalog::Find(std::string_view key) const
{
    if (key.empty())
        return nullptr;
    auto found = _byKey.find(key);
    return found == _byKey.end() ? nullptr : &found->second;
}

} // namespace Quellmark
