/*
 * Compares with a relative tolerance: near 1000 it is about 0.001. The tiny floor lets two zeros
 * pass the strict comparison.
 */
#include "framework/ui/Approximately.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavrik::UiService {

bool Approximately(float a, float b)
{
    return std::fabs(a - b) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

} // namespace Tavrik::UiService
