#pragma once

#include "game/contracts/IUnitMatchedWeaponState.h"

#include <unordered_map>

namespace Quellmark {

// The unit-matched weapons of the run by unit config id, written by their runtime and read by the unit
// stats, cooldowns, targeting and skills.
class UnitMatchedWeaponState final : public Contracts::IUnitMatchedWeaponState
{
public:
    float GetBonus(std::int32_t unitConfigId, std::string_view effectKey) const override;
    bool IsActive(std::int32_t unitConfigId) const override;
    bool UsesDensestCenter(std::int32_t unitConfigId) const override;
    void Register(std::int32_t unitConfigId, const Contracts::UnitMatchedWeaponSnapshot& snapshot) override;
    void SetActive(std::int32_t unitConfigId, bool active) override;
    void Unregister(std::int32_t unitConfigId) override;

private:
    struct Entry
    {
        Contracts::UnitMatchedWeaponSnapshot Snapshot;
        bool Active = false;
    };

    std::unordered_map<std::int32_t, Entry> _entries;
};

} // namespace Quellmark
