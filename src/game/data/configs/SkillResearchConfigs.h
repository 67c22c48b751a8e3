#pragma once

#include "game/data/types/CombatTypes.h"
#include "game/data/types/SkillResearchTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// A node of the skill research tree: its branch and place, what it needs first and costs, and the
// effect it adds to one skill (TargetSkillId) or, with 0, to every skill of its branch. In the
// description "{a}" to "{d}" stand for ValueA to ValueD.
struct SkillResearchNodeConfig
{
    static constexpr std::string_view TypeName = "SkillResearchNodeConfig";
    std::int32_t Id = 0;
    ElementType Branch = {};
    std::int32_t Tier = 0;
    SkillResearchNodeType NodeType = {};
    std::int32_t PrerequisiteId = 0;
    std::int32_t TargetSkillId = 0;
    SkillResearchEffectParam EffectParam = {};
    SkillResearchEffectOp EffectOp = {};
    float ValueA = 0;
    float ValueB = 0;
    float ValueC = 0;
    float ValueD = 0;
    float SizeMultiplier = 0;
    float DamageMultiplier = 0;
    std::int32_t RequiredPoints = 0;
    std::string Name;
    std::string NameKey;
    std::string Description;
    std::string DescriptionKey;
    std::string IconAddressable;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Branch", Branch);
        v("Tier", Tier);
        v("NodeType", NodeType);
        v("PrerequisiteId", PrerequisiteId);
        v("TargetSkillId", TargetSkillId);
        v("EffectParam", EffectParam);
        v("EffectOp", EffectOp);
        v("ValueA", ValueA);
        v("ValueB", ValueB);
        v("ValueC", ValueC);
        v("ValueD", ValueD);
        v("SizeMultiplier", SizeMultiplier);
        v("DamageMultiplier", DamageMultiplier);
        v("RequiredPoints", RequiredPoints);
        v("Name", Name);
        v("NameKey", NameKey);
        v("Description", Description);
        v("DescriptionKey", DescriptionKey);
        v("IconAddressable", IconAddressable);
    }
};

// The research settings: the reset tokens that a reset of the whole tree costs.
struct SkillResearchSettingsConfig
{
    static constexpr std::string_view TypeName = "SkillResearchSettingsConfig";
    std::int32_t ResetCost = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("ResetCost", ResetCost);
    }
};

} // namespace Quellmark
