#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"

#include <array>

namespace Quellmark {

// Torch burns a wave of eight slow walkers that close in on the bunker; the wave comes again a second
// after its last enemy fell.
class TorchPreviewScenario final : public UnitPreviewScenario<TorchPreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 1;
    static constexpr std::int64_t EnemyHp = 2000;
    static constexpr float EnemyMoveSpeed = 0.35f;
    static constexpr float StopDistance = 2.8f;
    static constexpr float WaveRespawnDelay = 1.0f;

    static constexpr PreviewEnemyKind Walker{.Hp = EnemyHp, .MoveSpeed = EnemyMoveSpeed, .StopDistance = StopDistance};
    static constexpr std::array<Engine::Vector2, 8> WaveSpawnOffsets{{
        {0.0f, 0.6f},
        {-1.2f, 0.9f},
        {1.2f, 0.9f},
        {-2.2f, 1.4f},
        {2.2f, 1.4f},
        {-0.7f, 1.8f},
        {0.7f, 1.8f},
        {0.0f, 2.3f},
    }};

    // On the bunker itself.
    Engine::Vector2 ResolveUnitBunkerPosition(const UnitCombatPreviewStageView& stage) const override;
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

private:
    void SpawnWave(PreviewCombatContext& context) const;

    Engine::Vector2 _spawnCenter;
    float _respawnTimer = WaveRespawnDelay;
};

} // namespace Quellmark
