#pragma once

#include "game/battle/stats/DpsSourceSnapshot.h"
#include "game/data/types/SkillId.h"

#include <cstdint>
#include <vector>

namespace Quellmark {

// The battle's damage statistics per source, skills by config id and units by config id: the damage
// dealt, the hits and the game time each source was present. One set for the whole app; a run's
// statistics last from its start to the next run's. Hits do not make a source present; presence is
// opened and closed apart from them.
class CombatDpsTracker final
{
public:
    CombatDpsTracker() = delete;

    // Damage of 0 or less is not counted.
    static void AddSkillDamage(SkillId skillId, std::int64_t damage);
    // Unit ids below 1 and damage of 0 or less are not counted.
    static void AddUnitDamage(std::int32_t unitConfigId, std::int64_t damage);
    static void SetSkillActive(SkillId skillId, bool active);
    static void SetUnitActive(std::int32_t unitConfigId, bool active);
    static void DeactivateAllSkills();
    // Refill a caller's list, sources in the order they were first seen since the last reset.
    static void SnapshotSkills(std::vector<DpsSourceSnapshot>& buffer);
    static void SnapshotUnits(std::vector<DpsSourceSnapshot>& buffer);
    static void Reset();

    // Grows with every change a reader can see.
    static std::int64_t Version();
    // Game time since the first damage or presence after the last reset; 0 before it.
    static double ElapsedSeconds();
    // The engine's scaled clock, in seconds.
    static double Now();
};

} // namespace Quellmark
