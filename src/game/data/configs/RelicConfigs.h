#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// The relic ids; each relic's effect is tied to its id. The element damage relics are
// ElementDamageBase plus the element's skill index: fire 3, ice 4, thunder 5.
namespace RelicIds {
inline constexpr std::int32_t AllDamage = 1;
inline constexpr std::int32_t BossDamage = 2;
inline constexpr std::int32_t ElementDamageBase = 3;
inline constexpr std::int32_t EnemySlow = 6;
inline constexpr std::int32_t BountyCooldownReduction = 7;
inline constexpr std::int32_t StartMineralBonus = 8;
inline constexpr std::int32_t WaveBonusMinerals = 9;
inline constexpr std::int32_t KillBonusMineral = 10;
inline constexpr std::int32_t BountyRewardBonus = 11;
inline constexpr std::int32_t ManaRecovery = 12;
inline constexpr std::int32_t Capacity = 13;
inline constexpr std::int32_t Grade3Upgrade = 14;
inline constexpr std::int32_t Grade4Upgrade = 15;
inline constexpr std::int32_t Grade5Upgrade = 16;
inline constexpr std::int32_t FreeCraft = 17;
inline constexpr std::int32_t RunStartGasBonus = 18;
inline constexpr std::int32_t Interest = 19;
inline constexpr std::int32_t CriticalChance = 20;
inline constexpr std::int32_t CriticalDamage = 21;
inline constexpr std::int32_t DamageReduction = 22;
inline constexpr std::int32_t HalfCostSale = 23;
inline constexpr std::int32_t LowHpGasBonus = 24;
} // namespace RelicIds

// A relic: its texts, icon, effect value by level and the cap that battle rules apply to it.
// EffectType is not read: the effect follows from the id.
struct RelicConfig
{
    static constexpr std::string_view TypeName = "RelicConfig";
    std::int32_t Id = 0;
    std::string Name;
    std::string NameKey;
    std::string IconAddress;
    std::string Description;
    std::string DescriptionKey;
    float BaseValue = 0;
    float PerLevelValue = 0;
    bool IsPercent = false;
    std::int32_t EffectType = 0;
    std::int32_t EffectCap = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Name", Name);
        v("NameKey", NameKey);
        v("IconAddress", IconAddress);
        v("Description", Description);
        v("DescriptionKey", DescriptionKey);
        v("BaseValue", BaseValue);
        v("PerLevelValue", PerLevelValue);
        v("IsPercent", IsPercent);
        v("EffectType", EffectType);
        v("EffectCap", EffectCap);
    }
};

// The step from one relic level (Id) to the next: copies consumed and gold spent. A level without
// a row is the highest.
struct RelicUpgradeConfig
{
    static constexpr std::string_view TypeName = "RelicUpgradeConfig";
    std::int32_t Id = 0;
    std::int32_t RequiredCopies = 0;
    std::int32_t GoldCost = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("RequiredCopies", RequiredCopies);
        v("GoldCost", GoldCost);
    }
};

// The weight of one relic (Id) in the shop's relic gacha.
struct RelicGachaConfig
{
    static constexpr std::string_view TypeName = "RelicGachaConfig";
    std::int32_t Id = 0;
    std::int32_t Weight = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Weight", Weight);
    }
};

// The relic's effect value at a level: BaseValue at level 1, PerLevelValue more for each level above;
// 0 for a relic not owned (a level below 1).
float RelicValueAtLevel(const RelicConfig& relic, std::int32_t level);

} // namespace Quellmark
