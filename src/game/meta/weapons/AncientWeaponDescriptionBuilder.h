#pragma once

#include "game/contracts/GameForward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

// Fills the numbers into a weapon's description text: each weapon has its own tokens ("{cooldown}",
// "{damage}", ...) read from its parameters at their current levels and from its effect values; a
// weapon matched to a unit names the unit and its three parameters. Tokens a weapon does not know stay
// as they are written.
class AncientWeaponDescriptionBuilder final
{
public:
    static constexpr std::int32_t PrismId = 1;
    static constexpr std::int32_t CollectorId = 2;
    static constexpr std::int32_t OverdriveId = 3;
    static constexpr std::int32_t MonochromeId = 4;
    static constexpr std::int32_t MicroId = 5;
    static constexpr std::int32_t OmegaId = 6;
    static constexpr std::int32_t AegisId = 7;
    static constexpr std::int32_t ParamCooldown = 1;
    static constexpr std::int32_t ParamSecond = 2;
    static constexpr std::int32_t ParamThird = 3;
    static constexpr float PrismFallbackDamage = 210;
    static constexpr float MonochromeFallbackDamage = 6000;
    static constexpr float MicroFallbackDamage = 7500;
    static constexpr float OmegaFallbackDamage = 999;
    static constexpr float AegisFallbackDamage = 500;

    static constexpr std::string_view KeyDurationSec = "DurationSec";
    static constexpr std::string_view KeyLaserTickIntervalSec = "LaserTickIntervalSec";
    static constexpr std::string_view KeyBonusMineralOnKill = "BonusMineralOnKill";
    static constexpr std::string_view KeyCritChancePerSec = "CritChancePerSec";
    static constexpr std::string_view KeyMaxCritChanceBonus = "MaxCritChanceBonus";
    static constexpr std::string_view KeyBrittleDurationSec = "BrittleDurationSec";
    static constexpr std::string_view KeyCooldownReductionPerFire = "CooldownReductionPerFire";
    static constexpr std::string_view KeySkillCountCoefficient = "SkillCountCoefficient";
    static constexpr std::string_view KeyLowTierDamageBonus = "LowTierDamageBonus";
    static constexpr std::string_view KeyStackCoefficient = "StackCoefficient";
    static constexpr std::string_view KeyTriggerHpRate = "TriggerHpRate";
    static constexpr std::string_view KeyDamageReductionRate = "DamageReductionRate";
    static constexpr std::string_view KeyCounterRadius = "CounterRadius";

    static constexpr std::string_view TokenDuration = "{duration}";
    static constexpr std::string_view TokenInterval = "{interval}";
    static constexpr std::string_view TokenCooldown = "{cooldown}";
    static constexpr std::string_view TokenWidth = "{width}";
    static constexpr std::string_view TokenDps = "{dps}";
    static constexpr std::string_view TokenDamage = "{damage}";
    static constexpr std::string_view TokenDebuffDuration = "{debuffduration}";
    static constexpr std::string_view TokenMineral = "{mineral}";
    static constexpr std::string_view TokenOverload = "{overload}";
    static constexpr std::string_view TokenCritChancePerSec = "{critchance_persec}";
    static constexpr std::string_view TokenCritChance = "{critchance}";
    static constexpr std::string_view TokenCritDamage = "{critdamage}";
    static constexpr std::string_view TokenBounce = "{bounce}";
    static constexpr std::string_view TokenCooldownReduction = "{cooldownreduction}";
    static constexpr std::string_view TokenSkillCoef = "{skillcoef}";
    static constexpr std::string_view TokenLowTier = "{lowtier}";
    static constexpr std::string_view TokenBrittle = "{brittle}";
    static constexpr std::string_view TokenStack = "{stack}";
    static constexpr std::string_view TokenTriggerHp = "{triggerhp}";
    static constexpr std::string_view TokenReduction = "{reduction}";
    static constexpr std::string_view TokenRadius = "{radius}";
    static constexpr std::string_view TokenUnit = "{unit}";
    static constexpr std::string_view TokenP1 = "{p1}";
    static constexpr std::string_view TokenP2 = "{p2}";
    static constexpr std::string_view TokenP3 = "{p3}";

    AncientWeaponDescriptionBuilder() = delete;

    // `matchedUnitName` is the localized name of the unit a unit-matched weapon serves, none otherwise.
    static std::string Build(std::string_view text, std::int32_t weaponId,
                             const Contracts::IAncientWeaponService* weapons,
                             const std::optional<std::string>& matchedUnitName);
    // The damage a weapon's texts show while it has no base damage row.
    static float GetFallbackDamage(std::int32_t weaponId);

    // One weapon's tokens, each replaced wherever it stands.
    static std::string BuildPrism(std::string text, const Contracts::IAncientWeaponService& weapons);
    static std::string BuildCollector(std::string text, const Contracts::IAncientWeaponService& weapons);
    static std::string BuildOverdrive(std::string text, const Contracts::IAncientWeaponService& weapons);
    static std::string BuildMonochrome(std::string text, const Contracts::IAncientWeaponService& weapons);
    static std::string BuildMicro(std::string text, const Contracts::IAncientWeaponService& weapons);
    static std::string BuildOmega(std::string text, const Contracts::IAncientWeaponService& weapons);
    static std::string BuildAegis(std::string text, const Contracts::IAncientWeaponService& weapons);
    static std::string BuildUnitMatched(std::string text, std::int32_t weaponId,
                                        const Contracts::IAncientWeaponService& weapons, const std::string& unitName);

    // A percent parameter as a whole percent, any other as it is; a parameter without a row as 0.
    static std::string ParamText(const Contracts::IAncientWeaponService& weapons, std::int32_t weaponId,
                                 std::int32_t paramOrder);
    static float PositiveOr(float value, float fallback) { return value > 0.0f ? value : fallback; }

    // "0.#": at most one decimal, "." as the mark, no grouping.
    static std::string Num(float value);
    static std::string Percent(float ratio);
    // Rounded half to even, grouped with "," in every language.
    static std::string DamageText(float value);
};

} // namespace Quellmark
