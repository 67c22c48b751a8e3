#pragma once

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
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

    // The settings row, or the built-in defaults when the table has none.
    static HordeCombatSettingsConfig Read(const Tavrik::DataExtensions::IConfigsProvider& configs)
    {
        try
        {
            if (auto settings = configs.TryGetConfig<HordeCombatSettingsConfig>())
                return *settings;
        }
        catch (const Engine::KeyNotFoundError&)
        {}
        return Create();
    }
};

} // namespace Quellmark::Contracts
