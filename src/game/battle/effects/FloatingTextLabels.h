#pragma once

#include "game/data/types/CombatTypes.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <string_view>

namespace Quellmark {

// The localization keys of the short words that float over the fight.
class FloatingTextLabels final
{
public:
    static constexpr std::string_view MissKey = LocalizationKeys::FloatingTextMiss;
    static constexpr std::string_view EvadeKey = LocalizationKeys::FloatingTextEvade;
    static constexpr std::string_view BreakKey = LocalizationKeys::FloatingTextBreak;
    static constexpr std::string_view BunkerShieldBlockKey = LocalizationKeys::FloatingTextBunkerShieldBlock;

    FloatingTextLabels() = delete;

    // The word shown when an enemy ignores a debuff; empty for a debuff that has none.
    static std::string_view GetImmuneLabelKey(DebuffType type);
};

} // namespace Quellmark
