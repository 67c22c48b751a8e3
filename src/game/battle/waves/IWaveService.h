#pragma once

// The wave service is a contract, so that a mode's own runner can play a run's waves.
#include "game/contracts/battle/IWaveService.h"
