/*
 * Takes over the movement of a RollingShell boss while it rolls, which happens at most twice in
 * its life, as its health falls to two thresholds. Tick compares the health with the RollState
 * kept under the boss's instance id, starts a roll when one is due, and returns false while none
 * is running, so the caller moves the boss then. During a roll TickRolling moves and bounces the
 * turtle, strikes the bunker, spawns minions and lays the trail that hastes other enemies, until
 * the time runs out.
 */
#include "game/battle/bosses/IceTurtleBossService.h"

#include "engine/core/Numbers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

namespace {

// A squared length, so it stands for a length of 0.01. Vectors shorter than that have no usable
// direction and are not normalized.
constexpr float TinySq = 1e-4f;

float HealthPercent(const EnemyModel& model)
{
    // Avoids a division by zero. The 0 it returns lies below any positive threshold.
    if (model.MaxHp < 1)
        return 0.0f;
    return static_cast<float>(static_cast<double>(model.CurrentHp.Value()) / static_cast<double>(model.MaxHp) * 100.0);
}

// Keeps one coordinate of the roll between the edges, turning its heading back inwards at an edge.
void BounceInside(float& coordinate, float& heading, float low, float high)
{
    // The heading is set by its absolute value and not just flipped, so one that already points
    // inwards stays so. With low at 0, a coordinate of -0.3 and a heading of -1 become 0 and 1.
    if (coordinate < low)
    {
        coordinate = low;
        heading = std::abs(heading);
    }
    else if (coordinate > high)
    {
        coordinate = high;
        heading = -std::abs(heading);
    }
}

} // namespace

IceTurtleBossService::IceTurtleBossService(IEnemySpawnerService& enemySpawnerService,
                                           const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                           ICombatService& combatService, Contracts::IDebuffService* debuffService,
                                           Contracts::IVfxService* vfxService, const BoardBounds& boardBounds)
    : _enemySpawnerService(enemySpawnerService)
    , _configsProvider(configsProvider)
    , _combatService(combatService)
    , _debuffService(debuffService)
    , _vfxService(vfxService)
    , _boardBounds(boardBounds)
    , _rng(Tavrik::Services::PrivateSeeds::For("IceTurtleBossService"))
{}

// The pointer leads into the map and is good only until the boss's entry is erased. An entry
// exists from the first Tick of a living RollingShell boss, before any roll.
const IceTurtleBossService::RollState* IceTurtleBossService::FindState(std::int32_t instanceId) const
{
    const auto found = _states.find(instanceId);
    return found != _states.end() ? &found->second : nullptr;
}

bool IceTurtleBossService::Tick(const Engine::Handle<EnemyFacade>& boss, float deltaTime,
                                Engine::Vector2 playerPosition, const Engine::Rect& onScreenRect)
{
    if (!boss || !boss->Model() || !boss->IsAlive())
        return false;
    const auto model = boss->Model();
    // Copied: rolling spawns and hits, and either may recycle the turtle.
    const auto skill = model->SkillConfig;
    if (skill.Type != BossSkillType::RollingShell)
        return false;
    auto& state = _states[boss->InstanceId()];
    const float hp = HealthPercent(*model);
    // With thresholds of 60 and 30, the first roll starts at 60 percent or less and the second at
    // 30 or less. If the health falls to 25 while the first roll is running, the second is
    // skipped.
    if (!state.Active)
    {
        if (!state.Entered)
        {
            if (hp > skill.HpThresholdPercent1)
                return false;
            EnterRolling(boss, state, skill, playerPosition);
        }
        else if (!state.SecondEntered && !state.SecondSkipped && hp <= skill.HpThresholdPercent2)
        {
            // Set before the roll starts, so the second threshold cannot start another one later.
            state.SecondEntered = true;
            EnterRolling(boss, state, skill, playerPosition);
        }
    }
    else if (state.Entered && !state.SecondEntered && !state.SecondSkipped && hp <= skill.HpThresholdPercent2)
    {
        // The health passed both thresholds within one roll: that roll is the last.
        state.SecondSkipped = true;
    }
    if (!state.Active)
        return false;
    TickRolling(boss, state, skill, deltaTime, playerPosition, onScreenRect);
    return true;
}

void IceTurtleBossService::OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy)
        return;
    const auto found = _states.find(enemy->InstanceId());
    if (found == _states.end())
        return;
    // Must come before the erase, which would drop the handle needed to despawn the attached
    // effect.
    ReleaseTrail(found->second);
    _states.erase(found);
}

