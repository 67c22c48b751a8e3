#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/battle/IWaveBoard.h"

namespace Quellmark {

class BoardBounds;
class CameraController;
class IEnemySpawnerService;

// The board that a mode's wave runner plays on: the enemy spawner, the arena's spawn circle and the
// battle camera, and the enemies' rows scaled as the stage waves scale them.
class WaveBoard final : public Contracts::IWaveBoard
{
public:
    // The camera may be absent; then the zoom stays as it is.
    WaveBoard(const Tavrik::DataExtensions::IConfigsProvider& configs, IEnemySpawnerService& spawner,
              BoardBounds& board, CameraController* camera, Tavrik::Services::IRngService& rng);

    std::optional<ScaledEnemyData> ScaleEnemy(std::int32_t enemyId, const EnemyScaleFactors& stage,
                                              const EnemyScaleFactors& wave) const override;
    std::unique_ptr<Contracts::ISpawnPositions> SpawnPattern(SpawnPatternType pattern) override;
    Engine::Vector2 RandomSpawnPosition() override;
    Engine::Vector2 AnchoredSpawnPosition(SpawnAnchor anchor) override;
    std::int32_t SpawnEnemy(const ScaledEnemyData& data, Engine::Vector2 position, bool elite) override;
    void ApplySpawnRadius(float radius) override;
    void ApplyZoom(float orthographicSize) override;

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    IEnemySpawnerService& _spawner;
    BoardBounds& _board;
    CameraController* _camera;
    Tavrik::Services::IRngService& _rng;
};

} // namespace Quellmark
