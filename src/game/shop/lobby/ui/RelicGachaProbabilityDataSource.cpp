/*
 * Turns the shop's relic weights into percentage rows with names and icons from the relic table.
 * GetProbabilityItems rebuilds the rows through BuildItems and keeps them in a member, so the
 * pointer it returns has an owner. Missing services lead to an empty list or plainer labels, not
 * to an error.
 */
#include "game/shop/lobby/ui/RelicGachaProbabilityDataSource.h"

#include "engine/core/Format.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/shop/IShopService.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <array>

namespace Quellmark::Shop {

RelicGachaProbabilityDataSource::RelicGachaProbabilityDataSource(
    std::shared_ptr<Contracts::IShopService> shopService,
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configsProvider,
    std::shared_ptr<ILocalizationService> localizationService)
    : _shopService(std::move(shopService))
    , _configsProvider(std::move(configsProvider))
    , _localizationService(std::move(localizationService))
{}

const std::vector<GachaProbabilitySlotData>* RelicGachaProbabilityDataSource::GetProbabilityItems()
{
    // The returned pointer stays the same between calls, but each call replaces the rows, so
    // references to single rows do not outlast the next one.
    _items = BuildItems();
    return &_items;
}

std::string RelicGachaProbabilityDataSource::GetListTitle()
{
    return _localizationService ? _localizationService->Get(LocalizationKeys::UiRelicGachaProbabilityTitle)
                                : std::string();
}

std::vector<GachaProbabilitySlotData> RelicGachaProbabilityDataSource::BuildItems() const
{
    std::vector<GachaProbabilitySlotData> items;
    if (!_shopService)
        return items;
    const auto& rows = _shopService->GetRelicGachaProbabilities();
    std::int64_t total = 0;
    for (const auto& row : rows)
        if (row.Weight > 0)
            total += row.Weight;
    // With no rows, or no positive weight among them, the list stays empty and the division below
    // cannot meet a zero total.
    if (total < 1)
        return items;
    std::shared_ptr<const Tavrik::DataExtensions::ConfigTable<RelicConfig>> relics;
    if (_configsProvider)
        relics = _configsProvider->GetConfigsDictionary<RelicConfig>();
    for (const auto& row : rows)
    {
        // Must skip the same rows as the sum above, or the percentages would not add up to 100.
        if (row.Weight <= 0)
            continue;
        // A relic without a config still gets its row, with a fallback label and no icon address.
        const RelicConfig* relic = relics ? relics->Find(row.Id) : nullptr;
        GachaProbabilitySlotData item;
        item.Label = ResolveLabel(row.Id, relic ? &relic->Name : nullptr, relic ? &relic->NameKey : nullptr);
        // Weights 1, 3 and 0 total 4 and give rows of 25 and 75 percent; the third gets none.
        item.Probability = static_cast<float>(row.Weight) / static_cast<float>(total) * 100.0f;
        item.IconAddress = relic ? relic->IconAddress : std::string();
        items.push_back(std::move(item));
    }
    return items;
}

std::string RelicGachaProbabilityDataSource::ResolveLabel(std::int32_t relicId, const std::string* name,
                                                          const std::string* nameKey) const
{
    // The translated name comes first, then the plain name, then a text built from the id; without
    // localization, relic 7 with no name is labelled "7".
    if (nameKey && !nameKey->empty() && _localizationService)
        return _localizationService->Get(*nameKey);
    if (name && !name->empty())
        return *name;
    if (!_localizationService)
        return std::to_string(relicId);
    const std::array args{Engine::FormatArg(relicId)};
    return _localizationService->Get(LocalizationKeys::UiRelicFallbackName, args);
}

} // namespace Quellmark::Shop
