/*
 * Runs two kinds of countdown: TickSpawn keeps one for each boss until it lays, and UpdateEggs one
 * for each egg until it hatches. LayEgg copies the hatch settings from the boss's skill into the
 * egg's entry, so Hatch needs nothing from the boss. Eggs are enemies of the spawner like others,
 * and an egg found dead is dropped without hatching. UpdateEggs advances all eggs at once, so it
 * belongs once in a frame, not once per boss.
 */
#include "game/battle/bosses/CrabLordBossService.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/waves/SplitSpawnLayout.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <cmath>

namespace Quellmark {

CrabLordBossService::CrabLordBossService(IEnemySpawnerService& enemySpawnerService,
                                         const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                         Contracts::IVfxService* vfxService)
    : _enemySpawnerService(enemySpawnerService)
    , _spawnRecords(configsProvider)
    , _vfxService(vfxService)
    , _rng(Tavrik::Services::PrivateSeeds::For("CrabLordBossService"))
{}

void CrabLordBossService::TickSpawn(const Engine::Handle<EnemyFacade>& boss, float deltaTime, bool hasReachedOrbit)
{
    if (!boss || !boss->Model() || !boss->IsAlive())
        return;
    // Copied: laying spawns, and a spawn may recycle the boss.
    const auto skill = boss->Model()->SkillConfig;
    // Until the boss reaches its orbit no time is counted at all.
    if (skill.Type != BossSkillType::EggSpawn || !hasReachedOrbit || skill.SpawnEnemyId < 1 ||
        skill.PeriodicSpawnCount < 1 || skill.PeriodicSpawnInterval <= 0)
        return;
    const auto id = boss->InstanceId();
    const auto found = _layTimers.find(id);
    // A boss without an entry starts with a whole interval, so the first eggs come one interval
    // after it reaches the orbit.
    float timer = found != _layTimers.end() ? found->second : skill.PeriodicSpawnInterval;
    timer -= deltaTime;
    if (timer <= 0)
    {
        for (std::int32_t i = 0; i < skill.PeriodicSpawnCount && boss && boss->IsAlive(); ++i)
            LayEgg(boss, skill);
        timer = skill.PeriodicSpawnInterval;
    }
    _layTimers[id] = timer;
}

void CrabLordBossService::UpdateEggs(float deltaTime)
{
    if (_eggs.empty())
        return;
    _resolvedEggBuffer.clear();
    for (auto& [id, entry] : _eggs)
    {
        const auto egg = _enemySpawnerService.TryGetEnemy(id);
        if (!egg || !egg->IsAlive())
        {
            _resolvedEggBuffer.push_back(id);
            continue;
        }
        entry.HatchRemaining -= deltaTime;
        if (entry.HatchRemaining <= 0)
        {
            _resolvedEggBuffer.push_back(id);
            // Hatching spawns enemies, which does not touch this map.
            Hatch(egg, entry);
        }
    }
    for (const auto id : _resolvedEggBuffer)
        _eggs.erase(id);
    _resolvedEggBuffer.clear();
}

void CrabLordBossService::OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy)
        return;
    // The enemy may be a boss, an egg or neither. Erasing an id that a map does not hold does
    // nothing, so no test is needed.
    _layTimers.erase(enemy->InstanceId());
    _eggs.erase(enemy->InstanceId());
}

