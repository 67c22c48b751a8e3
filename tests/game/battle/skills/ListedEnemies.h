#pragma once

#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"

#include <vector>

namespace Quellmark::SkillTesting {

// The board's enemies as the skills see them: a live list the test fills.
class ListedEnemies final : public IEnemySpawnerService
{
public:
    std::vector<Engine::Handle<EnemyFacade>> Enemies;

    Engine::Handle<EnemyFacade> SpawnEnemy(const ScaledEnemyData&, Engine::Vector2, bool) override { return {}; }
    void DespawnEnemy(const Engine::Handle<EnemyFacade>&) override {}
    void DespawnAll() override { Enemies.clear(); }
    const std::vector<Engine::Handle<EnemyFacade>>& ActiveEnemies() const override { return Enemies; }
    Engine::Handle<EnemyFacade> TryGetEnemy(std::int32_t instanceId) const override
    {
        for (const auto& enemy : Enemies)
            if (enemy && enemy->InstanceId() == instanceId)
                return enemy;
        return {};
    }
    void Update(float) override {}
    Engine::Vector2 GetRandomSpawnPosition() override { return {}; }
};

} // namespace Quellmark::SkillTesting
