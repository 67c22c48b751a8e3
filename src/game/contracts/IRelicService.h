#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The player's relics as the battle reads them: capped effect values by effect id.
class IRelicService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRelicService> Declared{"Quellmark.Contracts", "IRelicService"};

    virtual ~IRelicService() = default;

    // 1 + the relic bonus percent of hits of the element, over 100.
    virtual float GetDamageMultiplier(ElementType element) const = 0;
    // 0 for a relic below level 1 or without a row; otherwise the value at its level, capped.
    virtual float GetEffectValue(std::int32_t effectId) const = 0;
    // The row's cap of the effect, 0 for none; the reader applies it.
    virtual std::int32_t GetEffectCap(std::int32_t effectId) const = 0;
};

} // namespace Quellmark::Contracts
