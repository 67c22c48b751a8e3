#pragma once

#include "framework/FrameworkForward.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

class BoardBounds;
class ISnowballProjectileService;
class IUnitSkillEngine;

// The snowbee's cast: a snowball (a fan of them with a count bonus, 15 degrees apart) rolls from the
// unit toward the target, growing and hitting harder as it rolls, slowing what it hits and bursting
// at its end. Sub-skills burst it into icicles, split those, refund ice cooldowns per hit and, on a
// chance per cast, add frostbite.
class SnowbeeBehaviour final : public IUnitSkillBehaviour
{
public:
    static constexpr float SnowballProjectileSpeed = 2.5f;
    static constexpr float SnowballInitialScale = 1;
    static constexpr float SnowballMaxScale = 4;
    static constexpr float SnowballMaxDamageMultiplier = 3;
    static constexpr float SnowballFanSpreadPerExtraDeg = 15;
    static constexpr float SnowbeeLv3IcicleLifetimeFallback = 1;
    static constexpr float SnowbeeLv3IcicleSpeedFallback = 8;
    static constexpr float SnowbeeLv3IcicleDamageMultiplierFallback = 1;
    static constexpr std::int32_t SnowbeeLv3IcicleCountFallback = 6;
    static constexpr float SnowbeeIceCooldownRefundPerHitFallback = 0.3f;
    static constexpr float SnowbeeFrostbiteDurationFallback = 3;
    static constexpr float SnowbeeFrostbiteBaseChanceFallback = 30;
    static constexpr float SnowbeeFrostbiteChancePerLevelFallback = 2;
    static constexpr std::int32_t SnowbeeIcicleSplitCountFallback = 4;
    static constexpr float SnowbeeIcicleSplitScaleMultiplierFallback = 0.5f;
    static constexpr float SnowbeeIcicleSplitDamageMultiplierFallback = 0.5f;
    static constexpr float SnowbeeIcicleSplitSpreadDegFallback = 90;
    static constexpr std::string_view SnowballPrefab = "Prefabs/VFX/VFX_Snowman_Snow";

    struct Services
    {
        Tavrik::Services::IRngService& Rng;
        const BoardBounds& Board;
        const IUnitCollectionService* UnitCollection = nullptr;
        Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
    };

    SnowbeeBehaviour(IUnitSkillEngine& engine, Services services);

    UnitSkillType Type() const override { return UnitSkillType::SnowballRollingProjectile; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;
    void SetSnowballService(ISnowballProjectileService* snowballs) { _snowballs = snowballs; }

    struct IcicleBurst
    {
        float Lifetime = SnowbeeLv3IcicleLifetimeFallback;
        float Speed = SnowbeeLv3IcicleSpeedFallback;
        float DamageMultiplier = SnowbeeLv3IcicleDamageMultiplierFallback;
        std::int32_t Count = SnowbeeLv3IcicleCountFallback;
    };
    struct IcicleSplit
    {
        std::int32_t Count = SnowbeeIcicleSplitCountFallback;
        float ScaleMultiplier = SnowbeeIcicleSplitScaleMultiplierFallback;
        float DamageMultiplier = SnowbeeIcicleSplitDamageMultiplierFallback;
        float SpreadDeg = SnowbeeIcicleSplitSpreadDegFallback;
    };

    // The sub-skill values of the snowball, each fallback standing in for a missing row or a value
    // that is not above 0.
    IcicleBurst ResolveSnowbeeLv3Params() const;
    float ResolveSnowbeeIceCooldownRefundPerHit() const;
    // Clamped to 0..100.
    float ResolveSnowbeeFrostbiteChancePercent(std::int32_t outgameLevel) const;
    float ResolveSnowbeeFrostbiteDuration() const;
    IcicleSplit ResolveSnowbeeIcicleSplitParams() const;

private:
    IUnitSkillEngine& _engine;
    Services _services;
    ISnowballProjectileService* _snowballs = nullptr;
};

} // namespace Quellmark
