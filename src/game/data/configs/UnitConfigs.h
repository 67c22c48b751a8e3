#pragma once

#include "game/data/types/CombatTypes.h"
#include "game/data/types/SkillId.h"
#include "game/data/types/UnitTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Quellmark {

// The numbers of a unit's skill, its targeting and its in-battle upgrade: the part of a unit's row that
// a mode's own row of the unit gives in place of the unit's.
struct UnitSkillValues
{
    float SkillRange = 0;
    float ManaAmount = 0;
    float ManaRecoveryRate = 0;
    float ManaLockDuration = 0;
    float BaseDamage = 0;
    float DamagePercent = 0;
    float StunDuration = 0;
    float EffectDuration = 0;
    float EffectValue = 0;
    std::int32_t EffectIntParam = 0;
    float ChancePercent = 0;
    std::int32_t ValueMin = 0;
    std::int32_t ValueMax = 0;
    float EffectPerLevel = 0;
    Quellmark::UpgradeFormulaType UpgradeFormulaType = {};
    float UpgradeCoeff1 = 0;
    float UpgradeCoeff2 = 0;
    float UpgradeCoeff3 = 0;
    float DetectRange = 0;
    float MoveSpeed = 0;
    Quellmark::IngameUpgradeOp IngameUpgradeOp = {};
    float IngameUpgradeBase = 0;
    float IngameUpgradeCoeff = 0;
    UnitTargetingMode TargetingMode = {};
    float ShotIntervalSec = 0;

    // The values in the unit row's order.
    template <typename Visitor>
    void DescribeSkillValues(Visitor& v)
    {
        DescribeDamage(v);
        DescribeEffect(v);
        DescribeGrowth(v);
        DescribeTargeting(v);
        DescribeIngameUpgrade(v);
        DescribeShotInterval(v);
    }

    // The unit row lists its own fields between these parts.
    template <typename Visitor>
    void DescribeDamage(Visitor& v)
    {
        v("SkillRange", SkillRange);
        v("ManaAmount", ManaAmount);
        v("ManaRecoveryRate", ManaRecoveryRate);
        v("ManaLockDuration", ManaLockDuration);
        v("BaseDamage", BaseDamage);
        v("DamagePercent", DamagePercent);
    }

    template <typename Visitor>
    void DescribeEffect(Visitor& v)
    {
        v("StunDuration", StunDuration);
        v("EffectDuration", EffectDuration);
        v("EffectValue", EffectValue);
        v("EffectIntParam", EffectIntParam);
        v("ChancePercent", ChancePercent);
        v("ValueMin", ValueMin);
        v("ValueMax", ValueMax);
        v("EffectPerLevel", EffectPerLevel);
    }

    template <typename Visitor>
    void DescribeGrowth(Visitor& v)
    {
        v("UpgradeFormulaType", UpgradeFormulaType);
        v("UpgradeCoeff1", UpgradeCoeff1);
        v("UpgradeCoeff2", UpgradeCoeff2);
        v("UpgradeCoeff3", UpgradeCoeff3);
        v("DetectRange", DetectRange);
        v("MoveSpeed", MoveSpeed);
    }

    template <typename Visitor>
    void DescribeTargeting(Visitor& v)
    {
        v("TargetingMode", TargetingMode);
    }

    template <typename Visitor>
    void DescribeIngameUpgrade(Visitor& v)
    {
        v("IngameUpgradeOp", IngameUpgradeOp);
        v("IngameUpgradeBase", IngameUpgradeBase);
        v("IngameUpgradeCoeff", IngameUpgradeCoeff);
    }

    template <typename Visitor>
    void DescribeShotInterval(Visitor& v)
    {
        v("ShotIntervalSec", ShotIntervalSec);
    }
};

