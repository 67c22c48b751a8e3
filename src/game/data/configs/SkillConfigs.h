#pragma once

#include "game/data/types/CombatTypes.h"
#include "game/data/types/SkillId.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// A battle skill of one element and grade (Id = element x 100 + grade): how it aims, attacks, hits
// and looks, and how its numbers grow with the copies held (the stack).
struct SkillConfig
{
    static constexpr std::string_view TypeName = "SkillConfig";
    std::int32_t Id = 0;
    std::string ElementId;
    std::int32_t Grade = 0;
    std::string Name;
    std::string NameKey;
    std::string Description;
    std::string DescriptionKey;
    AimMode AimMode = {};
    AttackPattern AttackPattern = {};
    float SkillDamageCoefficient = 0;
    float BaseCooldown = 0;
    float BaseRange = 0;
    float ProjectileSpeed = 0;
    ScalingMode DamageScaling = {};
    float DamageCoeff = 0;
    float DamageOffset = 0;
    ScalingMode CooldownScaling = {};
    float CooldownCoeff = 0;
    float CooldownOffset = 0;
    ScalingMode RangeScaling = {};
    float RangeCoeff = 0;
    float RangeOffset = 0;
    bool IsAreaDamage = false;
    float AreaRadius = 0;
    float AreaDamageRatio = 0;
    bool IsPiercing = false;
    DebuffType DebuffType = {};
    float DebuffValue = 0;
    float DebuffDuration = 0;
    float DebuffChance = 0;
    std::int32_t ProjectileCount = 0;
    ScalingMode ProjectileCountScaling = {};
    float ProjectileCountCoeff = 0;
    float FanAngle = 0;
    float OrbitSpeed = 0;
    ScalingMode OrbitSpeedScaling = {};
    float OrbitSpeedCoeff = 0;
    float OrbitSpeedOffset = 0;
    float LaserLength = 0;
    std::int32_t ChainCount = 0;
    float RotationSpeed = 0;
    ScalingMode RotationSpeedScaling = {};
    float RotationSpeedCoeff = 0;
    float RotationSpeedOffset = 0;
    float TickInterval = 0;
    float ZoneDuration = 0;
    bool BonusVsDebuff = false;
    Quellmark::DebuffType BonusDebuffTarget = {};
    float BonusDamageRatio = 0;
    bool FiresFromMuzzle = false;
    bool CanAttackAir = false;
    bool DestructibleByEnemySkill = false;
    std::int32_t CopySplitShotCount = 0;
    std::string ProjectilePrefabAddressable;
    std::string ImpactEffectAddressable;
    std::string AreaEffectAddressable;
    std::string TrailEffectAddressable;
    std::string IconAddressable;
    std::int32_t GachaWeight = 0;

    SkillId ToSkillId() const { return SkillId::FromConfigId(Id); }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("ElementId", ElementId);
        v("Grade", Grade);
        v("Name", Name);
        v("NameKey", NameKey);
        v("Description", Description);
        v("DescriptionKey", DescriptionKey);
        v("AimMode", AimMode);
        v("AttackPattern", AttackPattern);
        v("SkillDamageCoefficient", SkillDamageCoefficient);
        v("BaseCooldown", BaseCooldown);
        v("BaseRange", BaseRange);
        v("ProjectileSpeed", ProjectileSpeed);
        v("DamageScaling", DamageScaling);
        v("DamageCoeff", DamageCoeff);
        v("DamageOffset", DamageOffset);
        v("CooldownScaling", CooldownScaling);
        v("CooldownCoeff", CooldownCoeff);
        v("CooldownOffset", CooldownOffset);
        v("RangeScaling", RangeScaling);
        v("RangeCoeff", RangeCoeff);
        v("RangeOffset", RangeOffset);
        v("IsAreaDamage", IsAreaDamage);
        v("AreaRadius", AreaRadius);
        v("AreaDamageRatio", AreaDamageRatio);
        v("IsPiercing", IsPiercing);
        v("DebuffType", DebuffType);
        v("DebuffValue", DebuffValue);
        v("DebuffDuration", DebuffDuration);
        v("DebuffChance", DebuffChance);
        v("ProjectileCount", ProjectileCount);
        v("ProjectileCountScaling", ProjectileCountScaling);
        v("ProjectileCountCoeff", ProjectileCountCoeff);
        v("FanAngle", FanAngle);
        v("OrbitSpeed", OrbitSpeed);
        v("OrbitSpeedScaling", OrbitSpeedScaling);
        v("OrbitSpeedCoeff", OrbitSpeedCoeff);
        v("OrbitSpeedOffset", OrbitSpeedOffset);
        v("LaserLength", LaserLength);
        v("ChainCount", ChainCount);
        v("RotationSpeed", RotationSpeed);
        v("RotationSpeedScaling", RotationSpeedScaling);
        v("RotationSpeedCoeff", RotationSpeedCoeff);
        v("RotationSpeedOffset", RotationSpeedOffset);
        v("TickInterval", TickInterval);
        v("ZoneDuration", ZoneDuration);
        v("BonusVsDebuff", BonusVsDebuff);
        v("BonusDebuffTarget", BonusDebuffTarget);
        v("BonusDamageRatio", BonusDamageRatio);
        v("FiresFromMuzzle", FiresFromMuzzle);
        v("CanAttackAir", CanAttackAir);
        v("DestructibleByEnemySkill", DestructibleByEnemySkill);
        v("CopySplitShotCount", CopySplitShotCount);
        v("ProjectilePrefabAddressable", ProjectilePrefabAddressable);
        v("ImpactEffectAddressable", ImpactEffectAddressable);
        v("AreaEffectAddressable", AreaEffectAddressable);
        v("TrailEffectAddressable", TrailEffectAddressable);
        v("IconAddressable", IconAddressable);
        v("GachaWeight", GachaWeight);
    }
};

