#pragma once

#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/types/MetaTypes.h"
#include "game/data/types/RewardItem.h"

#include <tsl/ordered_map.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Quellmark::Modes {

// Reward slots summed by kind and by box, each in the order first seen: a slot with a box adds at least
// one of it, any other slot its amount of its kind when there is one.
struct HordeRewardMerge
{
    tsl::ordered_map<StageRewardType, std::int32_t> Currencies;
    tsl::ordered_map<std::int32_t, std::int32_t> Boxes;

    void Add(StageRewardType type, std::int32_t amount, std::int32_t randomBoxId);
    // A granted currency as a reward item.
    static RewardItem Currency(StageRewardType type, std::int32_t amount);
    // Grants each summed kind through `grantCurrency`, listing the kinds it took, then opens each box and
    // lists it as an item of its count, with its draws.
    void Grant(const std::function<bool(StageRewardType, std::int32_t)>& grantCurrency,
               std::vector<RewardItem>& granted, std::vector<RandomBoxOpenResult>& results) const;
};

} // namespace Quellmark::Modes
