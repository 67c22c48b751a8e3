/*
 * Supplies the Horde settings from the config row, or from values fixed in code when the lookup
 * yields none.
 */
#include "game/modes/horde/HordeSettings.h"

#include "engine/core/DateTime.h"
#include "game/modes/horde/HordeConfigRows.h"

namespace Quellmark::Modes {

HordeSettingsConfig HordeSettingsFallback::Create()
{
    HordeSettingsConfig settings;
    settings.UnlockCondition = 7;
    settings.DailyChallengeCount = 3;
    settings.ChallengePurchaseGemBase = 50;
    settings.ThemeRotationBaseDateUtc = "2025-09-26";
    settings.ClearProgress = 20;
    settings.SeasonResetDayOfWeek = static_cast<std::int32_t>(Engine::DayOfWeek::Friday);
    settings.PassId = 300;
    settings.EntryPassXp = 1;
    return settings;
}

HordeSettingsConfig ReadHordeSettings(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    // The row is taken whole: the fall-back doesn't fill single fields, so a 0 in the table stays
    // 0.
    if (auto settings = HordeSingleRow<HordeSettingsConfig>(configs))
        return *settings;
    return HordeSettingsFallback::Create();
}

} // namespace Quellmark::Modes