void CrabLordBossService::LayEgg(const Engine::Handle<EnemyFacade>& boss, const BossSkillConfig& skill)
{
    auto data = _spawnRecords.BuildScaledData(skill.SpawnEnemyId);
    // An empty address means the id has no row, and then nothing is laid.
    if (data.PrefabAddressable.empty())
        return;
    // Overrides whatever skill and shell the egg's row has.
    data.SkillId = 0;
    data.HardShell = true;
    const auto position = ResolveLayPosition(skill, boss->Position());
    const auto egg = _enemySpawnerService.SpawnEnemy(data, position, true);
    if (!egg)
        return;
    // Entered right after the spawn, so the next egg of the same group already keeps its distance
    // from this one. A hatch duration of zero or less falls back to 7 seconds.
    _eggs[egg->InstanceId()] = EggEntry{
        .HatchRemaining = skill.HatchDuration > 0 ? skill.HatchDuration : DefaultHatchDuration,
        .HatchEnemyId = skill.HatchEnemyId,
        .HatchCount = skill.HatchCount,
        .HatchScatterRadius = skill.HatchScatterRadius,
        .HatchVfxAddressable = skill.EggHatchVfxAddressable,
    };
}

void CrabLordBossService::Hatch(const Engine::Handle<EnemyFacade>& egg, const EggEntry& entry)
{
    // Taken by value up front, as the egg may be gone by the time the ring is spawned.
    const auto position = egg->Position();
    if (!entry.HatchVfxAddressable.empty() && _vfxService)
        _vfxService->SpawnEffect(position, entry.HatchVfxAddressable);
    if (entry.HatchEnemyId > 0 && entry.HatchCount > 0)
    {
        const auto data = _spawnRecords.BuildScaledData(entry.HatchEnemyId);
        if (!data.PrefabAddressable.empty())
        {
            // Drawn once per egg and shared by its whole ring; a draw for each enemy would break
            // up the even layout.
            const float start = std::uniform_real_distribution<float>(0.0f, 360.0f)(_rng);
            const float radius = entry.HatchScatterRadius > 0 ? entry.HatchScatterRadius : DefaultScatterRadius;
            for (std::int32_t i = 0; i < entry.HatchCount; ++i)
                _enemySpawnerService.SpawnEnemy(
                    data, SplitSpawnLayout::ComputePosition(position, radius, i, entry.HatchCount, start), true);
        }
    }
    // Tested again because the spawns above may already have recycled the egg.
    if (egg)
        _enemySpawnerService.DespawnEnemy(egg);
}

Engine::Vector2 CrabLordBossService::ResolveLayPosition(const BossSkillConfig& skill, Engine::Vector2 origin) const
{
    const float spacing = skill.EggMinSpacing;
    // The boss's own position is the first choice; the search runs only when an egg lies too near.
    if (spacing <= 0 || _eggs.empty() || IsFarFromEggs(origin, spacing))
        return origin;
    const float search = skill.EggSearchRadius > 0 ? skill.EggSearchRadius : 3.0f * spacing;
    for (std::int32_t i = 0; i < LayPositionSamples; ++i)
    {
        // Turning by the golden angle, about 137.5 degrees, spreads the samples round the boss
        // without lining them up.
        const float angle = static_cast<float>(i) * GoldenAngleRad;
        // The distance grows from the spacing towards the search radius without reaching it: for 1
        // and 3, sample 0 lies at 1, sample 6 at 2 and sample 11 at about 2.83.
        const float distance =
            spacing + (search - spacing) * static_cast<float>(i) / static_cast<float>(LayPositionSamples);
        const Engine::Vector2 candidate{origin.X + distance * std::cos(angle), origin.Y + distance * std::sin(angle)};
        if (IsFarFromEggs(candidate, spacing))
            return candidate;
    }
    // With every sample taken the egg is laid under the boss anyway: crowding does not cancel it.
    return origin;
}

bool CrabLordBossService::IsFarFromEggs(Engine::Vector2 position, float spacing) const
{
    // Squares are compared to save the root. An egg exactly at the spacing counts as far enough,
    // and one the spawner no longer knows is ignored.
    const float minimumSq = spacing * spacing;
    for (const auto& [id, entry] : _eggs)
    {
        const auto egg = _enemySpawnerService.TryGetEnemy(id);
        if (egg && (egg->Position() - position).SqrLength() < minimumSq)
            return false;
    }
    return true;
}

} // namespace Quellmark
