#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

// How a pass earns its points, when it starts over and how it is unlocked.

namespace Quellmark {

enum class PassProgressType : std::int32_t
{
    WaveSum = 0,
    MissionPoint = 1,
    WaveRunPoint = 2,
    KillPoint = 3,
    ArkStageProgress = 4,
    EntryPoint = 5,
};
ENGINE_ENUM_NAMES(PassProgressType, WaveSum, MissionPoint, WaveRunPoint, KillPoint, ArkStageProgress, EntryPoint)

enum class PassResetType : std::int32_t
{
    Permanent = 0,
    Season = 1,
};
ENGINE_ENUM_NAMES(PassResetType, Permanent, Season)

enum class PassUnlockMethod : std::int32_t
{
    Free = 0,
    Gem = 1,
    Iap = 2,
};
ENGINE_ENUM_NAMES(PassUnlockMethod, Free, Gem, Iap)

} // namespace Quellmark
