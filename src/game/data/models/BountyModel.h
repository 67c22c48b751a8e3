#pragma once

#include "framework/data/ObservableField.h"

#include <cstdint>
#include <tsl/ordered_map.h>

namespace Quellmark {

// The state of player-summoned bounty enemies during a run: the summon cooldown, whether a summon is
// allowed, and the bounty config of each living bounty enemy by its instance id.
class BountyModel final
{
public:
    template <typename T>
    using Field = Tavrik::DataExtensions::ObservableField<T>;

    BountyModel() = default;
    BountyModel(const BountyModel&) = delete;
    BountyModel& operator=(const BountyModel&) = delete;

    Field<float> CooldownRemaining{0.0f};
    Field<bool> IsSummonReady{false};
    tsl::ordered_map<std::int32_t, std::int32_t> ActiveBountyEnemies;

    void Reset();
};

} // namespace Quellmark
