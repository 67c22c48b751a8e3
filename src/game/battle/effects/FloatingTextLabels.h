#pragma once

#include "game/data/types/CombatTypes.h"

#include <string_view>

namespace Quellmark {

// The localization keys of the short words that float over the fight.
class FloatingTextLabels final
{
public:
    static constexpr std::string_view MissKey = "floating_text.miss";
    static constexpr std::string_view EvadeKey = "floating_text.evade";
    static constexpr std::string_view BreakKey = "floating_text.break";
    static constexpr std::string_view BunkerShieldBlockKey = "floating_text.bunker_shield_block";

    FloatingTextLabels() = delete;

    // The word shown when an enemy ignores a debuff; empty for a debuff that has none.
    static std::string_view GetImmuneLabelKey(DebuffType type);
};

} // namespace Quellmark
