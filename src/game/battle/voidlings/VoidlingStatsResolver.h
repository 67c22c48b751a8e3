#pragma once

#include "game/data/models/VoidlingModel.h"

#include <cstdint>

namespace Quellmark {

struct UnitSubSkillConfig;

// The factors a superior voidling applies to the stats and damage it is summoned with.
struct VoidlingStatMultipliers
{
    float HpMul = 1;
    float DamageMul = 1;
    float AttackSpeedMul = 1;
    float MoveSpeedMul = 1;

    static constexpr VoidlingStatMultipliers None() { return {}; }
};

// Turns the voidling sub-skill rows into the stats, damage and superior factors of summoned voidlings.
class VoidlingStatsResolver
{
public:
    static constexpr std::int32_t FallbackMaxHp = 5;
    static constexpr float FallbackAttackCoeff = 222.222f;

    VoidlingStatsResolver() = delete;

    // At least one.
    static std::int32_t ResolveCount(const UnitSubSkillConfig& config);
    // Speed, attack speed and range of the row; each that is not positive becomes 1.
    static VoidlingStats BuildStats(const UnitSubSkillConfig& config, std::int32_t maxHp);
    // The row's share of the bunker's maximum health, at least 1.
    static std::int32_t ResolveMaxHp(const UnitSubSkillConfig& config, std::int32_t bunkerMaxHp);
    // The row's coefficient for each level of the player's skill collection.
    static std::int32_t ResolveAttackDamage(const UnitSubSkillConfig& config, std::int32_t totalSkillLevel);
    // The row's chance and its factors grown by a percent per unit level.
    static void ResolveSuperior(const UnitSubSkillConfig& config, std::int32_t level, float& chancePercent,
                                VoidlingStatMultipliers& multipliers);
};

} // namespace Quellmark
