#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// What an extra reward of a skill gacha pull grants.
enum class SkillGachaRewardKind : std::int32_t
{
    Empty = 0,
    Skill = 1,
    Gold = 2,
    Gem = 3,
    ReinforcementStone = 4,
    UnidentifiedSkill = 5,
};
ENGINE_ENUM_NAMES(SkillGachaRewardKind, Empty, Skill, Gold, Gem, ReinforcementStone, UnidentifiedSkill)

// The lobby skill gacha's prices and pity counters: for each of grades 4 to 6, the pull count that
// triggers its guarantee and how many copies it guarantees. Only the first row is used.
struct SkillGachaCostConfig
{
    static constexpr std::string_view TypeName = "SkillGachaCostConfig";
    std::int32_t Id = 0;
    std::int32_t SinglePullCost = 0;
    std::int32_t TenPullCost = 0;
    std::int32_t PullsPerTenButton = 0;
    std::int32_t PityGrade4Threshold = 0;
    std::int32_t PityGrade4MaxCount = 0;
    std::int32_t PityGrade5Threshold = 0;
    std::int32_t PityGrade5MaxCount = 0;
    std::int32_t PityGrade6Threshold = 0;
    std::int32_t PityGrade6MaxCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("SinglePullCost", SinglePullCost);
        v("TenPullCost", TenPullCost);
        v("PullsPerTenButton", PullsPerTenButton);
        v("PityGrade4Threshold", PityGrade4Threshold);
        v("PityGrade4MaxCount", PityGrade4MaxCount);
        v("PityGrade5Threshold", PityGrade5Threshold);
        v("PityGrade5MaxCount", PityGrade5MaxCount);
        v("PityGrade6Threshold", PityGrade6Threshold);
        v("PityGrade6MaxCount", PityGrade6MaxCount);
    }
};

// For one grade, the weights of getting 0 to 5 copies of it in one pull.
struct SkillGachaGradeCountConfig
{
    static constexpr std::string_view TypeName = "SkillGachaGradeCountConfig";
    std::int32_t Id = 0;
    std::int32_t Grade = 0;
    std::int32_t Count0Weight = 0;
    std::int32_t Count1Weight = 0;
    std::int32_t Count2Weight = 0;
    std::int32_t Count3Weight = 0;
    std::int32_t Count4Weight = 0;
    std::int32_t Count5Weight = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Grade", Grade);
        v("Count0Weight", Count0Weight);
        v("Count1Weight", Count1Weight);
        v("Count2Weight", Count2Weight);
        v("Count3Weight", Count3Weight);
        v("Count4Weight", Count4Weight);
        v("Count5Weight", Count5Weight);
    }
};

// An extra reward of a pull, rolled by itself with Probability percent.
struct SkillGachaItemConfig
{
    static constexpr std::string_view TypeName = "SkillGachaItemConfig";
    std::int32_t Id = 0;
    SkillGachaRewardKind RewardKind = {};
    std::int32_t RewardId = 0;
    std::int32_t Amount = 0;
    float Probability = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("RewardKind", RewardKind);
        v("RewardId", RewardId);
        v("Amount", Amount);
        v("Probability", Probability);
    }
};

} // namespace Quellmark
