#pragma once

#include "game/battle/weapons/runtimes/CooldownWeaponRuntime.h"
#include "game/platform/audio/AudioIds.h"

#include <string_view>

namespace Quellmark {

// Rewards holding more skills than the inventory allows: it lifts the inventory's limit for the run,
// and while the player holds more than the base capacity (the fever) the critical chance of every hit
// grows second by second to a cap and the cooldown runs; each time it runs out, a critical damage bonus
// switches on for a while. The badge shows the chance bonus in whole percent.
class OverdriveRuntime final : public CooldownWeaponRuntime
{
public:
    static constexpr std::int32_t Id = 3;
    static constexpr std::string_view CastSound = AudioIds::Sfx_AncientWeapon_Overdrive;
    static constexpr std::int32_t ParamCritDamageBonus = 2;
    static constexpr std::int32_t ParamOverloadCount = 3;
    static constexpr float FallbackCooldown = 30;
    static constexpr float MinCooldownSec = 0.1f;
    static constexpr float FallbackCritDamageBonus = 0.3f;
    static constexpr float FallbackOverloadCount = 3;
    static constexpr float FallbackDuration = 10;
    static constexpr float FallbackCritChancePerSec = 0.03f;
    static constexpr float FallbackMaxCritChanceBonus = 0.3f;
    static constexpr std::string_view KeyDurationSec = "DurationSec";
    static constexpr std::string_view KeyCritChancePerSec = "CritChancePerSec";
    static constexpr std::string_view KeyMaxCritChanceBonus = "MaxCritChanceBonus";

    OverdriveRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context);

    bool IsActive() const override { return _active; }
    Contracts::AncientWeaponBadgeKind BadgeKind() const override { return Contracts::AncientWeaponBadgeKind::Percent; }
    std::int32_t BadgeValue() const override;
    void OnRunStart() override;
    void Tick(float deltaTime) override;
    void OnRunEnd() override;

    bool IsOverloaded() const { return _overloaded; }
    float CritChanceBonus() const { return _critChance; }

private:
    void ResolveEffectValues();
    void PublishFever(bool active);

    float _critDamageBonus = FallbackCritDamageBonus;
    std::int32_t _overloadCount = 3;
    float _duration = FallbackDuration;
    float _critChancePerSec = FallbackCritChancePerSec;
    float _maxCritChance = FallbackMaxCritChanceBonus;
    bool _overloaded = false;
    bool _active = false;
    float _critChance = 0;
    float _activeTimer = 0;
};

} // namespace Quellmark
