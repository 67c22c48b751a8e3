/*
 * Runs each placed mine from toss to blast. Every update steps the mines from last to first: a
 * mine flies its arc, then may chase an enemy, and when StepMine returns false it explodes, leaves
 * the list and goes back to the pool. Mines share the active list, which also tells them which
 * enemies others already chase, and a blast may append children to it. A blast may also end the
 * run, so ClearPending is checked after it before the list is touched again.
 */
#include "game/battle/skills/objects/MineService.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/SkillObjectHit.h"
#include "game/battle/skills/objects/SkillObjectViews.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/EnemyModel.h"
#include "game/platform/pools/IPrefabPool.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Quellmark {

namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

// Positive degrees turn counter-clockwise: (1, 0) turned by 40 becomes about (0.77, 0.64).
Engine::Vector2 Rotated(Engine::Vector2 v, float degrees)
{
    const auto c = std::cos(degrees * DegToRad);
    const auto s = std::sin(degrees * DegToRad);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

// Makes a factor of 0 or less mean "unchanged", so a record that leaves it at 0 doesn't shrink a
// child to nothing or take away its damage.
float OrOne(float value)
{
    return value > 0 ? value : 1.0f;
}

} // namespace

// The one generator is handed to SkillObjectHit::Apply and also used by Scatter, so draws made
// while hitting enemies change the ring angle that follows.
MineService::MineService(IPrefabPool<MineFacade>& minePool, ICombatService& combatService,
                         Contracts::IVfxService* vfxService, Contracts::IDamageTextService* damageTextService,
                         Contracts::IDebuffService* debuffService, IEnemySpawnerService& enemySpawnerService)
    : ReentrantTickService("MineService")
    , _minePool(minePool)
    , _combatService(combatService)
    , _vfxService(vfxService)
    , _damageTextService(damageTextService)
    , _debuffService(debuffService)
    , _enemySpawnerService(enemySpawnerService)
    , _rng(Tavrik::Services::PrivateSeeds::For("MineService"))
{}

// Also called by Scatter in the middle of an update, so the append may move the list's storage;
// callers there must hold indexes or copies, not references into it. A spawn that yields no view
// is dropped.
void MineService::PlaceMine(const MineSpawnData& data)
{
    auto mine = _minePool.Spawn(data.MinePrefabAddressable, data);
    if (mine)
        _activeMines.push_back(std::move(mine));
}

