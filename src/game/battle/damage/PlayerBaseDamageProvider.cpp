/*
 * Supplies the base damage from the bunker's attack power, read anew at each call, and zero for
 * the two multiplier terms that have no source here.
 */
#include "game/battle/damage/PlayerBaseDamageProvider.h"

#include "game/data/models/PlayerModel.h"

namespace Quellmark {

PlayerBaseDamageProvider::PlayerBaseDamageProvider(PlayerModel* player)
    : _player(player)
{}

float PlayerBaseDamageProvider::GetBaseDamage()
{
    if (!_player)
        return 100.0f;
    // An attack power of 50 gives (0.5 + 1) * 100 = 150.
    return (_player->ComputedAttackPower.Value() / 100.0f + 1.0f) * 100.0f;
}

float NullUnitMultiplierProvider::GetUnitMultiplier(SkillId)
{
    return 0.0f;
}

float NullUWMultiplierProvider::GetUWMultiplier(SkillId)
{
    return 0.0f;
}

} // namespace Quellmark
