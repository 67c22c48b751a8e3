#pragma once

#include "framework/FrameworkForward.h"
#include "game/data/configs/HordeConfigs.h"

namespace Quellmark::Modes {

// The Horde settings that hold when the table has no row.
struct HordeSettingsFallback final
{
    static HordeSettingsConfig Create();
};

// The settings row, read afresh on every use, or the fall-back.
HordeSettingsConfig ReadHordeSettings(const Tavrik::DataExtensions::IConfigsProvider& configs);

} // namespace Quellmark::Modes