// A summonable unit: its texts and art, its summon requirements, how its skill casts, scales
// with the in-battle upgrade level and targets, and what it costs to unlock. Screens find its
// illustration under "Sprites/Units/" and its display template under "Prefabs/Units/", each with
// the id. DamagePerLevel and ShotIntervalSec are not read.
struct UnitConfig : UnitSkillValues
{
    static constexpr std::string_view TypeName = "UnitConfig";
    std::int32_t Id = 0;
    std::string Name;
    std::string NameKey;
    std::string Description;
    std::string DescriptionKey;
    UnitSkillType SkillType = {};
    std::int32_t DamagePerLevel = 0;
    std::int32_t RequiredSkillId0 = 0;
    std::int32_t RequiredCount0 = 0;
    std::int32_t RequiredSkillId1 = 0;
    std::int32_t RequiredCount1 = 0;
    std::int32_t RequiredSkillId2 = 0;
    std::int32_t RequiredCount2 = 0;
    std::int32_t RequiredSkillId3 = 0;
    std::int32_t RequiredCount3 = 0;
    std::string PrefabAddressable;
    std::string IconAddressable;
    std::string MainSkillIconAddressable;
    std::int32_t UnlockGemCost = 0;
    ElementType Element = {};
    ElementType SubElement = {};
    Quellmark::DeployType DeployType = {};
    float ShadowOffsetY = 0;
    std::int32_t DuplicateReinforcementStone = 0;
    std::string DamageTextColorHex;
    bool CanDetectStealth = false;
    bool CanAttackAir = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("Name", Name);
        v("NameKey", NameKey);
        v("Description", Description);
        v("DescriptionKey", DescriptionKey);
        v("SkillType", SkillType);
        DescribeDamage(v);
        v("DamagePerLevel", DamagePerLevel);
        DescribeEffect(v);
        v("RequiredSkillId0", RequiredSkillId0);
        v("RequiredCount0", RequiredCount0);
        v("RequiredSkillId1", RequiredSkillId1);
        v("RequiredCount1", RequiredCount1);
        v("RequiredSkillId2", RequiredSkillId2);
        v("RequiredCount2", RequiredCount2);
        v("RequiredSkillId3", RequiredSkillId3);
        v("RequiredCount3", RequiredCount3);
        v("PrefabAddressable", PrefabAddressable);
        v("IconAddressable", IconAddressable);
        v("MainSkillIconAddressable", MainSkillIconAddressable);
        v("UnlockGemCost", UnlockGemCost);
        v("Element", Element);
        v("SubElement", SubElement);
        v("DeployType", DeployType);
        DescribeGrowth(v);
        v("ShadowOffsetY", ShadowOffsetY);
        v("DuplicateReinforcementStone", DuplicateReinforcementStone);
        v("DamageTextColorHex", DamageTextColorHex);
        v("CanDetectStealth", CanDetectStealth);
        v("CanAttackAir", CanAttackAir);
        DescribeTargeting(v);
        DescribeIngameUpgrade(v);
        DescribeShotInterval(v);
    }
};

// The step of a unit from one outgame level (Id) to the next, and the damage bonus at that level.
// A level without a row cannot be enhanced further.
struct UnitLevelConfig
{
    static constexpr std::string_view TypeName = "UnitLevelConfig";
    std::int32_t Id = 0;
    std::int32_t StoneCost = 0;
    std::int32_t GoldCost = 0;
    float DamageMultPercent = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("StoneCost", StoneCost);
        v("GoldCost", GoldCost);
        v("DamageMultPercent", DamageMultPercent);
    }
};

// What a unit gains from an outgame level on: a stat change or a sub-skill unlocked.
struct UnitLevelEffectConfig
{
    static constexpr std::string_view TypeName = "UnitLevelEffectConfig";
    std::int32_t Id = 0;
    std::int32_t UnitId = 0;
    std::int32_t Level = 0;
    UnitLevelEffectType EffectType = {};
    UnitStatModifier StatModifier = {};
    std::int32_t SubSkillId = 0;
    StatApplyKind ApplyKind = {};
    float Amount = 0;
    std::string Description;
    std::string DescriptionKey;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("UnitId", UnitId);
        v("Level", Level);
        v("EffectType", EffectType);
        v("StatModifier", StatModifier);
        v("SubSkillId", SubSkillId);
        v("ApplyKind", ApplyKind);
        v("Amount", Amount);
        v("Description", Description);
        v("DescriptionKey", DescriptionKey);
    }
};

