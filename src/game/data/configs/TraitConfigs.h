#pragma once

#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// A trait that a reroll can draw into a slot: its grade, effect and the range of its rolled value.
// SubValue is read only for the dash strike, as its least distance. "{a}" in the description
// stands for the rolled value.
struct TraitConfig
{
    static constexpr std::string_view TypeName = "TraitConfig";
    std::int32_t Id = 0;
    TraitGrade Grade = {};
    TraitEffectType EffectType = {};
    std::int32_t TargetUnitId = 0;
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    std::int32_t SubValue = 0;
    std::string Name;
    std::string NameKey;
    std::string Description;
    std::string DescriptionKey;
    std::string IconAddressable;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Grade", Grade);
        v("EffectType", EffectType);
        v("TargetUnitId", TargetUnitId);
        v("MinValue", MinValue);
        v("MaxValue", MaxValue);
        v("SubValue", SubValue);
        v("Name", Name);
        v("NameKey", NameKey);
        v("Description", Description);
        v("DescriptionKey", DescriptionKey);
        v("IconAddressable", IconAddressable);
    }
};

// The weight of a trait grade in normal and premium rerolls.
struct TraitGradeWeightConfig
{
    static constexpr std::string_view TypeName = "TraitGradeWeightConfig";
    std::int32_t Id = 0;
    TraitGrade Grade = {};
    std::int32_t NormalWeight = 0;
    std::int32_t PremiumWeight = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Grade", Grade);
        v("NormalWeight", NormalWeight);
        v("PremiumWeight", PremiumWeight);
    }
};

// The prices of a reroll with LockedCount slots locked, in the two reroll currencies.
struct TraitRerollCostConfig
{
    static constexpr std::string_view TypeName = "TraitRerollCostConfig";
    std::int32_t Id = 0;
    std::int32_t LockedCount = 0;
    std::int32_t NormalCost = 0;
    std::int32_t PremiumCost = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("LockedCount", LockedCount);
        v("NormalCost", NormalCost);
        v("PremiumCost", PremiumCost);
    }
};

// A trait slot, open once the sum of all unit levels reaches RequiredTotalUnitLevel; rows in Id order.
struct TraitSlotUnlockConfig
{
    static constexpr std::string_view TypeName = "TraitSlotUnlockConfig";
    std::int32_t Id = 0;
    std::int32_t RequiredTotalUnitLevel = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("RequiredTotalUnitLevel", RequiredTotalUnitLevel);
    }
};

} // namespace Quellmark
