#pragma once

#include "game/data/types/RankType.h"

#include <string_view>

namespace Quellmark {

// The board's name in ranking requests: "TOTAL", "BEST", and "SEASON" for every other value.
std::string_view ToServerString(RankType rankType);

} // namespace Quellmark