void IceTurtleBossService::EnterRolling(const Engine::Handle<EnemyFacade>& boss, RollState& state,
                                        const BossSkillConfig& skill, Engine::Vector2 playerPosition)
{
    state.Entered = true;
    state.Active = true;
    state.RemainingTime = skill.RollDuration;
    // The first minions come after a whole interval, while the zero below makes the first trail
    // update apply haste at once.
    state.SpawnTimer = skill.PeriodicSpawnInterval;
    state.BuffTimer = 0;
    state.Segments.clear();
    // Lasts for the length of the roll; ExitRolling takes it off again.
    boss->Model()->HardShell = true;
    boss->PlaySkillAnimation();

    auto away = boss->Position() - playerPosition;
    // A turtle right on the bunker has no direction away from it, so it starts along positive Y.
    if (away.SqrLength() < TinySq)
        away = {0.0f, 1.0f};
    const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(_rng);
    // Maps the draw from 0..1 to -1..1, so the roll starts away from the bunker, give or take the
    // spread: a draw of 0.5 goes straight away, and 0.25 turns by half the spread to the negative
    // side.
    const float angle = std::atan2(away.Y, away.X) + (2.0f * u - 1.0f) * RollEntryAngleSpreadRad;
    state.Direction = {std::cos(angle), std::sin(angle)};

    // The test for an existing effect keeps a second one from being attached over it.
    if (!skill.TrailVfxAddressable.empty() && _vfxService && !state.TrailVfx)
        state.TrailVfx = _vfxService->SpawnAttached(boss->TransformHandle(), skill.TrailVfxAddressable, 0, 0, false);
}

void IceTurtleBossService::TickRolling(const Engine::Handle<EnemyFacade>& boss, RollState& state,
                                       const BossSkillConfig& skill, float deltaTime, Engine::Vector2 playerPosition,
                                       const Engine::Rect& onScreenRect)
{
    const auto instanceId = boss->InstanceId();
    const auto model = boss->Model();
    // The place before this step, which is also the one the blow on the bunker is reported from.
    const auto position = boss->Position();
    auto direction = state.Direction;
    auto next = position + direction * (skill.RollSpeed * deltaTime);

    BounceInside(next.X, direction.X, onScreenRect.X, onScreenRect.XMax());
    BounceInside(next.Y, direction.Y, onScreenRect.Y, onScreenRect.YMax());

    bool hitBunker = false;
    const float keepOut = _boardBounds.PlayerKeepOutRadius();
    const auto fromBunker = next - playerPosition;
    const float distanceSq = fromBunker.SqrLength();
    // A keep-out radius of zero turns the bunker bounce off. A turtle at the bunker's very center
    // is let through, as there is no normal to push it along.
    if (keepOut > 0 && distanceSq > TinySq && distanceSq < keepOut * keepOut)
    {
        const auto normal = fromBunker / std::sqrt(distanceSq);
        next = playerPosition + normal * keepOut;
        const float inward = Engine::Vector2::Dot(direction, normal);
        // Only a turtle heading inwards is reflected and strikes. One already on its way out is
        // just pushed back to the circle, so a single contact does not hit again on the next
        // frame.
        if (inward < 0)
        {
            // Mirrors the heading at the circle: heading (-1, 0) against normal (1, 0) gives
            // inward -1 and the new heading (1, 0).
            direction = direction - normal * (2.0f * inward);
            hitBunker = true;
        }
    }
    if (direction.SqrLength() > TinySq)
        direction = direction.Normalized();
    // Stored before the blow, because after it the state may no longer exist.
    state.Direction = direction;
    boss->SetPosition(next);

    if (hitBunker)
    {
        // The blow may end the run; what follows needs the turtle still rolling.
        _combatService.ApplyEnemyAttack(model->AttackDamage, position,
                                        BunkerAttackerInfo::From(*model, BunkerHitKind::BossBodyRoll));
        // The handle may by now be empty, or its object may serve another enemy under a new id.
        // The state is a reference into the map, so it must not be touched once its entry is gone.
        if (!boss || !boss->IsAlive() || boss->InstanceId() != instanceId || !_states.contains(instanceId))
            return;
    }

    // Any of the three left at zero switches the minions off.
    if (skill.SpawnEnemyId > 0 && skill.PeriodicSpawnCount > 0 && skill.PeriodicSpawnInterval > 0)
    {
        state.SpawnTimer -= deltaTime;
        if (state.SpawnTimer <= 0)
        {
            SpawnMinions(boss, skill);
            state.SpawnTimer = skill.PeriodicSpawnInterval;
        }
    }
    UpdateTrail(boss, state, skill, deltaTime);

    state.RemainingTime -= deltaTime;
    if (state.RemainingTime <= 0)
        ExitRolling(boss, state, playerPosition);
}

