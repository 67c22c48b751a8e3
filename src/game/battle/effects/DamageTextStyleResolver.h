#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <optional>

namespace Quellmark {

// Picks the floating number's style from a hit's element and critical flag, and shows it.
class DamageTextStyleResolver final
{
public:
    DamageTextStyleResolver() = delete;

    // Nothing without a damage text service.
    static void ShowDamage(Contracts::IDamageTextService* damageTextService, std::int32_t damage,
                           Engine::Vector2 position, std::optional<ElementType> element, bool isCritical,
                           std::optional<Engine::Color> colorOverride);
    static void ShowDamage(Contracts::IDamageTextService* damageTextService, std::int32_t damage,
                           Engine::Vector2 position, FloatingTextStyle style);
    // Critical first; otherwise the style of a skill element, else the plain one.
    static FloatingTextStyle ResolveDamageStyle(std::optional<ElementType> element, bool isCritical);
};

} // namespace Quellmark
