/*
 * Turns a ranking board into request text, with the season board as the fallback.
 */
#include "game/data/types/RankTypeExtensions.h"

namespace Quellmark {

std::string_view ToServerString(RankType rankType)
{
    switch (rankType)
    {
    case RankType::Total: return "TOTAL";
    case RankType::Best: return "BEST";
    default: return "SEASON";
    }
}

} // namespace Quellmark
