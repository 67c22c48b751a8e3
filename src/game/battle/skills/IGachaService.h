#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"
#include "game/data/types/SkillId.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Quellmark {

// The battle's skill draw for minerals and the merge of equal copies into the next grade.
class IGachaService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGachaService> Declared{"Quellmark.Battle", "IGachaService"};

    virtual ~IGachaService() = default;

    // The mineral price of the next draw; 0 while a free draw is pending.
    virtual std::int32_t GetCurrentCost() const = 0;
    virtual bool CanDraw() const = 0;
    // The player's draw; empty when nothing was drawn (and the reason toasted).
    virtual std::optional<SkillId> DrawSkill() = 0;
    // A draw granted by a game effect: no price, guard, forced result, count or free-draw roll.
    virtual std::optional<SkillId> DrawSkillFree(SkillAcquireSource source, Engine::Vector2 worldOrigin) = 0;
    virtual bool CanMerge(SkillId skillId) const = 0;
    virtual bool CanSynthesizeFurther(SkillId skillId) const = 0;
    // The result of grades 1 to 5, which arrives when its trail lands; empty otherwise.
    virtual std::optional<SkillId> MergeSkill(SkillId skillId) = 0;
    virtual std::int32_t MergeRequiredCount() const = 0;
    // Percent per grade, grade 1 first.
    virtual const std::array<float, 6>& GetGradeProbabilities() const = 0;
    // The inventory's bonus capacity from the relics.
    virtual void SyncCapacityBonus() = 0;
};

// The battle's craft: a random element of a chosen grade for gas.
class ICraftService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICraftService> Declared{"Quellmark.Battle", "ICraftService"};

    virtual ~ICraftService() = default;

    // -1 for a grade that cannot be crafted.
    virtual std::int32_t GetCost(std::int32_t grade) const = 0;
    virtual std::optional<SkillId> Craft(std::int32_t grade) = 0;
    virtual std::int32_t MinCraftGrade() const = 0;
    virtual std::int32_t MaxCraftGrade() const = 0;
};

} // namespace Quellmark
