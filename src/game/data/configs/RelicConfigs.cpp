/*
 * Evaluates a relic's linear effect value, leaving EffectCap for the caller to apply.
 */
#include "game/data/configs/RelicConfigs.h"

namespace Quellmark {

float RelicValueAtLevel(const RelicConfig& relic, std::int32_t level)
{
    if (level < 1)
        return 0;
    return relic.BaseValue + relic.PerLevelValue * static_cast<float>(level - 1);
}

} // namespace Quellmark
