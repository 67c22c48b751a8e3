/*
 * Builds the session from the player's configured starting values; the other parts start from
 * their own defaults.
 */
#include "game/data/models/GameSessionModel.h"

#include "game/data/configs/BattleSettingsConfigs.h"

namespace Quellmark {

GameSessionModel::GameSessionModel(const PlayerConfig& playerConfig)
    : _player(playerConfig.MaxHp, playerConfig.StartMineral, playerConfig.BaseAttackPower, playerConfig.StartGas)
{}

} // namespace Quellmark
