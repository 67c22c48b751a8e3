/*
 * Turns one upgrade parameter at a given level into a short display text. Format works out the
 * value and then goes down a chain of effect keys, which decides the unit and whether other data
 * is needed. Damage is composed from the weapon service's base damage, while cooldowns and
 * durations of matched units are looked up in the config tables and the skill figures. A missing
 * table or row counts as zero, so there is always a text to show.
 */
#include "game/meta/weapons/AncientWeaponParamValueFormatter.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/battle/IUnitSkillFigures.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/meta/weapons/AncientWeaponDescriptionBuilder.h"

namespace Quellmark {

namespace {

// Makes a table that the provider does not hold look like a missing row, so callers have one empty
// case to handle. Other errors pass through.
template <typename Row>
std::optional<Row> TryRow(const Tavrik::DataExtensions::IConfigsProvider& configs, std::int32_t id)
{
    try
    {
        return configs.TryGetConfig<Row>(id);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return std::nullopt;
    }
}

} // namespace

// Keeps references to all three services, so they must outlive the formatter.
AncientWeaponParamValueFormatter::AncientWeaponParamValueFormatter(
    const Contracts::IAncientWeaponService& weapons, const Tavrik::DataExtensions::IConfigsProvider& configs,
    const Contracts::IUnitSkillFigures& figures)
    : _weapons(weapons)
    , _configs(configs)
    , _figures(figures)
{}

std::string AncientWeaponParamValueFormatter::Format(const AncientWeaponUpgradeParamConfig& param,
                                                     std::int32_t level) const
{
    // Linear in the level: base 20 with a step of -0.5 gives 18 at level 4. The level comes from
    // the caller, so a level not yet reached can be shown too.
    const float value = param.BaseValue + param.PerLevelDelta * static_cast<float>(level);
    const std::string_view key = param.EffectKey;
    // Known keys are tested before the percent flag, so the flag matters just for keys that no
    // branch above it names.
    if (key == KeyCooldownSec || key == KeyBounceCount)
        return Num(value);
    if (key == KeyLaserWidth)
        return Num(value * LaserWidthDisplayScale);
    if (key == KeyDurationSec || key == KeyDebuffDurationSec || key == KeyLaserTickIntervalSec)
        return Seconds(value);
    if (key == "DamageBonusRate")
        return FormatDamage(param.WeaponId, value);
    if (key == UnitMatchedWeaponEffectKeys::CooldownReductionRate)
        return FormatMatchedUnitCooldown(param.WeaponId, value);
    // The parameter is a bonus on top of the sub-skill's own duration: 5 seconds and a bonus of
    // 1.5 read "6.5s". Without the sub-skill's row the bonus stands alone.
    if (key == UnitMatchedWeaponEffectKeys::SteampackDurationBonusSec)
        return Seconds(value + GetSubSkillDuration(SteampackSubSkillId));
    if (key == UnitMatchedWeaponEffectKeys::SpinningShurikenDurationBonusSec)
        return Seconds(value + GetSubSkillDuration(SpinningShurikenSubSkillId));
    if (key == UnitMatchedWeaponEffectKeys::ShurikenSpreadBonusDeg)
        return Engine::Format(DegreesFormat, Num(_figures.MainStarFanSpreadDeg(value)));
    if (key == UnitMatchedWeaponEffectKeys::UnitAttackSpeedRate)
        return Engine::Format(PerSecondFormat, Engine::FormatValue(value + 1.0f, "0.0#"));
    if (param.IsPercent)
        return "+" + Engine::FormatValue(value * 100.0f, "0.##") + "%";
    return "+" + Num(value);
}

std::string AncientWeaponParamValueFormatter::FormatDamage(std::int32_t weaponId, float upgradeRatio) const
{
    const float base = _weapons.GetWeaponBaseDamage(weaponId);
    // The ratio applies to a positive base; the fallback damage is shown as it is, whatever the
    // upgrade ratio.
    const float damage = base > 0.0f ? AncientWeaponTechScale::Compose(base, upgradeRatio)
                                     : AncientWeaponDescriptionBuilder::GetFallbackDamage(weaponId);
    return Engine::FormatValue(Engine::RoundToInt(damage), "N0", Engine::InvariantCulture);
}

std::string AncientWeaponParamValueFormatter::FormatMatchedUnitCooldown(std::int32_t weaponId,
                                                                        float reductionRate) const
{
    // Two steps lead to the cooldown: the weapon's row names the matched unit, and the unit's row
    // feeds the skill figures. If either is missing the text is "0s".
    auto weapon = TryRow<AncientWeaponListConfig>(_configs, weaponId);
    if (!weapon)
        return Seconds(0);
    auto unit = TryRow<UnitConfig>(_configs, weapon->MatchedUnitId);
    if (!unit)
        return Seconds(0);
    const float cooldown = _figures.CastCooldown(*unit, reductionRate);
    // A strong reduction could take the cooldown below zero; the text stops at "0s".
    return Seconds(cooldown < 0.0f ? 0.0f : cooldown);
}

float AncientWeaponParamValueFormatter::GetSubSkillDuration(std::int32_t subSkillId) const
{
    auto row = TryRow<UnitSubSkillConfig>(_configs, subSkillId);
    return row ? row->Duration : 0.0f;
}

std::string AncientWeaponParamValueFormatter::Num(float value)
{
    return Engine::FormatValue(value, "0.##");
}

std::string AncientWeaponParamValueFormatter::Seconds(float value)
{
    return Engine::Format(SecondsFormat, Num(value));
}

} // namespace Quellmark
