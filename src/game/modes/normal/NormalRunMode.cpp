/*
 * Sets up the normal run with default rules and the normal wave runner.
 */
#include "game/modes/normal/NormalRunMode.h"

namespace Quellmark::Modes {

NormalRunMode::NormalRunMode()
    : RunMode(Contracts::RunModeKind::Normal, Contracts::RunRules{}, Contracts::WaveRunnerKind::Normal)
{}

} // namespace Quellmark::Modes