void IceTurtleBossService::ExitRolling(const Engine::Handle<EnemyFacade>& boss, RollState& state,
                                       Engine::Vector2 playerPosition)
{
    // Entered stays set, so from here only the second threshold can start another roll.
    state.Active = false;
    boss->Model()->HardShell = false;
    ReleaseTrail(state);
    // Gives the boss a heading towards the bunker again, since the next Tick leaves it to the
    // caller unless a second roll is due.
    boss->InitializeDirection(playerPosition);
    boss->PlayIdleAnimation();
}

void IceTurtleBossService::SpawnMinions(const Engine::Handle<EnemyFacade>& boss, const BossSkillConfig& skill)
{
    const auto row = _configsProvider.TryGetConfig<EnemyConfig>(skill.SpawnEnemyId);
    if (!row)
        return;
    auto data = EnemyConfigExtensions::ToScaledData(*row);
    // The turtle's health at this moment sets that of the whole group: 500 HP at a ratio of 0.5
    // gives each minion 250. Without a ratio the row's HP is kept.
    const auto turtleHp = boss->Model()->CurrentHp.Value();
    // In single precision, as the ratio comes: seven tenths of 10 is 7, where the double product of the
    // float 0.7 lies just under it and would truncate to 6.
    if (skill.SpawnHpRatio > 0 && turtleHp > 0)
        data.Hp =
            std::max<std::int64_t>(1, Engine::ToInt64Saturating(static_cast<float>(turtleHp) * skill.SpawnHpRatio));
    // Each minion gets its own random position from the spawner, not one beside the turtle.
    for (std::int32_t i = 0; i < skill.PeriodicSpawnCount; ++i)
        _enemySpawnerService.SpawnEnemy(data, _enemySpawnerService.GetRandomSpawnPosition(), true);
}

void IceTurtleBossService::UpdateTrail(const Engine::Handle<EnemyFacade>& boss, RollState& state,
                                       const BossSkillConfig& skill, float deltaTime)
{
    const float radius = skill.TrailRadius;
    if (radius > 0)
    {
        const auto position = boss->Position();
        const float spacing = SegmentSpacingFactor * radius;
        // The first point is laid at once, and later ones only after the turtle has moved on by
        // the spacing, so their number follows the distance rolled and not the frame rate.
        if (state.Segments.empty() || (position - state.LastSegmentPos).SqrLength() >= spacing * spacing)
        {
            state.Segments.push_back(position);
            state.LastSegmentPos = position;
        }
    }
    state.BuffTimer -= deltaTime;
    if (state.BuffTimer > 0)
        return;
    // Haste is renewed in rounds and not every frame, as each round makes a physics query for
    // every trail point.
    state.BuffTimer = BuffApplyInterval;
    if (radius <= 0 || !_debuffService)
        return;
    const auto turtleId = boss->InstanceId();
    // Points stay for the whole roll, so an enemy is hastened anywhere along the path, not just
    // near the turtle.
    for (const auto point : state.Segments)
    {
        const auto hits =
            Engine::PhysicsWorld::Current().OverlapCircle(point, radius, CollisionConfig::AreaEffectQueryFilter);
        for (const auto& hit : hits)
        {
            const auto enemy = hit.UserData.As<EnemyFacade>();
            // Passes over hits that are not enemies, and the turtle itself, which would otherwise
            // speed up on its own trail.
            if (!enemy || !enemy->IsAlive() || enemy->InstanceId() == turtleId)
                continue;
            _debuffService->ApplyDebuff(*enemy->Model(), DebuffType::Haste, skill.TrailBuffDuration,
                                        skill.TrailHasteValue, enemy->Position());
        }
    }
}

// Serves both the end of a roll and a despawn in the middle of one. The handle is reset, so a
// second call finds nothing to despawn and the next roll can attach a new effect.
void IceTurtleBossService::ReleaseTrail(RollState& state)
{
    state.Segments.clear();
    if (state.TrailVfx)
        state.TrailVfx->Despawn();
    state.TrailVfx.reset();
}

} // namespace Quellmark
