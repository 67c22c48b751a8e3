#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"

#include <array>

namespace Quellmark {

struct UnitSubSkillProcMessage;

// The guardian circles the bunker while fourteen unkillable enemies close in from a ring; their hits
// keep breaking its shields, so that the shields' knockback and the battle form show. In battle form
// the casts come twice as often and the last shield holds; after it, the breaks pause for 3 seconds.
class GuardianPreviewScenario final : public UnitPreviewScenario<GuardianPreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 8;
    static constexpr std::int32_t ShieldGrantSubSkillId = 8003;
    static constexpr std::int32_t BattleFormSubSkillId = 8012;
    static constexpr float FallbackBattleFormDuration = 10.0f;

    // The guardian circles the bunker close by.
    static constexpr float OrbitRadius = 1.2f;
    static constexpr float OrbitMoveSpeed = 1.0f;

    // Fourteen unkillable enemies that close in from a ring and stop short of the unit.
    static constexpr std::int32_t EnemyCount = 14;
    static constexpr std::int64_t EnemyHp = 1000000;
    static constexpr float EnemyStopDistance = 2.4f;
    static constexpr PreviewEnemyKind RingEnemy{.StopDistance = EnemyStopDistance, .Immortal = true};
    static constexpr float SpawnRingRadius = 3.6f;
    static constexpr float RespawnDelay = 0.6f;

    // How often the shields break and the unit casts, outside and in battle form.
    static constexpr float ShieldHitInterval = 0.2f;
    static constexpr float ShieldHitIntervalBattleForm = 2.0f;
    static constexpr std::int32_t ShieldKeepDuringBattleForm = 1;
    static constexpr float ReleaseHoldDuration = 3.0f;
    static constexpr float CastIntervalOrbit = 2.0f;
    static constexpr float CastIntervalBattleForm = 1.0f;

    // Per slot: where the enemy comes from, how fast and how heavy.
    static constexpr std::array<float, EnemyCount> SpawnAngles{195, 210, 225, 240, 255, 270, 285,
                                                               300, 315, 330, 345, 165, 15,  250};
    static constexpr std::array<float, EnemyCount> MoveSpeeds{0.7f,  1.1f, 0.85f, 1.2f,  0.65f, 1.0f, 0.75f,
                                                              1.15f, 0.6f, 0.9f,  1.05f, 0.8f,  1.2f, 0.95f};
    static constexpr std::array<float, EnemyCount> Weights{3.0f, 5.0f, 3.6f, 6.0f, 4.4f, 3.2f, 5.6f,
                                                           4.0f, 3.4f, 4.8f, 3.0f, 5.2f, 3.8f, 4.4f};

    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

    bool InBattleForm() const { return _battleFormLeft > 0.0f; }

protected:
    void OnEnd(PreviewCombatContext& context) override;
    void OnEnemyDied(const PreviewEnemy& enemy) override;

private:
    void SpawnSlot(PreviewCombatContext& context, std::int32_t slot) const;
    void BreakShield(PreviewCombatContext& context, float deltaTime);
    void OnSubSkillProc(const UnitSubSkillProcMessage& message);

    Engine::Vector2 _orbitCenter;
    float _shieldTimer = 0;
    float _battleFormLeft = 0;
    float _battleFormDuration = FallbackBattleFormDuration;
    float _releaseHold = 0;
    float _castTimer = 0;
    float _respawnTimer = 0;
    std::int32_t _nextSlot = 0;
};

} // namespace Quellmark
