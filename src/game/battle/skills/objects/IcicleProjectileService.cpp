/*
 * Flies the icicles, damages what they pass through and splits those that may split. Each update
 * moves an icicle, tests its circle at the new place and only then looks at its life, so hits
 * still count on its last frame. Each view remembers the enemies it has hit, which keeps a long
 * overlap from hurting one enemy again. Split pieces go back through Spawn, and the burst spawner
 * at the end feeds the same entry point from a snowball's explosion.
 */
#include "game/battle/skills/objects/IcicleProjectileService.h"

#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/objects/IcicleFacade.h"
#include "game/battle/skills/objects/SkillObjectViews.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>

namespace Quellmark {

IcicleProjectileService::IcicleProjectileService(IPrefabPool<IcicleFacade>& pool, ICombatService& combatService,
                                                 Contracts::IDamageTextService* damageTextService)
    : ReentrantTickService("IcicleProjectileService")
    , _pool(pool)
    , _combatService(combatService)
    , _damageTextService(damageTextService)
{
    // Only saves early regrowth; the list may grow past it.
    _active.reserve(InitialActiveCapacity);
}

void IcicleProjectileService::Spawn(const IcicleSpawnData& data)
{
    // Split and the burst spawner both end here, so this check covers every icicle.
    if (data.Lifetime <= 0 || data.Damage < 1)
        return;
    Engine::Handle<IcicleFacade> icicle;
    try
    {
        icicle = _pool.Spawn(PrefabKey, data);
    }
    catch (const Engine::ArgumentError&)
    {
        // No icicle template: the burst throws nothing.
        return;
    }
    if (icicle)
        _active.push_back(std::move(icicle));
}

void IcicleProjectileService::Update(float deltaTime)
{
    if (!_active.empty())
        RunUpdate(deltaTime);
}

void IcicleProjectileService::UpdateInternal(float deltaTime)
{
    // Walking backwards lets an entry be erased without skipping another. Pieces spawned by a
    // split are appended, so index i still names this icicle at the erase, and the pieces first
    // move on the next update.
    for (auto i = _active.size(); i-- > 0;)
    {
        const auto icicle = _active[i];
        if (icicle)
        {
            icicle->AdvanceMovement(deltaTime);
            PiercingHits(icicle);
            // Once a clear is pending the list is left to ClearAllInternal; erasing and despawning
            // here as well would interfere with it.
            if (ClearPending())
                return;
            if (icicle->RemainingLife() > 0)
                continue;
        }
        _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(i));
        if (icicle)
            _pool.Despawn(icicle);
    }
}

void IcicleProjectileService::PiercingHits(const Engine::Handle<IcicleFacade>& icicle)
{
    // A copy: a hit may end the run, whose clear hands the view back.
    const auto data = icicle->Data();
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(icicle->Position(), icicle->CurrentRadius(),
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, data.CanSeeStealth, data.CanAttackAir);
        // The insert is also the test: it fails for an enemy already in the set. The id is
        // recorded before the damage, so an enemy counts as hit even when no damage gets through.
        if (!enemy || !icicle || !icicle->HitEnemyIds().insert(enemy->InstanceId()).second)
            continue;
        // Id and place are read before the hit, since the hit may remove the enemy or hand back
        // the icicle.
        const auto id = enemy->InstanceId();
        const auto at = icicle->Position();
        Hit(data, enemy);
        // Checked before the split, so that no new pieces are spawned into a run that is being
        // cleared.
        if (ClearPending())
            return;
        if (data.CanSplit && data.SplitCount > 0)
        {
            Split(data, at, id);
            // Zero life makes UpdateInternal remove the parent in this same pass. A splitting
            // icicle therefore stops at its first new enemy, while the others go on through the
            // remaining hits.
            if (icicle)
                icicle->MarkExpired();
            return;
        }
    }
}

void IcicleProjectileService::Hit(const IcicleSpawnData& data, const Engine::Handle<EnemyFacade>& enemy)
{
    // Taken before the damage, as a kill may remove the enemy while the text still needs its
    // place.
    const auto position = enemy->Position();
    const auto payload =
        DamagePayload::ForUnitAttack(static_cast<float>(data.Damage), ElementType::Ice, 1.0f, data.SourceUnitConfigId,
                                     data.CanSeeStealth, data.CanAttackAir, false);
    if (const auto dealt = _combatService.ApplyDirectDamage(enemy->Model(), payload); dealt >= 1)
        DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, position, ElementType::Ice, false,
                                            data.DamageTextColor);
}