// A level of the in-battle unit upgrade track; the rows in Id order are levels 1, 2, 3 and so on.
// GasCost is paid in CostCurrency.
struct UnitInGameUpgradeConfig
{
    static constexpr std::string_view TypeName = "UnitInGameUpgradeConfig";
    std::int32_t Id = 0;
    std::int32_t GasCost = 0;
    UpgradeCurrencyType CostCurrency = {};

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("GasCost", GasCost);
        v("CostCurrency", CostCurrency);
    }
};

// Where a stationed unit stands, by its spawn order (Id, 0 for the first), from the bunker.
struct UnitSpawnOffsetConfig
{
    static constexpr std::string_view TypeName = "UnitSpawnOffsetConfig";
    std::int32_t Id = 0;
    float OffsetX = 0;
    float OffsetY = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("OffsetX", OffsetX);
        v("OffsetY", OffsetY);
    }
};

// The numbers of a unit sub-skill, one of them scaled by the in-battle upgrade level: the part of a
// sub-skill's row that a mode's own row of it gives in place of the sub-skill's.
struct UnitSubSkillValues
{
    float Duration = 0;
    float Period = 0;
    float Radius = 0;
    float Probability = 0;
    float DamageMultiplier = 0;
    float FloatParam1 = 0;
    float FloatParam2 = 0;
    std::int32_t IntParam1 = 0;
    float HealPercent = 0;
    SubSkillIngameScaleParam IngameUpgradeParam = {};
    Quellmark::IngameUpgradeOp IngameUpgradeOp = {};
    float IngameUpgradeBase = 0;
    float IngameUpgradeCoeff = 0;

    template <typename Visitor>
    void DescribeSubSkillValues(Visitor& v)
    {
        v("Duration", Duration);
        v("Period", Period);
        v("Radius", Radius);
        v("Probability", Probability);
        v("DamageMultiplier", DamageMultiplier);
        v("FloatParam1", FloatParam1);
        v("FloatParam2", FloatParam2);
        v("IntParam1", IntParam1);
        v("HealPercent", HealPercent);
        v("IngameUpgradeParam", IngameUpgradeParam);
        v("IngameUpgradeOp", IngameUpgradeOp);
        v("IngameUpgradeBase", IngameUpgradeBase);
        v("IngameUpgradeCoeff", IngameUpgradeCoeff);
    }
};

// The parameters of a unit sub-skill with its name, text and icon.
struct UnitSubSkillConfig : UnitSubSkillValues
{
    static constexpr std::string_view TypeName = "UnitSubSkillConfig";
    std::int32_t Id = 0;
    std::string SubSkillName;
    std::string Description;
    std::string IconAddressable;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("SubSkillName", SubSkillName);
        DescribeSubSkillValues(v);
        v("Description", Description);
        v("IconAddressable", IconAddressable);
    }
};

// The requirements of a unit's summon, pair 0 to 3: a battle skill by config id and how many copies of
// it the player must hold. A pair whose id or count is 0 or less is empty.
namespace UnitRequirements {
// Asks for each non-empty pair in order and answers false at the first one not met; true when all are
// met, also when there is none.
bool CheckAllRequirementsMet(const UnitConfig& unit, const std::function<bool(SkillId, std::int32_t)>& hasEnough);
void ForEachRequirement(const UnitConfig& unit, const std::function<void(SkillId, std::int32_t)>& action);
// The counts of the pairs that name a skill; negative counts add nothing.
std::int32_t GetTotalRequiredCount(const UnitConfig& unit);
// The progress toward the requirements: the copies held of each pair's skill, capped at its count.
std::int32_t GetOwnedRequirementCount(const UnitConfig& unit, const std::function<std::int32_t(SkillId)>& getCount);
} // namespace UnitRequirements