// What a skill gains at a collection level (Id). The highest level is the Id of the last row.
struct SkillLevelConfig
{
    static constexpr std::string_view TypeName = "SkillLevelConfig";
    std::int32_t Id = 0;
    float DamageMultPercent = 0;
    float CooldownReductionPercent = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("DamageMultPercent", DamageMultPercent);
        v("CooldownReductionPercent", CooldownReductionPercent);
    }
};

// The cost of raising a collection skill of Grade from Level to the next; found under
// Grade x 1000 + Level. A level without a row cannot be raised.
struct SkillUpgradeCostConfig
{
    static constexpr std::string_view TypeName = "SkillUpgradeCostConfig";
    static constexpr std::int32_t KeyMultiplier = 1000;

    static constexpr std::int32_t MakeKey(std::int32_t grade, std::int32_t level)
    {
        return level + grade * KeyMultiplier;
    }
    std::int32_t Grade = 0;
    std::int32_t Level = 0;
    std::int32_t RequiredMaterials = 0;
    std::int32_t GoldCost = 0;

    std::int32_t Key() const { return MakeKey(Grade, Level); }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Grade", Grade);
        v("Level", Level);
        v("RequiredMaterials", RequiredMaterials);
        v("GoldCost", GoldCost);
    }
};

// A level of an element's in-battle upgrade track. ElementId names the element, ignoring case; the
// rows of one element in Level order are levels 1, 2, 3 and so on.
struct SkillElementUpgradeConfig
{
    static constexpr std::string_view TypeName = "SkillElementUpgradeConfig";
    std::int32_t Id = 0;
    std::string ElementId;
    std::int32_t Level = 0;
    std::int32_t GasCost = 0;
    UpgradeCurrencyType CostCurrency = {};

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("ElementId", ElementId);
        v("Level", Level);
        v("GasCost", GasCost);
        v("CostCurrency", CostCurrency);
    }
};

// A level of the in-battle summon-probability track (rows in Id order), with the weights of grades
// 1 to 6 in the skill draw while it is the current level.
struct SummonProbabilityUpgradeConfig
{
    static constexpr std::string_view TypeName = "SummonProbabilityUpgradeConfig";
    std::int32_t Id = 0;
    std::int32_t CostAmount = 0;
    UpgradeCurrencyType CostCurrency = {};
    float G1Weight = 0;
    float G2Weight = 0;
    float G3Weight = 0;
    float G4Weight = 0;
    float G5Weight = 0;
    float G6Weight = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("CostAmount", CostAmount);
        v("CostCurrency", CostCurrency);
        v("G1Weight", G1Weight);
        v("G2Weight", G2Weight);
        v("G3Weight", G3Weight);
        v("G4Weight", G4Weight);
        v("G5Weight", G5Weight);
        v("G6Weight", G6Weight);
    }
};

// The stack scaling of a skill's numbers: b scaled by the n copies of the skill held in the battle.
float ScaleByStack(float base, ScalingMode mode, float coeff, float offset, std::int32_t stack);

// A skill's numbers at a stack of n copies.
namespace SkillConfigExtensions {
float ResolveSkillDamageCoefficient(const SkillConfig& skill, std::int32_t stack);
float ResolveCooldown(const SkillConfig& skill, std::int32_t stack);
float ResolveRange(const SkillConfig& skill, std::int32_t stack);
// Truncated toward zero, and at least 1.
std::int32_t ResolveProjectileCount(const SkillConfig& skill, std::int32_t stack);
float ResolveOrbitSpeed(const SkillConfig& skill, std::int32_t stack);
float ResolveRotationSpeed(const SkillConfig& skill, std::int32_t stack);
} // namespace SkillConfigExtensions

} // namespace Quellmark
