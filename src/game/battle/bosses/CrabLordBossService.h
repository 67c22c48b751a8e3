#pragma once

#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/bosses/BossSpawnRecords.h"
#include "game/battle/bosses/ICrabLordBossService.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quellmark {

class IEnemySpawnerService;
struct BossSkillConfig;
struct ScaledEnemyData;

// The crab lord: once on its orbit it lays a group of hard-shelled eggs every interval, spaced apart
// from the eggs already lying. An egg left alone hatches into a ring of enemies, even after the boss
// died, and is removed without a death.
class CrabLordBossService final : public ICrabLordBossService
{
public:
    static constexpr float DefaultHatchDuration = 7.0f;
    static constexpr float DefaultScatterRadius = 1.2f;
    static constexpr float GoldenAngleRad = 2.399963f;
    static constexpr std::int32_t LayPositionSamples = 12;

    struct EggEntry
    {
        float HatchRemaining = 0;
        std::int32_t HatchEnemyId = 0;
        std::int32_t HatchCount = 0;
        float HatchScatterRadius = 0;
        std::string HatchVfxAddressable;
    };

    // Without an effect service eggs hatch without their effect.
    CrabLordBossService(IEnemySpawnerService& enemySpawnerService,
                        const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                        Contracts::IVfxService* vfxService);

    void TickSpawn(const Engine::Handle<EnemyFacade>& boss, float deltaTime, bool hasReachedOrbit) override;
    void UpdateEggs(float deltaTime) override;
    void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) override;

    // The live egg records, by egg instance id.
    const std::unordered_map<std::int32_t, EggEntry>& Eggs() const { return _eggs; }

private:
    void LayEgg(const Engine::Handle<EnemyFacade>& boss, const BossSkillConfig& skill);
    void Hatch(const Engine::Handle<EnemyFacade>& egg, const EggEntry& entry);
    Engine::Vector2 ResolveLayPosition(const BossSkillConfig& skill, Engine::Vector2 origin) const;
    bool IsFarFromEggs(Engine::Vector2 position, float spacing) const;

    IEnemySpawnerService& _enemySpawnerService;
    BossSpawnRecords _spawnRecords;
    Contracts::IVfxService* _vfxService;
    std::mt19937 _rng;
    std::unordered_map<std::int32_t, float> _layTimers;
    std::unordered_map<std::int32_t, EggEntry> _eggs;
    std::vector<std::int32_t> _resolvedEggBuffer;
};

} // namespace Quellmark
