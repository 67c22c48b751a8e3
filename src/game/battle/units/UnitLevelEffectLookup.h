#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/UnitConfigs.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace Quellmark {

// The level effect rows of each unit, in table order.
class IUnitLevelEffectLookup
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitLevelEffectLookup> Declared{"Quellmark.Battle.Units",
                                                                                        "IUnitLevelEffectLookup"};

    virtual ~IUnitLevelEffectLookup() = default;

    // Empty for a unit without rows.
    virtual std::span<const UnitLevelEffectConfig> GetForUnit(std::int32_t unitId) const = 0;
};

// Groups the level effect rows by unit once; rows without a unit are left out.
class UnitLevelEffectLookup final : public IUnitLevelEffectLookup
{
public:
    explicit UnitLevelEffectLookup(const std::vector<UnitLevelEffectConfig>& rows);

    std::span<const UnitLevelEffectConfig> GetForUnit(std::int32_t unitId) const override;

private:
    std::unordered_map<std::int32_t, std::vector<UnitLevelEffectConfig>> _byUnit;
};

} // namespace Quellmark
