#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

namespace Contracts {
class IAncientWeaponService;
}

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

    AncientWeaponDescriptionBuilder() = delete;

    // `matchedUnitName` is the localized name of the unit a unit-matched weapon serves, none otherwise.
    static std::string Build(std::string_view text, std::int32_t weaponId,
                             const Contracts::IAncientWeaponService* weapons,
                             const std::optional<std::string>& matchedUnitName);
    // The damage a weapon's texts show while it has no base damage row.
    static float GetFallbackDamage(std::int32_t weaponId);

    // "0.#": at most one decimal, "." as the mark, no grouping.
    static std::string Num(float value);
    static std::string Percent(float ratio);
    // Rounded half to even, grouped with ",".
    static std::string DamageText(float value);
};

} // namespace Quellmark
