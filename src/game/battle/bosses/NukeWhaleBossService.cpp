/*
 * Runs each whale through a repeating cycle of phases, held in a record per instance id. Tick
 * creates the record on the whale's first frame, advances it by at most one phase per frame and
 * returns true while it drives the whale. Most phases move with MoveToward and change when it
 * reports arrival; firing waits on a timer instead, and the pulse takes a single frame.
 * OnEnemyDespawned drops the record, so an id that comes back starts again from the laps.
 */
#include "game/battle/bosses/NukeWhaleBossService.h"

#include "framework/data/IConfigsProvider.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/debuffs/ISkillCooldownFreezeService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <algorithm>

namespace Quellmark {

namespace {

// A row's tuning value, or the built-in one when the row leaves it at 0 or below.
float OrDefault(float value, float fallback)
{
    return value > 0 ? value : fallback;
}

// Counts below 1 fall back too, so a row cannot switch off the laps or the volley by setting 0.
std::int32_t OrDefault(std::int32_t value, std::int32_t fallback)
{
    return value >= 1 ? value : fallback;
}

} // namespace

NukeWhaleBossService::NukeWhaleBossService(IEnemySpawnerService& enemySpawnerService,
                                           const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                           ISkillCooldownFreezeService* skillCooldownFreezeService,
                                           const BoardBounds& boardBounds)
    : _enemySpawnerService(enemySpawnerService)
    , _spawnRecords(configsProvider)
    , _skillCooldownFreezeService(skillCooldownFreezeService)
    , _boardBounds(boardBounds)
{}

const NukeWhaleBossService::WhaleState* NukeWhaleBossService::FindState(std::int32_t instanceId) const
{
    const auto found = _states.find(instanceId);
    return found != _states.end() ? &found->second : nullptr;
}

bool NukeWhaleBossService::Tick(const Engine::Handle<EnemyFacade>& boss, float deltaTime, Engine::Vector2)
{
    if (!boss || !boss->Model() || !boss->IsAlive())
        return false;
    // Copied: a volley spawns, and a spawn may recycle the whale.
    const auto skill = boss->Model()->SkillConfig;
    if (skill.Type != BossSkillType::NukeWhaleMissileEmp)
        return false;
    const auto id = boss->InstanceId();
    auto [found, created] = _states.try_emplace(id);
    auto& state = found->second;
    if (created)
        boss->PlayMoveAnimation();

    // Read afresh each frame from the board, not from the position passed to Tick, so the path and
    // launch point follow the bunker.
    const auto bunker = _boardBounds.PlayerPosition();
    const Engine::Vector2 launchPoint{bunker.X,
                                      bunker.Y + OrDefault(skill.MissileLaunchDistance, DefaultLaunchDistance)};
    const float approachSpeed = OrDefault(skill.MissileApproachSpeed, DefaultApproachSpeed);
    switch (state.Phase)
    {
    case Phase::Moving:
    {
        const auto corner = SegmentDirections[static_cast<std::size_t>(state.SegmentIndex)];
        const auto target = bunker + corner * OrDefault(skill.PathRadius, DefaultPathRadius);
        // Corners 1 and 3 end the climbs. With the defaults a climb covers 10.4 units at 0.25,
        // about 42 seconds, and a dive 12 units at 5, or 2.4 seconds, so a full lap takes roughly
        // 88 seconds.
        const bool upper = state.SegmentIndex == 1 || state.SegmentIndex == 3;
        const float speed = upper ? OrDefault(skill.PathTopSpeed, DefaultPathTopSpeed)
                                  : OrDefault(skill.PathBottomSpeed, DefaultPathBottomSpeed);
        // The index advances only on arrival, because the right side of the && is skipped until
        // then. It must wrap before the next frame uses it to index the four corners.
        if (MoveToward(boss, target, speed, deltaTime) && ++state.SegmentIndex >= SegmentsPerLap)
        {
            state.SegmentIndex = 0;
            if (++state.Lap >= OrDefault(skill.LapCount, DefaultLapCount))
                state.Phase = Phase::Skill1Approach;
        }
        break;
    }
    case Phase::Skill1Approach:
        if (MoveToward(boss, launchPoint, approachSpeed, deltaTime))
        {
            boss->PlaySkill1Animation();
            state.MissileRemaining = OrDefault(skill.InitialSpawnCount, DefaultMissileCount);
            // A zero timer lets the first missile go on the next frame, without waiting an
            // interval.
            state.MissileTimer = 0;
            state.Phase = Phase::Skill1Firing;
        }
        break;
    case Phase::Skill1Firing:
    {
        state.MissileTimer -= deltaTime;
        if (state.MissileTimer > 0)
            break;
        // Turns the count left into a fan index: with 8 in total, 8 remaining gives index 0 and 1
        // remaining gives index 7. At most one missile goes per frame, so the default volley lasts
        // at least 7 * 0.15 = 1.05 seconds.
        const auto total = OrDefault(skill.InitialSpawnCount, DefaultMissileCount);
        SpawnMissile(boss, skill, total - state.MissileRemaining, total);
        state.MissileRemaining -= 1;
        state.MissileTimer = OrDefault(skill.InitialSpawnInterval, DefaultMissileInterval);
        if (state.MissileRemaining <= 0)
        {
            // The patrol before left this step at 2, so it must be cleared or the whale would skip
            // its left leg.
            state.PatrolStep = 0;
            state.Phase = Phase::Patrol1;
            boss->PlayMoveAnimation();
        }
        break;
    }
    case Phase::Patrol1:
    case Phase::Patrol2:
    {
        const float range = OrDefault(skill.PatrolRange, DefaultPatrolRange);
        // Step 0 heads left and step 1 right. With the defaults that is 2 units and then 4 at
        // speed 0.2, about 30 seconds for the patrol.
        const Engine::Vector2 target{launchPoint.X + (state.PatrolStep == 0 ? -range : range), launchPoint.Y};
        if (MoveToward(boss, target, OrDefault(skill.PatrolSpeed, DefaultPatrolSpeed), deltaTime) &&
            ++state.PatrolStep >= 2)
        {
            // Both patrols share this movement; only the phase tells whether the pulse comes next
            // or the whole cycle restarts.
            if (state.Phase == Phase::Patrol1)
                state.Phase = Phase::Skill2Approach;
            else
            {
                state.Phase = Phase::Moving;
                // Lap still holds the finished count from the previous cycle; without the reset
                // the next one would end after a single lap.
                state.Lap = 0;
                state.SegmentIndex = 0;
            }
        }
        break;
    }
    case Phase::Skill2Approach:
        if (MoveToward(boss, launchPoint, approachSpeed, deltaTime))
            state.Phase = Phase::Skill2Fire;
        break;
    case Phase::Skill2Fire:
        boss->PlaySkill2Animation();
        state.PatrolStep = 0;
        state.Phase = Phase::Patrol2;
        if (_skillCooldownFreezeService)
            _skillCooldownFreezeService->Apply(OrDefault(skill.EmpFreezeDuration, DefaultEmpDuration));
        boss->PlayMoveAnimation();
        break;
    }
    return true;
}

// Called for other enemies too without harm, since erasing an unknown id does nothing.
void NukeWhaleBossService::OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy)
{
    if (enemy)
        _states.erase(enemy->InstanceId());
}

