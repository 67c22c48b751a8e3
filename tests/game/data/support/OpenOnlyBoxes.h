#pragma once

#include "game/data/configs/ShopConfigs.h"
#include "game/data/contracts/IRandomBoxService.h"

#include <vector>

namespace Testing {

// A box service that knows no box: a test double derives from it and answers Open its own way.
class OpenOnlyBoxes : public Quellmark::IRandomBoxService
{
public:
    std::optional<Quellmark::RandomBoxConfig> TryGetBox(std::int32_t) const override { return std::nullopt; }
    const std::vector<Quellmark::RandomBoxConfig>& GetAllBoxes() const override { return _boxes; }
    const std::vector<Quellmark::RandomBoxEntryConfig>& GetEntries(std::int32_t) const override { return _entries; }
    std::int32_t GetTotalWeight(std::int32_t) const override { return 0; }
    float GetProbabilityPercent(std::int32_t, std::int32_t) const override { return 0.0f; }
    std::string ResolveEntryIconAddress(const Quellmark::RandomBoxEntryConfig&) const override { return {}; }
    std::string ResolveEntryDisplayName(const Quellmark::RandomBoxEntryConfig&) const override { return {}; }
    Quellmark::RewardRarity ResolveEntryRarity(const Quellmark::RandomBoxEntryConfig&) const override
    {
        return Quellmark::RewardRarity::Normal;
    }

private:
    std::vector<Quellmark::RandomBoxConfig> _boxes;
    std::vector<Quellmark::RandomBoxEntryConfig> _entries;
};

// An entry of box `boxId` that pays `amount` of `type`, drawn with weight 1, at `order` in the box's list.
inline Quellmark::RandomBoxEntryConfig CurrencyEntry(std::int32_t id, std::int32_t boxId,
                                                     Quellmark::StageRewardType type, std::int32_t amount,
                                                     std::int32_t order)
{
    return {.Id = id,
            .BoxId = boxId,
            .Kind = Quellmark::RandomBoxRewardKind::Currency,
            .RewardType = type,
            .SkinId = 0,
            .NestedBoxId = 0,
            .Amount = amount,
            .Weight = 1,
            .Order = order};
}

} // namespace Testing
