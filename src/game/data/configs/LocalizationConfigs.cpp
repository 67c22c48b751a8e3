#include "game/data/configs/LocalizationConfigs.h"

namespace Quellmark {

const std::string& TextIn(const LocalizationConfig& row, Language language)
{
    const std::string* text = &row.En;
    switch (language)
    {
    case Language::Ko: text = &row.Ko; break;
    case Language::Ja: text = &row.Ja; break;
    case Language::ZhTW: text = &row.ZhTW; break;
    case Language::De: text = &row.De; break;
    case Language::En: break;
    }
    return text->empty() ? row.En : *text;
}

LocalizationCatalog::LocalizationCatalog(std::span<const LocalizationConfig> rows)
{
    _byKey.reserve(rows.size());
    for (const auto& row : rows)
    {
        if (row.Key.empty() || row.Key.front() == '#')
            continue;
        if (_byKey.emplace(row.Key, row).second)
            _keys.push_back(row.Key);
    }
}

std::optional<LocalizationConfig> LocalizationCatalog::TryGet(std::string_view key) const
{
    if (key.empty())
        return std::nullopt;
    auto found = _byKey.find(std::string(key));
    if (found == _byKey.end())
        return std::nullopt;
    return found->second;
}

} // namespace Quellmark
