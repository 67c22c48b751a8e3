#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"

#include <array>

namespace Quellmark {

class RocketMissileService;

// The rocketman fires one salvo per phase, alternating: first at twenty standing enemies, eight in the
// middle and three in each corner, which its splitting rockets clear; then at a line of nine that walks
// up to it, which only its giant missile stops. A phase ends once its enemies and rockets are gone, or
// at its time limit, and the next starts 0.8 seconds later.
class RocketmanPreviewScenario final : public UnitPreviewScenario<RocketmanPreviewScenario>
{
public:
    enum class Phase : std::int32_t
    {
        Missile = 0,
        Giant = 1,
    };

    static constexpr std::int32_t UnitId = 10;
    static constexpr float UnitBunkerLift = 0.6f;
    static constexpr float StationedSpawnOffsetY = -1.8f;

    // The unit's rockets: one damage whatever the distance, and two more splits.
    static constexpr float ForcedBaseDamage = 2000.0f;
    static constexpr float NoDistanceScaling = 1.0f;
    static constexpr std::int32_t SplitCountBonus = 2;

    // The giant missile: never in the missile phase, always in the giant phase, six ticks to a line enemy.
    static constexpr std::int32_t GiantMissileSubSkillId = 10012;
    static constexpr float GiantProbabilityOff = 0.001f;
    static constexpr float GiantProbabilityOn = 100.0f;
    static constexpr float GiantTickDamageMultiplier = 0.3f;
    static constexpr std::int64_t GiantTickDamage = 600;

    // A phase: the forced cast comes after the fire delay, and it ends once its enemies and rockets are
    // gone, or at its time limit; the next one starts after the transition.
    static constexpr float FireDelay = 0.3f;
    static constexpr float ClearLinger = 0.6f;
    static constexpr float MissilePhaseTimeout = 6.5f;
    static constexpr float GiantPhaseTimeout = 8.0f;
    static constexpr float TransitionDelay = 0.8f;

    // The missile formation: eight in the middle and three in each corner, all standing.
    static constexpr std::int64_t CenterEnemyHp = 250;
    static constexpr std::int64_t CornerEnemyHp = 30;
    static constexpr PreviewEnemyKind FormationEnemy{.Motion = PreviewEnemyMotion::Hold};
    static constexpr float CornerOffsetX = 3.4f;
    static constexpr float CornerOffsetY = 2.4f;
    static constexpr std::array<Engine::Vector2, 8> CenterOffsets{{{0.0f, 0.0f},
                                                                   {-0.7f, 0.3f},
                                                                   {0.7f, 0.3f},
                                                                   {-0.4f, -0.6f},
                                                                   {0.4f, -0.6f},
                                                                   {0.0f, 0.8f},
                                                                   {-0.9f, -0.2f},
                                                                   {0.9f, -0.2f}}};
    static constexpr std::array<Engine::Vector2, 4> CornerDirections{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
    static constexpr std::array<Engine::Vector2, 3> CornerOffsets{{{0.0f, 0.0f}, {-0.45f, 0.35f}, {0.45f, -0.3f}}};

    // The giant line: nine that walk up to below the unit, each six giant ticks strong.
    static constexpr std::int32_t LineEnemyTickCount = 6;
    static constexpr std::int64_t LineEnemyHp = LineEnemyTickCount * GiantTickDamage;
    static constexpr float LineEnemyMoveSpeed = 0.35f;
    static constexpr float LineStopDistance = 1.6f;
    static constexpr PreviewEnemyKind LineEnemy{
        .Hp = LineEnemyHp, .MoveSpeed = LineEnemyMoveSpeed, .ShowHpBar = true, .StopDistance = LineStopDistance};
    static constexpr std::int32_t LineEnemyCount = 9;
    static constexpr float LineSpacing = 0.5f;
    static constexpr float LineHeadOffsetY = 0.2f;
    static constexpr float LineJitterX = 0.35f;

    float UnitBunkerOffsetY() const override { return UnitBunkerLift; }
    void CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps) override;
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

    Phase CurrentPhase() const { return _phase; }
    bool InTransition() const { return _transitioning; }
    // The sideways offset of the line's i-th enemy: none for the head, then alternating sides.
    static float LineJitter(std::int32_t index);

protected:
    void OnEnd(PreviewCombatContext& context) override;

private:
    void StartPhase(PreviewCombatContext& context, Phase phase);
    void SpawnMissileFormation(PreviewCombatContext& context) const;
    void SpawnGiantLine(PreviewCombatContext& context) const;
    void EndPhase(PreviewCombatContext& context);
    bool RocketsFlying() const;

    std::shared_ptr<RocketMissileService> _rockets;
    Phase _phase = Phase::Missile;
    bool _transitioning = false;
    float _phaseTimer = 0;
    float _fireDelay = FireDelay;
    float _linger = 0;
    float _transitionTimer = 0;
};

} // namespace Quellmark
