#pragma once

#include "game/data/configs/ArkSeasonConfigs.h"

namespace Quellmark::Modes {

// The release switch of the whole Ark mode, read by the lobby's entries to it.
struct ArkReleaseGate final
{
    static constexpr bool IsReleased = true;
};

// The Ark settings when their table has no row: the mode opens at player level 10.
struct ArkSettingsFallback final
{
    static constexpr std::int32_t UnlockPlayerLevel = 10;

    static ArkSettingsConfig Create()
    {
        ArkSettingsConfig settings;
        settings.UnlockPlayerLevel = UnlockPlayerLevel;
        return settings;
    }
};

} // namespace Quellmark::Modes
