#pragma once

#include "game/contracts/IDamageProviders.h"

namespace Quellmark {

class PlayerModel;

// The base damage of the bunker's skills: 100 plus the bunker's attack power in percent points.
class PlayerBaseDamageProvider final : public Contracts::IBaseDamageProvider
{
public:
    // Without a bunker the base damage is 100.
    explicit PlayerBaseDamageProvider(PlayerModel* player);

    float GetBaseDamage() override;

private:
    PlayerModel* _player;
};

// The unit term of the damage sum outside the Ark mode: none.
class NullUnitMultiplierProvider final : public Contracts::IUnitMultiplierProvider
{
public:
    float GetUnitMultiplier(SkillId skillId) override;
};

// The per-skill weapon term of the damage sum outside the Ark mode: none.
class NullUWMultiplierProvider final : public Contracts::IUWMultiplierProvider
{
public:
    float GetUWMultiplier(SkillId skillId) override;
};

} // namespace Quellmark
