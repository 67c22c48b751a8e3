#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quellmark {

struct AncientWeaponUpgradeParamConfig;

namespace Contracts {
class IUnitSkillFigures;
} // namespace Contracts

// The short value text of a weapon parameter at a level, as the detail and info popups show it: a
// bare number, seconds or degrees by the parameter's effect key, the weapon damage that a damage
// parameter gives, or the matched unit's cooldown and sub-skill durations that its bonuses give.
class AncientWeaponParamValueFormatter final
{
public:
    static constexpr std::string_view KeyCooldownSec = "CooldownSec";
    static constexpr std::string_view KeyLaserWidth = "LaserWidth";
    static constexpr std::string_view KeyBounceCount = "BounceCount";
    static constexpr std::string_view KeyDurationSec = "DurationSec";
    static constexpr std::string_view KeyDebuffDurationSec = "DebuffDurationSec";
    static constexpr std::string_view KeyLaserTickIntervalSec = "LaserTickIntervalSec";
    static constexpr float LaserWidthDisplayScale = 10;
    static constexpr std::string_view SecondsFormat = "{0}s";
    static constexpr std::string_view DegreesFormat = "{0}\u00b0";
    static constexpr std::string_view PerSecondFormat = "{0}/s";
    static constexpr std::int32_t SteampackSubSkillId = 1004;
    static constexpr std::int32_t SpinningShurikenSubSkillId = 2003;

    AncientWeaponParamValueFormatter(const Contracts::IAncientWeaponService& weapons,
                                     const Tavrik::DataExtensions::IConfigsProvider& configs,
                                     const Contracts::IUnitSkillFigures& figures);

    // `level` is 0 for a parameter never upgraded.
    std::string Format(const AncientWeaponUpgradeParamConfig& param, std::int32_t level) const;
    // Rounded half to even, grouped with "," in every language.
    std::string FormatDamage(std::int32_t weaponId, float upgradeRatio) const;
    std::string FormatMatchedUnitCooldown(std::int32_t weaponId, float reductionRate) const;
    // 0 without the sub-skill's row.
    float GetSubSkillDuration(std::int32_t subSkillId) const;

    // At most two decimals, "." as the mark, no grouping.
    static std::string Num(float value);
    static std::string Seconds(float value);

private:
    const Contracts::IAncientWeaponService& _weapons;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    const Contracts::IUnitSkillFigures& _figures;
};

} // namespace Quellmark
