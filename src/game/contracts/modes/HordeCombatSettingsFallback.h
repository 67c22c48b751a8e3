#pragma once

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/data/configs/HordeConfigs.h"

namespace Quellmark::Contracts {

// The Horde settings that hold when the table has no row.
struct HordeCombatSettingsFallback final
{
    static HordeCombatSettingsConfig Create() { return HordeCombatSettingsConfig::Defaults(); }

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
