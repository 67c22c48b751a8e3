#pragma once

#include "engine/scene/SceneObject.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <limits>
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

    // A live enemy with a body at the position, the next instance id and the hit points given.
    Engine::Handle<EnemyFacade> Add(Engine::Vector2 position, std::int64_t hp = 100000, bool air = false)
    {
        auto object = Engine::SceneObject::Create("Enemy");
        object->Transform().SetPosition({position.X, position.Y, 0});
        auto enemy = object->AddComponent<EnemyFacade>();
        ScaledEnemyData data;
        data.Hp = hp;
        data.IsAir = air;
        data.VisualScale = 1;
        enemy->OnSpawn(data);
        enemy->SetInstanceId(++_nextId);
        enemy->SyncPhysicsPosition();
        Enemies.push_back(enemy);
        return enemy;
    }

private:
    std::int32_t _nextId = 0;
};

// The listed enemies with the places that a spawner keeps for them, taken when asked: each live
// enemy's own place, not a number for one whose object is gone.
class KeepingEnemies final : public IEnemySpawnerService
{
public:
    explicit KeepingEnemies(ListedEnemies& listed)
        : _listed(listed)
    {}

    void Keep()
    {
        _places.clear();
        for (const auto& enemy : _listed.Enemies)
        {
            const auto* live = enemy.TryGet();
            _places.push_back(live ? live->Position() : Engine::Vector2{std::numeric_limits<float>::quiet_NaN(), 0.0f});
        }
    }

    Engine::Handle<EnemyFacade> SpawnEnemy(const ScaledEnemyData& data, Engine::Vector2 at, bool boss) override
    {
        return _listed.SpawnEnemy(data, at, boss);
    }
    void DespawnEnemy(const Engine::Handle<EnemyFacade>& enemy) override { _listed.DespawnEnemy(enemy); }
    void DespawnAll() override { _listed.DespawnAll(); }
    const std::vector<Engine::Handle<EnemyFacade>>& ActiveEnemies() const override { return _listed.Enemies; }
    const std::vector<Engine::Vector2>* KeptPlaces() const override { return &_places; }
    Engine::Handle<EnemyFacade> TryGetEnemy(std::int32_t instanceId) const override
    {
        return _listed.TryGetEnemy(instanceId);
    }
    void Update(float) override {}
    Engine::Vector2 GetRandomSpawnPosition() override { return {}; }

private:
    ListedEnemies& _listed;
    std::vector<Engine::Vector2> _places;
};

} // namespace Quellmark::SkillTesting
