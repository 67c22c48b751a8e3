#pragma once

#include "game/data/configs/HordeConfigs.h"

namespace Quellmark::Contracts {

// The Horde settings that hold when the table has no row.
struct HordeCombatSettingsFallback final
{
    static HordeCombatSettingsConfig Create()
    {
        HordeCombatSettingsConfig settings;
        settings.StartMineralDefault = 50;
        settings.ScoreDifficultyCoeff = 100000;
        settings.ScoreWaveClearCoeff = 500;
        settings.ScoreBossKillCoeff = 50;
        settings.ScoreEliteKillCoeff = 10;
        settings.ScoreNormalKillCoeff = 1;
        settings.CritRateCapPercent = 100;
        settings.TotalWaves = 20;
        return settings;
    }
};

} // namespace Quellmark::Contracts
