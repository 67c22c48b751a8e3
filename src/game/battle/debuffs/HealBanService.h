#pragma once

#include "game/battle/debuffs/IHealBanService.h"
#include "game/battle/debuffs/PlayerFlagLockService.h"
#include "game/data/models/PlayerModel.h"

namespace Quellmark {

// Blocks every heal of the bunker for a while after a lava projectile hits it.
using HealBanService = PlayerFlagLockService<IHealBanService, &PlayerModel::IsHealBanned>;

} // namespace Quellmark
