#pragma once

#include "engine/core/Format.h"

namespace Engine {

// The separators that a grouped number ("N0", "{0:N1}") is written with when no culture is passed: the
// invariant culture's until the game names its language's, so that an amount reads "1.234" in German
// wherever it is formatted. Other formats and every explicit culture are left as they are, so data
// written with the invariant culture stays the same in every language.
void SetGroupedNumberCulture(const NumberCulture& culture);
NumberCulture GroupedNumberCulture();

} // namespace Engine
