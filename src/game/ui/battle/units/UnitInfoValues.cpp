/*
 * Works out a unit's cast interval and description text without keeping any state, falling back to
 * a simpler source when a service or the live unit is absent.
 */
#include "game/ui/battle/units/UnitInfoValues.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "game/battle/stats/UnitCooldownCalculator.h"
#include "game/battle/units/IUnitService.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Ui {

float UnitInfoValues::CooldownSeconds(const UnitConfig& config, const IUnitService& units, IUnitStatsResolver* stats)
{
    // The reduction depends on the unit id alone, so the same value goes into whichever of the
    // three sources is used.
    const float reduction = UnitCooldownCalculator::ResolveWeaponCooldownReduction(config.Id);
    if (const auto live = units.TryGetActiveUnitStats(config.Id))
        return UnitCooldownCalculator::Compute(*live, reduction);
    if (stats)
        return UnitCooldownCalculator::Compute(stats->Resolve(config.Id), reduction);
    return UnitCooldownCalculator::Compute(config, reduction);
}

std::string UnitInfoValues::Description(const UnitConfig& config, const ILocalizationService* localization,
                                        IUnitStatsResolver* stats)
{
    if (!localization)
        return {};
    // Without resolved stats there is no damage figure, so the text is fetched with no arguments.
    if (!stats)
        return localization->Get(config.DescriptionKey);
    // The total is rounded to a whole number first, so 41.7 reads as 42.
    const auto total = Engine::RoundToInt(static_cast<double>(stats->GetDamageBreakdown(config.Id).Total));
    const Engine::FormatArg args[] = {total, std::string()};
    return localization->Get(config.DescriptionKey, args);
}

} // namespace Quellmark::Ui
