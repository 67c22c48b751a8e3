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
    if (const auto* row = Find(key))
        return *row;
    return std::nullopt;
}

const LocalizationConfig* LocalizationCatalog::Find(std::string_view key) const
{
    if (key.empty())
        return nullptr;
    auto found = _byKey.find(std::string(key));
    return found == _byKey.end() ? nullptr : &found->second;
}

} // namespace Quellmark
