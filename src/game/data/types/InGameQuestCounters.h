#pragma once

#include <cstdint>
#include <string_view>

namespace Quellmark {

// What one battle counts towards quest progress. The daily quests and the newbie training each keep
// one: zeroed when a battle starts, counted into during it, added to the quests and zeroed at the flush.
struct InGameQuestCounters
{
    static constexpr std::string_view TypeName = "InGameQuestCounters";
    std::int32_t MonsterKill = 0;
    std::int32_t BossKill = 0;
    std::int32_t UnitSummon = 0;
    std::int32_t GamePlayed = 0;
    std::int32_t SkillElementUpgrade = 0;
    std::int32_t UnitUpgrade = 0;
    std::int32_t SkillCraft = 0;
    std::int32_t SummonProbabilityUpgrade = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("MonsterKill", MonsterKill);
        v("BossKill", BossKill);
        v("UnitSummon", UnitSummon);
        v("GamePlayed", GamePlayed);
        v("SkillElementUpgrade", SkillElementUpgrade);
        v("UnitUpgrade", UnitUpgrade);
        v("SkillCraft", SkillCraft);
        v("SummonProbabilityUpgrade", SummonProbabilityUpgrade);
    }

    bool operator==(const InGameQuestCounters&) const = default;
};

} // namespace Quellmark
