#pragma once

#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/bosses/BossSpawnRecords.h"
#include "game/battle/bosses/INukeWhaleBossService.h"

#include <array>
#include <cstdint>
#include <numbers>
#include <unordered_map>

namespace Quellmark {

class BoardBounds;
class IEnemySpawnerService;
class ISkillCooldownFreezeService;
struct BossSkillConfig;
struct ScaledEnemyData;

// The nuke whale never touches the bunker. It swims an hourglass around it for a few laps (climbing
// slowly up the sides, diving fast across the middle), then goes to a point straight above the bunker
// and fires a fan of guided missiles, patrols left and right, returns and sets off a pulse that
// freezes the player's skill cooldowns, patrols again and starts over.
class NukeWhaleBossService final : public INukeWhaleBossService
{
public:
    enum class Phase : std::int32_t
    {
        Moving = 0,
        Skill1Approach = 1,
        Skill1Firing = 2,
        Patrol1 = 3,
        Skill2Approach = 4,
        Skill2Fire = 5,
        Patrol2 = 6,
    };

    struct WhaleState
    {
        NukeWhaleBossService::Phase Phase = Phase::Moving;
        std::int32_t Lap = 0;
        std::int32_t SegmentIndex = 0;
        std::int32_t MissileRemaining = 0;
        float MissileTimer = 0;
        std::int32_t PatrolStep = 0;
    };

    static constexpr float ArrivalThreshold = 0.05f;
    static constexpr float DefaultPathRadius = 6.0f;
    static constexpr float DefaultPathTopSpeed = 0.25f;
    static constexpr float DefaultPathBottomSpeed = 5.0f;
    static constexpr std::int32_t DefaultLapCount = 2;
    static constexpr float DefaultApproachSpeed = 0.7f;
    static constexpr float DefaultLaunchDistance = 3.5f;
    static constexpr float DefaultPatrolRange = 2.0f;
    static constexpr float DefaultPatrolSpeed = 0.2f;
    static constexpr float DefaultEmpDuration = 5.0f;
    static constexpr std::int32_t DefaultMissileCount = 8;
    static constexpr float DefaultMissileInterval = 0.15f;
    static constexpr std::int32_t SegmentsPerLap = 4;
    static constexpr float MissileStartAngleRad = std::numbers::pi_v<float>;
    // The hourglass's corners: lower right, upper right, lower left, upper left.
    static constexpr std::array<Engine::Vector2, SegmentsPerLap> SegmentDirections{{
        {0.5f, -0.8660254f},
        {0.5f, 0.8660254f},
        {-0.5f, -0.8660254f},
        {-0.5f, 0.8660254f},
    }};

    // Without a freeze service the pulse freezes nothing.
    NukeWhaleBossService(IEnemySpawnerService& enemySpawnerService,
                         const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                         ISkillCooldownFreezeService* skillCooldownFreezeService, const BoardBounds& boardBounds);

    bool Tick(const Engine::Handle<EnemyFacade>& boss, float deltaTime, Engine::Vector2 playerPosition) override;
    void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) override;

    // The whale's record, or none before its first frame.
    const WhaleState* FindState(std::int32_t instanceId) const;

private:
    static bool MoveToward(const Engine::Handle<EnemyFacade>& boss, Engine::Vector2 target, float speed,
                           float deltaTime);
    void SpawnMissile(const Engine::Handle<EnemyFacade>& boss, const BossSkillConfig& skill, std::int32_t index,
                      std::int32_t total);

    IEnemySpawnerService& _enemySpawnerService;
    BossSpawnRecords _spawnRecords;
    ISkillCooldownFreezeService* _skillCooldownFreezeService;
    const BoardBounds& _boardBounds;
    std::unordered_map<std::int32_t, WhaleState> _states;
};

} // namespace Quellmark
