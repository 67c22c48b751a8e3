#pragma once

#include "game/contracts/GameForward.h"

#include <string>

namespace Quellmark {
class IUnitService;
struct UnitConfig;
} // namespace Quellmark

namespace Quellmark::Ui {

// The unit info popup's values that the unit panel and the board tap both fill in the same way.
class UnitInfoValues final
{
public:
    UnitInfoValues() = delete;

    // Seconds between two casts, from the unit on the board when it stands there, else its resolved
    // stats, else its row; negative for a unit that never casts.
    static float CooldownSeconds(const UnitConfig& config, const IUnitService& units, IUnitStatsResolver* stats);
    // The localized description with the unit's current damage as {0}; empty without localization.
    static std::string Description(const UnitConfig& config, const ILocalizationService* localization,
                                   IUnitStatsResolver* stats);
};

} // namespace Quellmark::Ui