// The ids of the unit sub-skills that code names. The names do not always match the level in the
// number: BerserkerLv9Berserk is 7003 and RocketmanLv6Scorch 10003.
namespace UnitSubSkillIds {
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t GoodCouple = 1001;
inline constexpr std::int32_t CoupleSavings = 1002;
inline constexpr std::int32_t BrownBearLv3FireZone = 1003;
inline constexpr std::int32_t TorchLv3Steampack = 1004;
inline constexpr std::int32_t TorchLv9SteampackBoost = 1009;
inline constexpr std::int32_t TorchLv12TripleFlame = 1012;
inline constexpr std::int32_t AssassinLv3SpinningShuriken = 2003;
inline constexpr std::int32_t AssassinLv3TripleThrow = 2004;
inline constexpr std::int32_t AssassinLv9TripleThrowBoost = 2009;
inline constexpr std::int32_t AssassinLv12ShadowClone = 2012;
inline constexpr std::int32_t ScvLv3GasMining = 3003;
inline constexpr std::int32_t ScvLv6SkillDevelop = 3006;
inline constexpr std::int32_t ScvLv9SummonProbBoost = 3009;
inline constexpr std::int32_t ScvLv12ElementBoost = 3012;
inline constexpr std::int32_t SnowbeeLv3IcicleBurst = 4003;
inline constexpr std::int32_t SnowbeeIceCooldownRefund = 4004;
inline constexpr std::int32_t SnowbeeLv9Frostbite = 4009;
inline constexpr std::int32_t SnowbeeLv12IcicleSplit = 4012;
inline constexpr std::int32_t MedicLv3BunkerHeal = 5003;
inline constexpr std::int32_t MedicWoundInfection = 5004;
inline constexpr std::int32_t MedicLv6UnitManaRestore = 5006;
inline constexpr std::int32_t MedicLv9Blind = 5009;
inline constexpr std::int32_t MedicLv12UpgradeBonus = 5012;
inline constexpr std::int32_t MindControlVoidSpawnBase = 6000;
inline constexpr std::int32_t MindControlLv3SuperiorVoidling = 6003;
inline constexpr std::int32_t MindControlLv6MindDominate = 6006;
inline constexpr std::int32_t MindControlLv9VoidChainSpawn = 6009;
inline constexpr std::int32_t MindControlLv12MultiDominate = 6012;
inline constexpr std::int32_t BerserkerLv9Berserk = 7003;
inline constexpr std::int32_t BerserkerBunkerEmpower = 7004;
inline constexpr std::int32_t BerserkerLv3VitalStrike = 7005;
inline constexpr std::int32_t BerserkerLv12TapDancer = 7012;
inline constexpr std::int32_t GuardianLv3ShieldGrant = 8003;
inline constexpr std::int32_t GuardianLv6ShieldKnockback = 8006;
inline constexpr std::int32_t GuardianLv9ShieldStack = 8009;
inline constexpr std::int32_t GuardianLv12BattleForm = 8012;
inline constexpr std::int32_t VoltmanLv2ElectrocuteApply = 9002;
inline constexpr std::int32_t VoltmanLv6ManaOnKill = 9006;
inline constexpr std::int32_t VoltmanLv9ElectrocuteDot = 9009;
inline constexpr std::int32_t VoltmanLv12StormGrowth = 9012;
inline constexpr std::int32_t RocketmanLv6Scorch = 10003;
inline constexpr std::int32_t RocketmanLv3SplitMissile = 10006;
inline constexpr std::int32_t RocketmanLv9SplitExplosion = 10009;
inline constexpr std::int32_t RocketmanLv12GiantMissile = 10012;
inline constexpr std::int32_t KeycatLv3Claw = 11003;
inline constexpr std::int32_t KeycatLv6CooldownCut = 11006;
inline constexpr std::int32_t KeycatLv9ClawRange = 11009;
inline constexpr std::int32_t KeycatLv12GiantCopy = 11012;
} // namespace UnitSubSkillIds

} // namespace Quellmark