void IcicleProjectileService::Split(const IcicleSpawnData& parent, Engine::Vector2 at, std::int32_t enemyInstanceId)
{
    // A fixed offset per enemy: the low 16 bits of a product that wraps.
    const auto bits = (static_cast<std::uint32_t>(enemyInstanceId) * 31153u) % 65536u;
    // Maps the bits to between minus and plus half the spread. Enemy id 1 gives 31153, about 0.475
    // of the range, so a spread of 40 turns the fan by roughly -1 degree; id 2 gives 62306 and
    // about +18.
    const auto jitter = parent.SplitSpreadDeg * (static_cast<float>(bits) / 65535.0f - 0.5f);
    const auto base = VectorMathUtil::RotateDirection(parent.Direction, jitter);
    auto piece = parent;
    piece.SpawnPosition = at;
    // At least 1, or Spawn would reject the piece: damage 10 at 0.33 gives 3, and damage 1 at 0.3
    // rounds to 0 and is raised to 1.
    piece.Damage = std::max(1, Engine::RoundToInt(static_cast<float>(parent.Damage) * parent.SplitDamageMultiplier));
    piece.Scale = parent.Scale * parent.SplitScaleMultiplier;
    // Pieces never split again, which ends the chain after one generation.
    piece.CanSplit = false;
    for (std::int32_t i = 0; i < parent.SplitCount; ++i)
    {
        piece.Direction = VectorMathUtil::GetFanDirection(base, i, parent.SplitCount, parent.SplitSpreadDeg);
        Spawn(piece);
    }
}

int IcicleProjectileService::PurgeInCone(const ConeArea& area)
{
    // The cone test is given the icicle's centre, not its radius.
    return SkillObjectViews::ReturnInCone(_active, _pool, area,
                                          [](const IcicleFacade& icicle) { return icicle.Position(); });
}

void IcicleProjectileService::ClearAllInternal()
{
    SkillObjectViews::ReturnAll(_active, _pool);
}

void IcicleBurstSpawner::TrySpawn(Engine::Vector2 snowballPosition, float snowballRadius, std::int32_t explosionDamage,
                                  const SnowballSpawnData& data, IIcicleProjectileService* icicleService)
{
    // The service may be null, in which case the burst throws nothing.
    if (!data.SpawnIcicles || !icicleService || data.IcicleCount < 1 || data.IcicleSpeed <= 0 ||
        data.IcicleLifetime <= 0)
        return;
    const auto damage = IcicleSpawnData::CalculateDamage(explosionDamage, data.IcicleDamageMultiplier);
    if (damage < 1)
        return;
    // Size follows the ball's radius at the burst, so a ball that has grown larger throws larger
    // icicles with wider hit circles. A result of zero or less becomes 1 below.
    const auto scale = IcicleScalePerSnowballRadius * snowballRadius;
    for (std::int32_t i = 0; i < data.IcicleCount; ++i)
        icicleService->Spawn({.SpawnPosition = snowballPosition,
                              .Direction = IcicleSpawnData::ResolveBurstDirection(i, data.IcicleCount, 0),
                              .Speed = data.IcicleSpeed,
                              .Lifetime = data.IcicleLifetime,
                              .Damage = damage,
                              .Scale = scale > 0 ? scale : 1.0f,
                              .DamageTextColor = data.DamageTextColor,
                              .SourceUnitConfigId = data.SourceUnitConfigId,
                              .CanSeeStealth = data.CanSeeStealth,
                              .CanAttackAir = data.CanAttackAir,
                              .CanSplit = data.IcicleSplitEnabled,
                              .SplitCount = data.IcicleSplitCount,
                              .SplitScaleMultiplier = data.IcicleSplitScaleMultiplier,
                              .SplitDamageMultiplier = data.IcicleSplitDamageMultiplier,
                              .SplitSpreadDeg = data.IcicleSplitSpreadDeg});
}

} // namespace Quellmark
