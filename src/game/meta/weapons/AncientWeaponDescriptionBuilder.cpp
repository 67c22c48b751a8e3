#include "game/meta/weapons/AncientWeaponDescriptionBuilder.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "game/contracts/IAncientWeaponService.h"

#include <utility>
#include <vector>

namespace Quellmark {

namespace {

using Tokens = std::vector<std::pair<std::string_view, std::string>>;
using Builder = AncientWeaponDescriptionBuilder;

void ReplaceAll(std::string& text, std::string_view token, const std::string& value)
{
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

float PositiveOr(float value, float fallback)
{
    return value > 0.0f ? value : fallback;
}

// What a builder reads of its weapon.
struct Reader
{
    const Contracts::IAncientWeaponService& Weapons;
    std::int32_t WeaponId;

    float Param(std::int32_t order) const { return Weapons.GetParamCurrentValue(WeaponId, order); }
    float Effect(std::string_view key, float fallback) const { return Weapons.GetEffectValue(WeaponId, key, fallback); }
    float Damage(float fallback) const { return PositiveOr(Weapons.GetWeaponDamage(WeaponId), fallback); }
    std::string ParamNum(std::int32_t order) const { return Builder::Num(Param(order)); }
};

std::string PerTick(float damage, float interval)
{
    return Builder::DamageText(damage / (interval > 0.0f ? interval : 1.0f));
}

Tokens PrismTokens(const Reader& r)
{
    const float interval = r.Effect("LaserTickIntervalSec", 0.1f);
    const float damage = r.Damage(Builder::PrismFallbackDamage);
    return {{"{duration}", Builder::Num(r.Effect("DurationSec", 4))},
            {"{interval}", Builder::Num(interval)},
            {"{cooldown}", r.ParamNum(Builder::ParamCooldown)},
            {"{width}", r.ParamNum(Builder::ParamThird)},
            {"{dps}", PerTick(damage, interval)},
            {"{damage}", Builder::DamageText(damage)}};
}

Tokens CollectorTokens(const Reader& r)
{
    return {{"{cooldown}", r.ParamNum(Builder::ParamCooldown)},
            {"{duration}", r.ParamNum(Builder::ParamSecond)},
            {"{debuffduration}", r.ParamNum(Builder::ParamThird)},
            {"{mineral}", Builder::Num(r.Effect("BonusMineralOnKill", 2))}};
}

Tokens OverdriveTokens(const Reader& r)
{
    return {{"{cooldown}", r.ParamNum(Builder::ParamCooldown)},
            {"{duration}", Builder::Num(r.Effect("DurationSec", 10))},
            {"{overload}", r.ParamNum(Builder::ParamThird)},
            {"{critchance_persec}", Builder::Percent(r.Effect("CritChancePerSec", 0.03f))},
            {"{critchance}", Builder::Percent(r.Effect("MaxCritChanceBonus", 0.3f))},
            {"{critdamage}", Builder::Percent(r.Param(Builder::ParamSecond))}};
}

Tokens MonochromeTokens(const Reader& r)
{
    return {{"{cooldown}", r.ParamNum(Builder::ParamCooldown)},
            {"{bounce}", r.ParamNum(Builder::ParamThird)},
            {"{damage}", Builder::DamageText(r.Damage(Builder::MonochromeFallbackDamage))}};
}

Tokens MicroTokens(const Reader& r)
{
    return {{"{cooldown}", r.ParamNum(Builder::ParamCooldown)},
            {"{debuffduration}", Builder::Num(r.Effect("BrittleDurationSec", 10))},
            {"{cooldownreduction}", Builder::Num(r.Effect("CooldownReductionPerFire", 1))},
            {"{skillcoef}", Builder::Percent(r.Effect("SkillCountCoefficient", 0.1f))},
            {"{lowtier}", Builder::Percent(r.Effect("LowTierDamageBonus", 2))},
            {"{brittle}", Builder::Percent(r.Param(Builder::ParamThird))},
            {"{damage}", Builder::DamageText(r.Damage(Builder::MicroFallbackDamage))}};
}

Tokens OmegaTokens(const Reader& r)
{
    const float interval = r.Param(Builder::ParamThird);
    const float damage = r.Damage(Builder::OmegaFallbackDamage);
    return {{"{cooldown}", r.ParamNum(Builder::ParamCooldown)},
            {"{duration}", r.ParamNum(Builder::ParamSecond)},
            {"{interval}", Builder::Num(interval)},
            {"{stack}", Builder::Percent(r.Effect("StackCoefficient", 0.2f))},
            {"{dps}", PerTick(damage, interval)},
            {"{damage}", Builder::DamageText(damage)}};
}

Tokens AegisTokens(const Reader& r)
{
    return {{"{cooldown}", r.ParamNum(Builder::ParamCooldown)},
            {"{duration}", r.ParamNum(Builder::ParamSecond)},
            {"{triggerhp}", Builder::Percent(r.Effect("TriggerHpRate", 0.2f))},
            {"{reduction}", Builder::Percent(r.Effect("DamageReductionRate", 0.9f))},
            {"{radius}", Builder::Num(r.Effect("CounterRadius", 4))},
            {"{damage}", Builder::DamageText(r.Damage(Builder::AegisFallbackDamage))}};
}

// A percent parameter shows as a whole percent, any other as it is; a missing one as 0.
std::string ParamText(const Reader& r, std::int32_t order)
{
    auto row = r.Weapons.TryGetParamConfig(r.WeaponId, order);
    if (!row)
        return Builder::Num(0);
    return row->IsPercent ? Builder::Percent(r.Param(order)) : Builder::Num(r.Param(order));
}

Tokens UnitMatchedTokens(const Reader& r, const std::string& unitName)
{
    return {{"{unit}", unitName}, {"{p1}", ParamText(r, 1)}, {"{p2}", ParamText(r, 2)}, {"{p3}", ParamText(r, 3)}};
}

std::optional<Tokens> TokensOf(const Reader& r)
{
    switch (r.WeaponId)
    {
    case Builder::PrismId: return PrismTokens(r);
    case Builder::CollectorId: return CollectorTokens(r);
    case Builder::OverdriveId: return OverdriveTokens(r);
    case Builder::MonochromeId: return MonochromeTokens(r);
    case Builder::MicroId: return MicroTokens(r);
    case Builder::OmegaId: return OmegaTokens(r);
    case Builder::AegisId: return AegisTokens(r);
    default: return std::nullopt;
    }
}

} // namespace

std::string AncientWeaponDescriptionBuilder::Build(std::string_view text, std::int32_t weaponId,
                                                   const Contracts::IAncientWeaponService* weapons,
                                                   const std::optional<std::string>& matchedUnitName)
{
    std::string result(text);
    if (result.empty() || !weapons)
        return result;
    const Reader reader{*weapons, weaponId};
    auto tokens =
        matchedUnitName ? std::optional<Tokens>(UnitMatchedTokens(reader, *matchedUnitName)) : TokensOf(reader);
    if (!tokens)
        return result;
    for (const auto& [token, value] : *tokens)
        ReplaceAll(result, token, value);
    return result;
}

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
    return Num(ratio * 100.0f);
}

std::string AncientWeaponDescriptionBuilder::DamageText(float value)
{
    return Engine::FormatValue(Engine::RoundHalfEven(value), "N0");
}

} // namespace Quellmark