bool NukeWhaleBossService::MoveToward(const Engine::Handle<EnemyFacade>& boss, Engine::Vector2 target, float speed,
                                      float deltaTime)
{
    const float step = (speed > 0 ? speed : 1.0f) * deltaTime;
    const auto position = boss->Position();
    const auto offset = target - position;
    const float distance = offset.Length();
    // Snapping to the target prevents overshooting and keeps the division below away from a zero
    // distance. A step of 0.1 with 0.08 left lands exactly on the target; the unused 0.02 is not
    // carried into the next leg.
    if (distance <= std::max(step, ArrivalThreshold))
    {
        boss->SetPosition(target);
        return true;
    }
    const auto direction = offset * (1.0f / distance);
    boss->UpdateFacingByMovement(direction);
    boss->SetPosition(position + direction * step);
    return false;
}

// A missile that cannot be spawned is skipped quietly. Tick counts it as fired all the same, so a
// row without a usable enemy id still finishes its volley.
void NukeWhaleBossService::SpawnMissile(const Engine::Handle<EnemyFacade>& boss, const BossSkillConfig& skill,
                                        std::int32_t index, std::int32_t total)
{
    if (skill.SpawnEnemyId <= 0)
        return;
    const auto data = _spawnRecords.BuildScaledData(skill.SpawnEnemyId);
    if (data.PrefabAddressable.empty())
        return;
    const auto missile = _enemySpawnerService.SpawnEnemy(data, boss->Position(), false);
    if (!missile || !missile->Model())
        return;
    // The heading lives in the same model field that InterceptorBehavior steers.
    missile->Model()->InterceptorDirection = IcicleSpawnData::ResolveBurstDirection(index, total, MissileStartAngleRad);
    missile->ApplyGuidedMissileRotation();
}

} // namespace Quellmark
