/*
 * Replaces the tokens in a weapon's description with figures read from the weapon service. Build
 * picks the path: a weapon with a matched unit name gets the unit tokens, otherwise the weapon id
 * selects one of seven builders. These take the text by value, fill their tokens one after another
 * and return it. They read through a small Reader bound to one weapon, and the formatting goes
 * through Num, Percent and DamageText, so that rounding stays the same across weapons. Nothing is
 * kept between calls.
 */
#include "game/meta/weapons/AncientWeaponDescriptionBuilder.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/platform/localization/TextTokens.h"

#include <utility>

namespace Quellmark {

namespace {

using Builder = AncientWeaponDescriptionBuilder;

// What a builder reads of its weapon.
struct Reader
{
    // Held by reference, so a Reader must not outlive the service; the builders make one on the
    // stack for a single call.
    const Contracts::IAncientWeaponService& Weapons;
    std::int32_t WeaponId;

    float Param(std::int32_t order) const { return Weapons.GetParamCurrentValue(WeaponId, order); }
    float Effect(std::string_view key, float fallback) const { return Weapons.GetEffectValue(WeaponId, key, fallback); }
    // A damage of zero or less counts as not configured and gives way to the fallback.
    float Damage(float fallback) const { return Builder::PositiveOr(Weapons.GetWeaponDamage(WeaponId), fallback); }
    std::string ParamNum(std::int32_t order) const { return Builder::Num(Param(order)); }
};

std::string PerTick(float damage, float interval)
{
    // An interval of zero or less counts as one second, which keeps the division defined; the
    // result is then the damage itself.
    return Builder::DamageText(damage / (interval > 0.0f ? interval : 1.0f));
}

} // namespace

// Works on a copy of the text. An empty text or a null service returns that copy with its tokens
// unfilled.
std::string AncientWeaponDescriptionBuilder::Build(std::string_view text, std::int32_t weaponId,
                                                   const Contracts::IAncientWeaponService* weapons,
                                                   const std::optional<std::string>& matchedUnitName)
{
    std::string result(text);
    if (result.empty() || !weapons)
        return result;
    // Goes before the switch, so a matched name wins even where the weapon id has a builder of its
    // own.
    if (matchedUnitName)
        return BuildUnitMatched(std::move(result), weaponId, *weapons, *matchedUnitName);
    switch (weaponId)
    {
    case PrismId: return BuildPrism(std::move(result), *weapons);
    case CollectorId: return BuildCollector(std::move(result), *weapons);
    case OverdriveId: return BuildOverdrive(std::move(result), *weapons);
    case MonochromeId: return BuildMonochrome(std::move(result), *weapons);
    case MicroId: return BuildMicro(std::move(result), *weapons);
    case OmegaId: return BuildOmega(std::move(result), *weapons);
    case AegisId: return BuildAegis(std::move(result), *weapons);
    default: return result;
    }
}

std::string AncientWeaponDescriptionBuilder::BuildPrism(std::string text,
                                                        const Contracts::IAncientWeaponService& weapons)
{
    const Reader r{weapons, PrismId};
    // Read once and used for both the interval and the damage per second, so that the two figures
    // in the text agree.
    const float interval = r.Effect(KeyLaserTickIntervalSec, 0.1f);
    const float damage = r.Damage(PrismFallbackDamage);
    TextTokens::Fill(text, TokenDuration, Num(r.Effect(KeyDurationSec, 4)));
    TextTokens::Fill(text, TokenInterval, Num(interval));
    TextTokens::Fill(text, TokenCooldown, r.ParamNum(ParamCooldown));
    TextTokens::Fill(text, TokenWidth, r.ParamNum(ParamThird));
    // Takes the unrounded damage and rounds after the division; dividing an already rounded figure
    // could shift the result.
    TextTokens::Fill(text, TokenDps, PerTick(damage, interval));
    TextTokens::Fill(text, TokenDamage, DamageText(damage));
    return text;
}

std::string AncientWeaponDescriptionBuilder::BuildCollector(std::string text,
                                                            const Contracts::IAncientWeaponService& weapons)
{
    const Reader r{weapons, CollectorId};
    TextTokens::Fill(text, TokenCooldown, r.ParamNum(ParamCooldown));
    TextTokens::Fill(text, TokenDuration, r.ParamNum(ParamSecond));
    TextTokens::Fill(text, TokenDebuffDuration, r.ParamNum(ParamThird));
    TextTokens::Fill(text, TokenMineral, Num(r.Effect(KeyBonusMineralOnKill, 2)));
    return text;
}

std::string AncientWeaponDescriptionBuilder::BuildOverdrive(std::string text,
                                                            const Contracts::IAncientWeaponService& weapons)
{
    const Reader r{weapons, OverdriveId};
    TextTokens::Fill(text, TokenCooldown, r.ParamNum(ParamCooldown));
    TextTokens::Fill(text, TokenDuration, Num(r.Effect(KeyDurationSec, 10)));
    TextTokens::Fill(text, TokenOverload, r.ParamNum(ParamThird));
    // The effect holds a ratio and the text gets the bare number: 0.03 becomes "3". Any percent
    // sign has to stand in the text itself. The closing brace keeps this token and the plain crit
    // chance token apart, so their order does not matter.
    TextTokens::Fill(text, TokenCritChancePerSec, Percent(r.Effect(KeyCritChancePerSec, 0.03f)));
    TextTokens::Fill(text, TokenCritChance, Percent(r.Effect(KeyMaxCritChanceBonus, 0.3f)));
    // This parameter is shown as a percentage whatever its row's percent flag says; ParamText is
    // the one that looks at the flag.
    TextTokens::Fill(text, TokenCritDamage, Percent(r.Param(ParamSecond)));
    return text;
}

std::string AncientWeaponDescriptionBuilder::BuildMonochrome(std::string text,
                                                             const Contracts::IAncientWeaponService& weapons)
{
    const Reader r{weapons, MonochromeId};
    TextTokens::Fill(text, TokenCooldown, r.ParamNum(ParamCooldown));
    TextTokens::Fill(text, TokenBounce, r.ParamNum(ParamThird));
    TextTokens::Fill(text, TokenDamage, DamageText(r.Damage(MonochromeFallbackDamage)));
    return text;
}

std::string AncientWeaponDescriptionBuilder::BuildMicro(std::string text,
                                                        const Contracts::IAncientWeaponService& weapons)
{
    const Reader r{weapons, MicroId};
    TextTokens::Fill(text, TokenCooldown, r.ParamNum(ParamCooldown));
    TextTokens::Fill(text, TokenDebuffDuration, Num(r.Effect(KeyBrittleDurationSec, 10)));
    TextTokens::Fill(text, TokenCooldownReduction, Num(r.Effect(KeyCooldownReductionPerFire, 1)));
    TextTokens::Fill(text, TokenSkillCoef, Percent(r.Effect(KeySkillCountCoefficient, 0.1f)));
    // Ratios above one are valid here: the fallback of 2 reads "200".
    TextTokens::Fill(text, TokenLowTier, Percent(r.Effect(KeyLowTierDamageBonus, 2)));
    TextTokens::Fill(text, TokenBrittle, Percent(r.Param(ParamThird)));
    TextTokens::Fill(text, TokenDamage, DamageText(r.Damage(MicroFallbackDamage)));
    return text;
}

std::string AncientWeaponDescriptionBuilder::BuildOmega(std::string text,
                                                        const Contracts::IAncientWeaponService& weapons)
{
    const Reader r{weapons, OmegaId};
    // The interval is a parameter here, not an effect, so it follows the upgrade level and has no
    // fallback. If it comes back as 0, the interval token shows "0" and PerTick divides by one
    // second, which makes the per-second figure equal to the damage.
    const float interval = r.Param(ParamThird);
    const float damage = r.Damage(OmegaFallbackDamage);
    TextTokens::Fill(text, TokenCooldown, r.ParamNum(ParamCooldown));
    TextTokens::Fill(text, TokenDuration, r.ParamNum(ParamSecond));
    TextTokens::Fill(text, TokenInterval, Num(interval));
    TextTokens::Fill(text, TokenStack, Percent(r.Effect(KeyStackCoefficient, 0.2f)));
    TextTokens::Fill(text, TokenDps, PerTick(damage, interval));
    TextTokens::Fill(text, TokenDamage, DamageText(damage));
    return text;
}

std::string AncientWeaponDescriptionBuilder::BuildAegis(std::string text,
                                                        const Contracts::IAncientWeaponService& weapons)
{
    const Reader r{weapons, AegisId};
    TextTokens::Fill(text, TokenCooldown, r.ParamNum(ParamCooldown));
    TextTokens::Fill(text, TokenDuration, r.ParamNum(ParamSecond));
    // Both rates are ratios: the fallbacks 0.2 and 0.9 read "20" and "90". The radius below is a
    // plain number and is not scaled.
    TextTokens::Fill(text, TokenTriggerHp, Percent(r.Effect(KeyTriggerHpRate, 0.2f)));
    TextTokens::Fill(text, TokenReduction, Percent(r.Effect(KeyDamageReductionRate, 0.9f)));
    TextTokens::Fill(text, TokenRadius, Num(r.Effect(KeyCounterRadius, 4)));
    TextTokens::Fill(text, TokenDamage, DamageText(r.Damage(AegisFallbackDamage)));
    return text;
}

// Serves any weapon id, since its tokens name parameters by their order, 1 to 3, and not by
// meaning.
std::string AncientWeaponDescriptionBuilder::BuildUnitMatched(std::string text, std::int32_t weaponId,
                                                              const Contracts::IAncientWeaponService& weapons,
                                                              const std::string& unitName)
{
    TextTokens::Fill(text, TokenUnit, unitName);
    TextTokens::Fill(text, TokenP1, ParamText(weapons, weaponId, 1));
    TextTokens::Fill(text, TokenP2, ParamText(weapons, weaponId, 2));
    TextTokens::Fill(text, TokenP3, ParamText(weapons, weaponId, 3));
    return text;
}

std::string AncientWeaponDescriptionBuilder::ParamText(const Contracts::IAncientWeaponService& weapons,
                                                       std::int32_t weaponId, std::int32_t paramOrder)
{
    // The row is needed for its percent flag; the value comes from the service, which has the
    // upgrade level worked in. A value of 0.15 reads "15" with the flag and "0.2" or "0.1" style
    // rounding applies without it.
    const auto row = weapons.TryGetParamConfig(weaponId, paramOrder);
    if (!row)
        return Num(0);
    const float value = weapons.GetParamCurrentValue(weaponId, paramOrder);
    return row->IsPercent ? Percent(value) : Num(value);
}

// Zero means that the weapon has no fallback, as for the two whose builders fill no damage token.
// The parameter value formatter relies on these same figures, so that a popup and a description
// agree when base damage is missing.
float AncientWeaponDescriptionBuilder::GetFallbackDamage(std::int32_t weaponId)
{
    switch (weaponId)
    {
    case PrismId: return PrismFallbackDamage;
    case MonochromeId: return MonochromeFallbackDamage;
    case MicroId: return MicroFallbackDamage;
    case OmegaId: return OmegaFallbackDamage;
    case AegisId: return AegisFallbackDamage;
    default: return 0;
    }
}

std::string AncientWeaponDescriptionBuilder::Num(float value)
{
    return Engine::FormatValue(value, "0.#");
}

std::string AncientWeaponDescriptionBuilder::Percent(float ratio)
{
    // Scaled before rounding, so one decimal of the percentage survives: 0.125 gives "12.5".
    return Num(ratio * 100.0f);
}

std::string AncientWeaponDescriptionBuilder::DamageText(float value)
{
    // Rounded before formatting, so that the tie rule is decided here and not by the format: 2.5
    // gives "2" and 3.5 gives "4". The invariant culture fixes the comma, as in "7,500".
    return Engine::FormatValue(Engine::RoundHalfEven(value), "N0", Engine::InvariantCulture);
}

} // namespace Quellmark