void MineService::UpdateInternal(float deltaTime)
{
    // Going backwards keeps the remaining indexes valid through erasures and leaves new children
    // for the next update. With three mines, if index 1 bursts into two children, they land at 3
    // and 4; erasing 1 shifts only later entries, and the walk goes on at 0.
    for (auto i = _activeMines.size(); i-- > 0;)
    {
        // A copy of the handle, since the scatter may reallocate the list and the handle is still
        // needed after its entry is erased.
        const auto mine = _activeMines[i];
        if (!mine)
        {
            _activeMines.erase(_activeMines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (StepMine(*mine, deltaTime))
            continue;
        Explode(*mine);
        // With a clear pending, returning the views is the job of ClearAllInternal; erasing at i
        // or despawning here as well could touch an entry it has returned or is about to.
        if (ClearPending())
            return;
        // Children scattered by the blast went to the end; this mine is still at its index.
        _activeMines.erase(_activeMines.begin() + static_cast<std::ptrdiff_t>(i));
        _minePool.Despawn(mine);
    }
}

bool MineService::StepMine(MineFacade& mine, float deltaTime)
{
    // Time moves first, so the end of life wins over every other state: a mine with a lifetime of
    // 0.2 and a toss of 0.25 explodes in mid-air.
    mine.AdvanceTime(deltaTime);
    if (mine.RemainingLifetime() <= 0)
        return false;
    if (mine.IsAirborne())
    {
        // The landing frame also ends here, so a mine can neither crawl nor trigger before the
        // update after it lands.
        TossStep(mine);
        return true;
    }
    const auto& data = mine.Data();
    if (data.MoveSpeed > 0)
    {
        ChooseTarget(mine);
        MoveStep(mine, deltaTime);
    }
    // A positive delay replaces the contact trigger altogether. It counts from the spawn, flight
    // included: a delay of 1 with a toss of 0.25 leaves 0.75 on the ground.
    if (data.DetonationDelay > 0)
        return mine.ElapsedTime() < data.DetonationDelay;
    return !TouchesEnemy(mine);
}

void MineService::TossStep(MineFacade& mine)
{
    const auto& data = mine.Data();
    // The division is sound because OnSpawn marks a mine airborne only when its toss duration is
    // above 0.
    const auto t = mine.ElapsedTime() / data.TossDuration;
    if (t >= 1)
    {
        // Set to the exact spot, because the last step of the arc rarely falls on t = 1.
        mine.MoveTo(data.Position);
        mine.SetIsAirborne(false);
        return;
    }
    const auto a = std::clamp(t, 0.0f, 1.0f);
    const auto from = data.TossFromPosition;
    // The added height is 0 at both ends and peaks at TossArcHeight halfway: 0.675 at t = 0.25,
    // 0.9 at t = 0.5.
    mine.MoveTo({from.X + (data.Position.X - from.X) * a,
                 from.Y + (data.Position.Y - from.Y) * a + 4 * TossArcHeight * t * (1 - t)});
}

// A handle whose enemy is gone counts as not eligible, so a chase of it ends.
bool MineService::IsEligible(const Engine::Handle<EnemyFacade>& enemy, bool canAttackAir) const
{
    const auto* live = enemy.TryGet();
    return live && IsEligible(*live, canAttackAir);
}

bool MineService::IsEligible(const EnemyFacade& enemy, bool canAttackAir) const
{
    return enemy.IsAlive() && !enemy.IsStealthed() && (!enemy.IsAir() || canAttackAir);
}

// A current target is kept while it stays eligible, even if it has left the aggro radius or come
// under mind control since; those two tests apply only to a new choice.
void MineService::ChooseTarget(MineFacade& mine)
{
    const auto& data = mine.Data();
    const bool air = data.Damage.CanAttackAir;
    if (const auto id = mine.CurrentTargetInstanceId(); id >= 0)
        if (IsEligible(_enemySpawnerService.TryGetEnemy(id), air))
            return;
    const auto position = mine.Position();
    const auto aggro = data.AggroRadius;
    const Engine::Handle<EnemyFacade>* nearestFree = nullptr;
    const Engine::Handle<EnemyFacade>* nearestAny = nullptr;
    auto bestFree = std::numeric_limits<float>::infinity();
    auto bestAny = std::numeric_limits<float>::infinity();
    // Each enemy and mine is read through one look-up of its handle. The nearest of all is never
    // farther than the nearest free one, so an enemy no nearer than that one changes neither and needs
    // no other question; the other mines are asked for their claims only about a nearer one. Where the
    // spawner still holds each enemy's place, the distance is worked out from that float, the very one
    // the enemy's place reads (not a number for an enemy whose object was gone, which no test passes),
    // and only an enemy within reach is looked up.
    const auto& enemies = _enemySpawnerService.ActiveEnemies();
    const auto* places = _enemySpawnerService.KeptPlaces();
    // A crawling mine mostly has no one within its reach: one pass over the kept places tells it so.
    if (places && aggro > 0 && !(TargetSelector::LeastSqrDistance(position, *places, enemies.size()) <= aggro * aggro))
    {
        // Dropping the old id matters to the others too, since IsClaimed would go on reading it as
        // a claim.
        mine.SetCurrentTargetInstanceId(-1);
        return;
    }
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        const auto& handle = enemies[i];
        const EnemyFacade* enemy = nullptr;
        Engine::Vector2 place;
        if (places)
            place = (*places)[i];
        else if ((enemy = handle.TryGet()))
            place = enemy->Position();
        else
            continue;
        const auto distance = (place - position).SqrLength();
        // Both sides are squared: with a radius of 3, an enemy 4 away gives 16 > 9 and is passed
        // over. A radius of 0 or less means no limit.
        if ((aggro > 0 && distance > aggro * aggro) || !(distance < bestFree))
            continue;
        if (!enemy && !(enemy = handle.TryGet()))
            continue;
        if (!IsEligible(*enemy, air))
            continue;
        if (const auto& model = enemy->Model(); model && model->Debuffs.Has(DebuffType::MindControl))
            continue;
        if (distance < bestAny)
        {
            bestAny = distance;
            nearestAny = &handle;
        }
        if (distance < bestFree && !IsClaimed(enemy->InstanceId(), mine))
        {
            bestFree = distance;
            nearestFree = &handle;
        }
    }
    // A free enemy wins even when a claimed one is nearer: with squared distances 4 (claimed) and
    // 9 (free), the one at 9 is chosen. Mines double up only when every candidate is claimed.
    const auto* chosen = nearestFree ? nearestFree : nearestAny;
    mine.SetCurrentTargetInstanceId(chosen ? (*chosen)->InstanceId() : -1);
}

// A claim is nothing more than another listed mine's current target id, so mines still in the air
// count as well.
bool MineService::IsClaimed(std::int32_t enemyInstanceId, const MineFacade& mine) const
{
    for (const auto& other : _activeMines)
        if (const auto* rival = other.TryGet();
            rival && rival != &mine && rival->CurrentTargetInstanceId() == enemyInstanceId)
            return true;
    return false;
}

void MineService::MoveStep(MineFacade& mine, float deltaTime)
{
    const auto id = mine.CurrentTargetInstanceId();
    if (id < 0)
        return;
    const auto target = _enemySpawnerService.TryGetEnemy(id);
    if (!target)
        return;
    const auto position = mine.Position();
    const auto offset = target->Position() - position;
    const auto distance = offset.Length();
    // Nearly on top of the target there is no usable direction, and dividing by the distance could
    // blow up.
    if (distance < 0.0001f)
        return;
    auto heading = offset / distance;
    auto speed = mine.Data().MoveSpeed;
    if (distance <= LockOnRange)
        speed *= LockOnSpeedMultiplier;
    else
    {
        // Each leg lasts ZigzagHalfPeriod and the enemy's id shifts the phase. At 0.8 seconds k is
        // 2, so id 8 gives an even sum and +40 degrees, id 7 an odd one and -40. The finite check
        // guards the cast, which is undefined for infinity or not-a-number.
        const auto legs = mine.ElapsedTime() / ZigzagHalfPeriod;
        const auto k = std::isfinite(legs) ? static_cast<std::int64_t>(legs) : 0;
        heading = Rotated(heading, (k + id) % 2 == 0 ? ZigzagAngleDeg : -ZigzagAngleDeg);
    }
    // The cap stops the mine from overshooting: at speed 4, locked on at 0.5 away with a 0.1
    // second frame, the step would be 1.0 and is cut to 0.5.
    mine.MoveTo(position + heading * std::min(speed * deltaTime, distance));
}

// Decides only whether the mine goes off. Explode makes its own query with AreaRadius, so the
// enemies hurt need not be those that touched the trigger.
bool MineService::TouchesEnemy(const MineFacade& mine) const
{
    const bool air = mine.Data().Damage.CanAttackAir;
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(mine.Position(), mine.Data().TriggerRadius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
        if (AoEDamageHelper::TryGetHittable(hit, false, air))
            return true;
    return false;
}

void MineService::Explode(const MineFacade& mine)
{
    // Read from the service's own copy: the blast may end the run, which hands this view back. Explode
    // runs only from the update, which never runs within itself.
    _blast = mine.Data();
    const auto& data = _blast;
    // Read before any damage is dealt, while the view is still surely this mine's.
    const auto point = mine.Position();
    if (_vfxService && !data.AreaEffectAddressable.empty())
        _vfxService->SpawnEffect(point, data.AreaEffectAddressable, data.AreaRadius);
    const SkillObjectDebuff debuff{data.EffectDebuffType, data.EffectValue, data.EffectDuration, data.EffectChance};
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(point, data.AreaRadius, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, false, data.Damage.CanAttackAir);
        if (!enemy)
            continue;
        SkillObjectHit::Apply(enemy, data.Damage, debuff, _combatService, _damageTextService, _debuffService, _rng);
    }
    // No children once a clear is pending, or new mines would join a list that is being emptied.
    if (data.SplitCount > 0 && !ClearPending())
        Scatter(data, point);
}

void MineService::Scatter(const MineSpawnData& parent, Engine::Vector2 blastPoint)
{
    const auto start = 360.0f * std::uniform_real_distribution<float>(0, 1)(_rng);
    const auto splitScale = OrOne(parent.SplitScale);
    for (std::int32_t i = 0; i < parent.SplitCount; ++i)
    {
        // Spreads the children evenly from a random start: three of them with a start of 30
        // degrees lie at 30, 150 and 270.
        const auto angle = (360.0f / static_cast<float>(parent.SplitCount)) * static_cast<float>(i) + start;
        auto& child = _child;
        // Each child starts again from the parent's record, so the factors below don't build up
        // from one child to the next. Lifetime and delay carry over in full, on a clock that
        // starts at 0.
        child = parent;
        child.Position =
            blastPoint + Engine::Vector2{std::cos(angle * DegToRad), std::sin(angle * DegToRad)} * ChildRingRadius;
        child.TossFromPosition = blastPoint;
        child.TossDuration = ChildTossDuration;
        // No inherited target: a child that can move picks its own after landing.
        child.TargetInstanceId = -1;
        // Ends the chain after one generation, since Explode scatters only for a count above 0.
        child.SplitCount = 0;
        child.AreaRadius *= splitScale;
        child.TriggerRadius *= splitScale;
        // With a parent scale of 0 and a split scale of 0.5, the child gets 1 * 0.5 = 0.5.
        child.Scale = OrOne(parent.Scale) * splitScale;
        child.Damage.SkillDamageCoefficient *= OrOne(parent.SplitDamageRatio);
        PlaceMine(child);
    }
}

int MineService::PurgeInCone(const ConeArea& area)
{
    return SkillObjectViews::ReturnInCone(_activeMines, _minePool, area,
                                          [](const MineFacade& mine) { return mine.Position(); });
}

void MineService::ClearAllInternal()
{
    SkillObjectViews::ReturnAll(_activeMines, _minePool);
}

} // namespace Quellmark
