#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

// How the icon of a weapon not yet owned is drawn.
enum class AncientWeaponUnownedIconStyle : std::int32_t
{
    Silhouette = 0,
    Grayscale = 1,
    Dark = 2,
};
ENGINE_ENUM_NAMES(AncientWeaponUnownedIconStyle, Silhouette, Grayscale, Dark)

// The effect keys of the weapons matched to a unit.
namespace UnitMatchedWeaponEffectKeys {
inline constexpr std::string_view UnitDamageBonusRate = "UnitDamageBonusRate";
inline constexpr std::string_view UnitAttackSpeedRate = "UnitAttackSpeedRate";
inline constexpr std::string_view SteampackDurationBonusSec = "SteampackDurationBonusSec";
inline constexpr std::string_view ShurikenSpreadBonusDeg = "ShurikenSpreadBonusDeg";
inline constexpr std::string_view SpinningShurikenDurationBonusSec = "SpinningShurikenDurationBonusSec";
inline constexpr std::string_view DetectRangeBonus = "DetectRangeBonus";
inline constexpr std::string_view CooldownReductionRate = "CooldownReductionRate";
inline constexpr std::string_view DensestCenterMinLevel = "DensestCenterMinLevel";
} // namespace UnitMatchedWeaponEffectKeys

// An ancient weapon as the list shows it. Only weapons with a row and SaleEnabled exist in the game.
struct AncientWeaponListConfig
{
    static constexpr std::string_view TypeName = "AncientWeaponListConfig";
    std::int32_t Id = 0;
    std::string NameKey;
    std::string DescKey;
    std::string IconAddressable;
    AncientWeaponUnownedIconStyle UnownedIconStyle = {};
    bool SaleEnabled = false;
    std::int32_t SortOrder = 0;
    std::int32_t MatchedUnitId = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("NameKey", NameKey);
        v("DescKey", DescKey);
        v("IconAddressable", IconAddressable);
        v("UnownedIconStyle", UnownedIconStyle);
        v("SaleEnabled", SaleEnabled);
        v("SortOrder", SortOrder);
        v("MatchedUnitId", MatchedUnitId);
    }
};

// The price of buying a weapon; only the row with Id 1 is read.
struct AncientWeaponPurchaseConfig
{
    static constexpr std::string_view TypeName = "AncientWeaponPurchaseConfig";
    std::int32_t Id = 0;
    std::int32_t ResonanceStoneCost = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("ResonanceStoneCost", ResonanceStoneCost);
    }
};

// The price of unlocking a weapon slot (Id = slot index + 1). Which slots are open is kept in the
// player's record, so InitiallyOpen and RequiresUnlock are not read.
struct AncientWeaponSlotUnlockConfig
{
    static constexpr std::string_view TypeName = "AncientWeaponSlotUnlockConfig";
    std::int32_t Id = 0;
    bool InitiallyOpen = false;
    bool RequiresUnlock = false;
    std::int32_t ResonanceStoneCost = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("InitiallyOpen", InitiallyOpen);
        v("RequiresUnlock", RequiresUnlock);
        v("ResonanceStoneCost", ResonanceStoneCost);
    }
};

// An upgradable parameter of a weapon, found under the id WeaponId x 10 + ParamOrder.
struct AncientWeaponUpgradeParamConfig
{
    static constexpr std::string_view TypeName = "AncientWeaponUpgradeParamConfig";
    std::int32_t Id = 0;
    std::int32_t WeaponId = 0;
    std::int32_t ParamOrder = 0;
    std::string NameKey;
    std::string DescKey;
    std::string IconAddressable;
    std::string EffectKey;
    float BaseValue = 0;
    float PerLevelDelta = 0;
    std::int32_t MaxLevel = 0;
    std::int32_t CostBase = 0;
    std::int32_t CostPerLevel = 0;
    bool IsPercent = false;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("WeaponId", WeaponId);
        v("ParamOrder", ParamOrder);
        v("NameKey", NameKey);
        v("DescKey", DescKey);
        v("IconAddressable", IconAddressable);
        v("EffectKey", EffectKey);
        v("BaseValue", BaseValue);
        v("PerLevelDelta", PerLevelDelta);
        v("MaxLevel", MaxLevel);
        v("CostBase", CostBase);
        v("CostPerLevel", CostPerLevel);
        v("IsPercent", IsPercent);
    }
};

// An effect value of a weapon, looked up by weapon and EffectKey; the "BaseDamage" row also
// gives its tech scaling.
struct AncientWeaponEffectConfig
{
    static constexpr std::string_view TypeName = "AncientWeaponEffectConfig";
    std::int32_t Id = 0;
    std::int32_t WeaponId = 0;
    std::string EffectKey;
    float Value = 0;
    float TechScaleBase = 0;
    float TechScaleCoeff = 0;
    float TechScaleExp = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Id", Id);
        v("WeaponId", WeaponId);
        v("EffectKey", EffectKey);
        v("Value", Value);
        v("TechScaleBase", TechScaleBase);
        v("TechScaleCoeff", TechScaleCoeff);
        v("TechScaleExp", TechScaleExp);
    }
};

// How a weapon's base damage grows with the player's tech power, the total level of the skill
// collection.
namespace AncientWeaponTechScale {
// Tech power below 2 counts as 1.
std::int32_t ClampTechPower(std::int32_t techPower);
// scaleBase + coeff x t^exp, where an exponent of 1 or less than or equal to 0 leaves t linear; just
// scaleBase when coeff is 0.
float EvaluateBaseDamage(float scaleBase, float coeff, float exp, std::int32_t techPower);
// (1 + upgradeRatio) x baseDamage, and never below 0.
float Compose(float baseDamage, float upgradeRatio);
} // namespace AncientWeaponTechScale

} // namespace Quellmark
