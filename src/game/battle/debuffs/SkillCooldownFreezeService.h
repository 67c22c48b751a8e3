#pragma once

#include "game/battle/debuffs/ISkillCooldownFreezeService.h"
#include "game/battle/debuffs/PlayerFlagLockService.h"
#include "game/data/models/PlayerModel.h"

namespace Quellmark {

// Stops the held skills' cooldowns for a while after the nuke whale's pulse.
using SkillCooldownFreezeService =
    PlayerFlagLockService<ISkillCooldownFreezeService, &PlayerModel::IsSkillCooldownFrozen>;

} // namespace Quellmark
