#pragma once

#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

class BoardBounds;
class IRocketMissileService;
class IUnitSkillEngine;
struct EffectiveUnitStats;
struct RocketSplitSpawnData;

// The rocketman's cast: one rocket from the unit to its target, hitting harder the farther it flies.
// Sub-skills add a burning scorch, split rockets from the blast with blasts of their own, and a chance
// to send a slow giant rocket instead, which rolls through enemies in ticks.
class RocketmanBehaviour final : public IUnitSkillBehaviour
{
public:
    static constexpr float RocketSpeedFallback = 2;
    static constexpr float RocketExplosionRadiusFallback = 2;
    static constexpr float RocketMaxDistanceMultiplierFallback = 2;
    static constexpr float RocketScorchDurationFallback = 3;
    static constexpr float RocketScorchFireMultiplierFallback = 1.5f;
    static constexpr float RocketScorchProbabilityFallback = 100;
    static constexpr std::int32_t RocketSplitCountFallback = 4;
    static constexpr float RocketSplitLifetimeFallback = 3;
    static constexpr float RocketSplitLaunchDurationFallback = 0.1f;
    static constexpr float RocketSplitTurnRateFallback = 720;
    static constexpr float RocketSplitDamageMultiplierFallback = 0.1f;
    static constexpr float RocketSplitExplosionRadiusFallback = 1;
    static constexpr float RocketSplitExplosionDamageMultiplierFallback = 0.1f;
    static constexpr float RocketGiantProbabilityFallback = 10;
    static constexpr float RocketGiantSpeedFallback = 0.6f;
    static constexpr float RocketGiantLifetimeFallback = 8;
    static constexpr float RocketGiantContactRadiusFallback = 1.5f;
    static constexpr float RocketGiantTickIntervalFallback = 0.2f;
    static constexpr float RocketGiantDamageMultiplierFallback = 0.3f;
    static constexpr float RocketMinSqrDirection = 0.000001f;

    struct Services
    {
        Tavrik::Services::IRngService& Rng;
        const BoardBounds& Board;
        const Contracts::IRelicService* Relics = nullptr;
        Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
        Contracts::ITraitEffectService* Traits = nullptr;
    };

    RocketmanBehaviour(IUnitSkillEngine& engine, Services services);

    UnitSkillType Type() const override { return UnitSkillType::HighestHpRocketStrike; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;
    void SetRocketMissileService(IRocketMissileService* rockets) { _rockets = rockets; }

    bool TryLaunchGiantMissile(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& target);
    void LaunchRocket(const ActiveUnit& unit, Engine::Vector2 impactPosition);
    static std::int32_t ResolveMainDamage(const EffectiveUnitStats& stats, float launchDistance);
    static float ResolveDistanceMultiplier(float launchDistance, float skillRange, float maxMultiplier);
    static float ResolveExplosionRadius(const EffectiveUnitStats& stats);
    static float ScaleExplosionRadius(float baseRadius, const EffectiveUnitStats& stats);
    // The scorch of sub-skill 10003, the fallbacks standing in for a missing row or a value of 0 or less.
    float ResolveScorchDuration() const;
    float ResolveScorchFireMultiplier() const;
    float ResolveScorchProbability() const;
    RocketSplitSpawnData ResolveSplit(const ActiveUnit& unit, std::int32_t mainDamage) const;
    // The split rockets beyond the row's own: the stats' bonus and the trait's, never less than none.
    std::int32_t ResolveSplitCountBonus(const ActiveUnit& unit) const;

private:
    static float ResolveRocketSpeed(const EffectiveUnitStats& stats);

    IUnitSkillEngine& _engine;
    Services _services;
    IRocketMissileService* _rockets = nullptr;
};

} // namespace Quellmark
