#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/ui/kit/probability/GachaProbabilityData.h"

#include <memory>
#include <string>
#include <vector>

namespace Quellmark::Contracts {
class IShopService;
}

namespace Quellmark::Shop {

// The relic gacha's chances for the probability list: one row a relic that can be drawn, its share of
// the weights in percent, under its name and icon. The rows are built anew on every call.
class RelicGachaProbabilityDataSource final : public IGachaProbabilityDataSource
{
public:
    RelicGachaProbabilityDataSource(std::shared_ptr<Contracts::IShopService> shopService,
                                    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configsProvider,
                                    std::shared_ptr<ILocalizationService> localizationService);

    const std::vector<GachaProbabilitySlotData>* GetProbabilityItems() override;
    std::string GetListTitle() override;
    std::string GetGuideText() override { return {}; }
    void OnClickItem(int) override {}
    bool ShouldShowDetail() const override { return false; }

    std::vector<GachaProbabilitySlotData> BuildItems() const;

private:
    std::string ResolveLabel(std::int32_t relicId, const std::string* name, const std::string* nameKey) const;

    std::shared_ptr<Contracts::IShopService> _shopService;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<ILocalizationService> _localizationService;
    std::vector<GachaProbabilitySlotData> _items;
};

} // namespace Quellmark::Shop
