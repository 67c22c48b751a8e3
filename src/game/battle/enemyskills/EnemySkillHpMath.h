#pragma once

#include <cstdint>

namespace Quellmark {

// Turns a percent of maximum health into the points of an enemy shield or heal.
class EnemySkillHpMath final
{
public:
    EnemySkillHpMath() = delete;

    // Rounded half to even and kept within 0 and the 32-bit maximum; 0 for no percent or no health.
    static std::int32_t PercentOfMaxHp(float percent, std::int64_t maxHp);
};

} // namespace Quellmark
