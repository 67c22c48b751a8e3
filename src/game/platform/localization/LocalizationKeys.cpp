/*
 * Turns a horde tier into its text key: None takes a whole constant, value 3 gives horde.tier.3.
 */
#include "game/platform/localization/LocalizationKeys.h"

namespace Quellmark {

std::string LocalizationKeys::HordeTierNameKey(HordeTier tier)
{
    if (tier == HordeTier::None)
        return std::string(HordeTierNameNone);
    return std::string(HordeTierNamePrefix) + std::to_string(static_cast<std::int32_t>(tier));
}

} // namespace Quellmark
