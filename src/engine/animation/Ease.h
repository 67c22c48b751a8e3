#pragma once

#include "engine/core/EnumNames.h"

namespace Engine {

// How a tween's progress maps to its value. The back eases overshoot by the usual 1.70158.
enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};
ENGINE_ENUM_NAMES(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
                  InBack, OutBack, InOutBack)

// The eased value at progress `t`, which is held to 0..1; 0 gives 0 and 1 gives 1 for every ease.
float EaseValue(Ease ease, float t);

} // namespace Engine
