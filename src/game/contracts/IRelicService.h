#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// The player's relics: their levels and spare copies, the effect values that battle rules read by
// relic id, and the gold upgrades that spend copies.
class IRelicService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRelicService> Declared{"Quellmark.Contracts", "IRelicService"};

    virtual ~IRelicService() = default;

    // 0 for a relic not owned.
    virtual std::int32_t GetRelicLevel(std::int32_t relicId) const = 0;
    // The copies not yet spent on upgrades.
    virtual std::int32_t GetRelicCopies(std::int32_t relicId) const = 0;
    virtual std::int32_t GetTotalRelicLevel() const = 0;
    // 0 for a relic below level 1 or without a row; otherwise the value at its level, uncapped.
    virtual float GetEffectValue(std::int32_t relicId) const = 0;
    // The row's cap of the effect, 0 for none; the reader applies it.
    virtual std::int32_t GetEffectCap(std::int32_t relicId) const = 0;
    // 1 + the relic bonus percent of hits of the element, over 100.
    virtual float GetDamageMultiplier(ElementType element) const = 0;
    virtual bool CanUpgrade(std::int32_t relicId) const = 0;
    virtual bool TryUpgrade(std::int32_t relicId) = 0;
    // The first copy of a relic not yet owned becomes the relic itself, at level 1.
    virtual void AddCopies(std::int32_t relicId, std::int32_t count) = 0;
    virtual void MarkRelicAsViewed(std::int32_t relicId) = 0;
    virtual void ResetAll() = 0;
    // In table order.
    virtual const std::vector<RelicConfig>& GetAllRelicConfigs() const = 0;
    // The step up from the level; none for the highest level.
    virtual std::optional<RelicUpgradeConfig> GetUpgradeConfig(std::int32_t level) const = 0;
};

} // namespace Quellmark::Contracts
