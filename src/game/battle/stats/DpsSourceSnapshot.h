#pragma once

#include <cstdint>

namespace Quellmark {

// One damage source's statistics at one moment: a skill by its config id or a unit by its config id.
struct DpsSourceSnapshot
{
    std::int32_t ConfigId = 0;
    std::int64_t TotalDamage = 0;
    std::int64_t HitCount = 0;
    // Seconds of game time the source was present, its current span included.
    double ActiveSeconds = 0;

    bool operator==(const DpsSourceSnapshot&) const = default;
};

} // namespace Quellmark
