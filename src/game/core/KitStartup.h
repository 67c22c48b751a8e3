#pragma once

#include "game/core/GameEnvironment.h"

namespace Quellmark::Core {

// Hands the machine's analytics, crash and attribution kits to the bound analytics service, each as
// one of its providers; a kit that fails to start is left out with a warning.
void StartAnalyticsKits(const GameEnvironment& environment);

} // namespace Quellmark::Core
