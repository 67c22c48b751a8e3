// What a projectile's hit does beyond its own damage: debuffs and damage texts, area damage, chains,
// splits, the rear cone, nearby strikes and their chains, and the zones and effects of a landed arc.

#include "game/battle/skills/projectiles/ProjectileService.h"

#include "game/battle/effects/TrailEffectFacade.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/BoardReflectionUtil.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/IGroundZoneService.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/BonusDamageHelper.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

namespace Quellmark {

namespace {

using Engine::Vector2;

// The element of a record's damage texts, by its exact name.
constexpr std::array<std::pair<std::string_view, ElementType>, 3> ElementCache{{
    {"Fire", ElementType::Fire},
    {"Ice", ElementType::Ice},
    {"Thunder", ElementType::Thunder},
}};

// The comparison is case-sensitive, and a name outside the table, an unset one included, yields no
// element.
std::optional<ElementType> ParseElement(std::string_view elementId)
{
    for (const auto& [name, element] : ElementCache)
        if (name == elementId)
            return element;
    return std::nullopt;
}

// The payload arrives by value, so the caller's record keeps its own coefficient: 2 at a ratio of
// 0.5 returns 1 and leaves the 2 in place.
DamagePayload Scaled(DamagePayload payload, float ratio)
{
    payload.SkillDamageCoefficient *= ratio;
    return payload;
}

// Treats a ratio or scale of 0 or less as unset, so a record that leaves it out does not shrink
// the result to nothing.
float OrOne(float value)
{
    return value > 0 ? value : 1.0f;
}

} // namespace

void ProjectileService::ApplyDebuffIfNeeded(const ProjectileSpawnData& data, EnemyModel& model, Vector2 position)
{
    if (data.EffectDebuffType == DebuffType::None || !_debuffService)
        return;
    // With a chance of 0.25 a draw of 0.6 ends here and one of 0.1 goes on. At 1 or more no random
    // number is drawn.
    if (data.EffectChance < 1 && std::uniform_real_distribution<double>(0, 1)(_rng) > data.EffectChance)
        return;
    // Knockback needs the flight direction and takes value before duration, while the other
    // debuffs take duration before value.
    if (data.EffectDebuffType == DebuffType::Knockback)
        _debuffService->ApplyKnockback(model, data.Direction, data.EffectValue, data.EffectDuration);
    else
        _debuffService->ApplyDebuff(model, data.EffectDebuffType, data.EffectDuration, data.EffectValue, position);
}

void ProjectileService::ShowDamage(const ProjectileSpawnData& data, std::int32_t dealt, Vector2 position,
                                   bool emphasised)
{
    DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, position, ParseElement(data.ElementId), emphasised,
                                        data.DamageTextColor);
}

// Stealth and flight are separate conditions: a stealthed flying enemy needs both permissions in
// the damage payload. An empty handle is rejected first.
bool ProjectileService::IsEligible(const Enemy& enemy, const ProjectileSpawnData& data) const
{
    return enemy && enemy->IsAlive() && (!enemy->IsStealthed() || data.Damage.CanSeeStealth) &&
           (!enemy->IsAir() || data.Damage.CanAttackAir);
}

void ProjectileService::ApplyAreaDamage(const ProjectileSpawnData& data, std::int32_t hitId, Vector2 hitPosition)
{
    if (_vfxService)
        _vfxService->SpawnEffect(hitPosition, data.AreaEffectAddressable, data.AreaRadius);
    const auto payload = Scaled(data.Damage, data.AreaDamageRatio);
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(hitPosition, data.AreaRadius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        // Asked again before each enemy, so a clear that becomes pending during the loop stops the
        // remaining damage.
        if (ClearPending())
            return;
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, data.Damage.CanSeeStealth, data.Damage.CanAttackAir);
        // The enemy that was hit directly is left out, so the area share does not come on top of
        // its direct hit.
        if (!enemy || enemy->InstanceId() == hitId)
            continue;
        // Read before the damage, so the text appears where the enemy stood when it was struck.
        const auto position = enemy->Position();
        if (const auto dealt = _combatService.ApplyDirectDamage(enemy->Model(), payload); dealt > 0)
            ShowDamage(data, dealt, position, false);
    }
}

// Scans the active enemies once and returns an empty handle when none qualifies. Callers that need
// several targets add each result to the excluded set and ask again.
ProjectileService::Enemy ProjectileService::FindNearest(Vector2 from, float range, const ProjectileSpawnData& data,
                                                        const std::unordered_set<std::int32_t>& excluded,
                                                        std::int32_t excludedId) const
{
    Enemy nearest;
    auto best = std::numeric_limits<float>::infinity();
    for (const auto& enemy : _enemySpawnerService.ActiveEnemies())
    {
        if (!IsEligible(enemy, data) || enemy->InstanceId() == excludedId || excluded.contains(enemy->InstanceId()))
            continue;
        const auto distance = Vector2::Distance(from, enemy->Position());
        // The range is inclusive, and the strict comparison keeps the first of two equally distant
        // enemies. With range 5 and enemies at 5 and 6, the one at 5 is chosen.
        if (distance <= range && distance < best)
        {
            best = distance;
            nearest = enemy;
        }
    }
    return nearest;
}

void ProjectileService::SpawnChainProjectiles(const ProjectileFacade& projectile, Vector2 hitPosition)
{
    const auto& data = projectile.Data();
    // The projectile's own hit set does the excluding, so a chain passes over enemies already
    // recorded there and ends when no other is in range.
    const auto target = FindNearest(hitPosition, data.ChainRange, data, projectile.HitEnemyIds(), -1);
    if (!target)
        return;
    auto link = data;
    link.SpawnPosition = hitPosition;
    link.Direction = (target->Position() - hitPosition).Normalized();
    // The link starts as a full copy of the record, so homing, arc and split values have to be
    // reset to make it a plain straight shot at the target's present position.
    link.MovementType = MovementType::Straight;
    link.TargetInstanceId = -1;
    link.ArcHeight = 0;
    link.ArcTarget = Vector2::Zero();
    link.SplitCount = 0;
    link.ArcTotalDistance = 0;
    // The count is not tested here, only passed on reduced: a record with 3 launches a link with
    // 2.
    link.ChainCount = data.ChainCount - 1;
    if (data.ChainScale > 0 && data.ChainScale != 1)
    {
        link.Scale = data.ChainScale * OrOne(data.Scale);
        // Setting the factor to 1 makes it apply once per chain. Scale 2 with a factor of 0.5
        // gives a first link of 1, and the links after it stay at 1.
        link.ChainScale = 1;
    }
    if (data.ChainDamageRatio > 0 && data.ChainDamageRatio != 1)
    {
        link.Damage = Scaled(data.Damage, data.ChainDamageRatio);
        // As with the scale, the reduced damage is carried on by later links without being reduced
        // again.
        link.ChainDamageRatio = 1;
    }
    const auto hitSet = projectile.HitEnemyIds();
    const auto spawned = SpawnAndTrack(link);
    // Assigned after the spawn because OnSpawn empties the set. The link then inherits the enemies
    // its predecessor hit.
    spawned->HitEnemyIds() = hitSet;
}

void ProjectileService::SpawnOnHitSplitProjectiles(const ProjectileFacade& projectile, Vector2 hitPosition)
{
    const auto& data = projectile.Data();
    const auto count = data.OnHitSplitCount;
    SelectSplitTargets(projectile, hitPosition);
    // Ids are taken out of the shared buffer before any shard is spawned, so the loop below does
    // not depend on the buffer's contents.
    std::vector<std::int32_t> targetIds;
    for (const auto& target : _splitTargetBuffer)
        targetIds.push_back(target->InstanceId());

    const auto hitSet = projectile.HitEnemyIds();
    // Record and hit set are copied up front, so spawning shards cannot affect the values the
    // later shards are built from.
    const auto record = data;
    for (std::int32_t i = 0; i < count; ++i)
    {
        auto shard = record;
        shard.SpawnPosition = hitPosition;
        // Shards fan out around the flight direction first; with three of them the middle one
        // keeps that direction.
        shard.Direction = VectorMathUtil::GetFanDirection(record.Direction, i, count, OnHitSplitFanAngleDeg);
        shard.MovementType = MovementType::Homing;
        shard.HomingLaunchDuration = OnHitSplitLaunchDuration;
        // Targets are handed out nearest first. With four shards and two targets, shards 2 and 3
        // get -1 and so start without an assigned target.
        shard.TargetInstanceId =
            i < static_cast<std::int32_t>(targetIds.size()) ? targetIds[static_cast<std::size_t>(i)] : -1;
        shard.Scale = OrOne(record.Scale) * OrOne(record.OnHitSplitScale);
        shard.Damage = Scaled(record.Damage, OrOne(record.OnHitSplitDamageRatio));
        // Everything that could set off another follow-up is switched off, so a shard does not
        // split, chain or strike again in its turn.
        shard.IsPiercing = false;
        shard.PierceCount = 0;
        shard.SplitCount = 0;
        shard.OnHitSplitCount = 0;
        shard.ChainCount = 0;
        shard.RearConeAngle = 0;
        shard.NearbyStrikeCount = 0;
        shard.CreatesZone = false;
        shard.UsesScreenBounds = false;
        if (record.SplitIsAuxiliary)
            shard.IsAreaDamage = false;
        const auto spawned = SpawnAndTrack(shard);
        spawned->HitEnemyIds() = hitSet;
    }
}

void ProjectileService::SelectSplitTargets(const ProjectileFacade& projectile, Vector2 hitPosition)
{
    const auto& data = projectile.Data();
    // Starts from a copy of the hit set and grows with each pick, so earlier victims are passed
    // over and no enemy is assigned to two shards.
    auto chosen = projectile.HitEnemyIds();
    _splitTargetBuffer.clear();
    for (std::int32_t i = 0; i < data.OnHitSplitCount; ++i)
    {
        const auto target = FindNearest(hitPosition, OnHitSplitSearchRange, data, chosen, -1);
        if (!target)
            break;
        chosen.insert(target->InstanceId());
        _splitTargetBuffer.push_back(target);
    }
}

void ProjectileService::ApplyRearConeDamage(const ProjectileSpawnData& data, std::int32_t hitId, Vector2 hitPosition)
{
    const auto payload = Scaled(data.Damage, OrOne(data.RearConeDamageRatio));
    if (_vfxService)
        _vfxService->SpawnEffect(hitPosition, "VFX_A5_Ice_Hit", data.RearConeRadius,
                                 VectorMathUtil::FacingRotation(data.Direction));
    // The angle is measured to either side of the flight direction, so a cone of 90 accepts up to
    // 45 on each side and opens beyond the hit enemy.
    const auto halfAngle = data.RearConeAngle * 0.5f;
    // The physics query covers the full circle; the angle test in the loop then cuts it down to
    // the cone.
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(hitPosition, data.RearConeRadius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        if (ClearPending())
            return;
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, data.Damage.CanSeeStealth, data.Damage.CanAttackAir);
        if (!enemy || enemy->InstanceId() == hitId)
            continue;
        const auto offset = enemy->Position() - hitPosition;
        // Both squared lengths go under one root, so neither vector has to be normalised. An enemy
        // at the hit point itself has no direction and counts as angle 0, which also avoids
        // dividing by zero. The clamp absorbs rounding just past 1 or -1, where acos would give
        // NaN. For direction (0, 1), an offset of (1, 0) gives 90 degrees and is outside a cone of
        // 120, whose half is 60.
        const auto lengths = data.Direction.SqrLength() * offset.SqrLength();
        const auto angle =
            lengths < 1e-30f
                ? 0.0f
                : std::acos(std::clamp(Vector2::Dot(data.Direction, offset) / std::sqrt(lengths), -1.0f, 1.0f)) *
                      57.29578f;
        if (angle > halfAngle)
            continue;
        // Determined before the damage, so the emphasis of the text reflects the enemy's state
        // when it was struck.
        const bool bonus = BonusDamageHelper::IsBonusActive(payload, enemy);
        const auto position = enemy->Position();
        if (const auto dealt = _combatService.ApplyDirectDamage(enemy->Model(), payload); dealt > 0)
            ShowDamage(data, dealt, position, bonus);
    }
}

// Only sets the strikes up: targets are fixed now, while UpdateNearbyChains moves the head from
// one to the next and deals the damage on arrival.
void ProjectileService::ApplyNearbyStrikes(const ProjectileSpawnData& data, std::int32_t hitId, Vector2 hitPosition)
{
    SelectNearbyStrikeTargets(data, hitId, hitPosition);
    if (_nearbyTargetBuffer.empty())
        return;
    std::unique_ptr<NearbyStrikeChain> chain;
    // Finished chains are reused, so their vectors keep the capacity they have already grown to.
    if (!_nearbyChainPool.empty())
    {
        chain = std::move(_nearbyChainPool.back());
        _nearbyChainPool.pop_back();
    }
    else
    {
        chain = std::make_unique<NearbyStrikeChain>();
        chain->TargetIds.reserve(4);
        chain->TargetPositions.reserve(4);
    }
    // A reused chain still holds the targets of its last run, so both lists are emptied before
    // filling. They must stay equally long, as one index serves both.
    chain->TargetIds.clear();
    chain->TargetPositions.clear();
    for (const auto& target : _nearbyTargetBuffer)
    {
        // An id is stored with a last known position, so the chain can still travel to a target
        // that dies before it is reached.
        chain->TargetIds.push_back(target->InstanceId());
        chain->TargetPositions.push_back(target->Position());
    }
    chain->Index = 0;
    chain->HeadPosition = hitPosition;
    // Damage, element and colour are copied into the chain because the projectile's record may be
    // gone or reused by the time the head arrives.
    chain->Payload = Scaled(data.Damage, OrOne(data.NearbyStrikeDamageRatio));
    chain->Element = ParseElement(data.ElementId);
    chain->TextColor = data.DamageTextColor;
    chain->LingerRemaining = 0;
    chain->Vfx = _vfxService ? _vfxService->SpawnAttached(hitPosition, "VFX_C6_Chain_Lightning", 0, 0, 1) : nullptr;
    _activeNearbyChains.push_back(std::move(chain));
}

void ProjectileService::SelectNearbyStrikeTargets(const ProjectileSpawnData& data, std::int32_t hitId,
                                                  Vector2 hitPosition)
{
    // Enemies the projectile hit before may be struck again; only the hit enemy is left out.
    std::unordered_set<std::int32_t> chosen;
    _nearbyTargetBuffer.clear();
    for (std::int32_t i = 0; i < data.NearbyStrikeCount; ++i)
    {
        // Distance is measured from the hit point each time, not from the previous target, so
        // targets at 3, 1 and 2 are visited in the order 1, 2, 3.
        const auto target = FindNearest(hitPosition, data.NearbyStrikeRange, data, chosen, hitId);
        if (!target)
            break;
        chosen.insert(target->InstanceId());
        _nearbyTargetBuffer.push_back(target);
    }
}

void ProjectileService::UpdateNearbyChains(float deltaTime)
{
    // Running backwards makes the removal below sound: the last chain moved into slot i has
    // already had its turn. Chains appended during the pass lie beyond i and wait for the next
    // update.
    for (auto i = _activeNearbyChains.size(); i-- > 0;)
    {
        // The list may have become shorter since the last step, so the index is checked before it
        // is used.
        if (ClearPending() || i >= _activeNearbyChains.size())
            return;
        auto& chain = *_activeNearbyChains[i];
        if (chain.Index < chain.TargetIds.size())
        {
            const auto id = chain.TargetIds[chain.Index];
            // A living target refreshes its stored position, so the head follows it; otherwise the
            // last position remains the goal.
            auto target = _enemySpawnerService.TryGetEnemy(id);
            if (target && target->IsAlive())
                chain.TargetPositions[chain.Index] = target->Position();
            const auto goal = chain.TargetPositions[chain.Index];
            const auto step = NearbyStrikeTravelSpeed * deltaTime;
            // With a step of 0.5, a goal 0.3 away is reached now, while one 2 away leaves 1.5 to
            // go. At most one target is struck per chain and update, and the unused part of the
            // step is dropped.
            if (Vector2::Distance(chain.HeadPosition, goal) <= step)
            {
                chain.HeadPosition = goal;
                // Copies are taken and the index advanced before the damage, because
                // ApplyDirectDamage may change the list of chains. The chain reference is not used
                // after that call.
                const auto payload = chain.Payload;
                const auto element = chain.Element;
                const auto color = chain.TextColor;
                ++chain.Index;
                if (chain.Index >= chain.TargetIds.size())
                    chain.LingerRemaining = NearbyStrikeTrailLinger;
                // A target that has died is passed without damage, and the chain still goes on to
                // the next one.
                if (target && target->IsAlive())
                {
                    const bool bonus = BonusDamageHelper::IsBonusActive(payload, target);
                    if (const auto dealt = _combatService.ApplyDirectDamage(target->Model(), payload); dealt > 0)
                        DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, goal, element, bonus, color);
                }
                if (ClearPending() || i >= _activeNearbyChains.size())
                    return;
            }
            else
                chain.HeadPosition = Vector2::MoveTowards(chain.HeadPosition, goal, step);
            // Fetched anew from the list, since the earlier reference may no longer be valid after
            // the damage.
            auto& current = *_activeNearbyChains[i];
            if (current.Vfx)
                current.Vfx->SetPosition(current.HeadPosition);
            continue;
        }
        // Reached only when all targets are done; the effect then stays at the last goal until the
        // linger time runs out.
        chain.LingerRemaining -= deltaTime;
        if (chain.LingerRemaining > 0)
            continue;
        if (chain.Vfx)
            chain.Vfx->Despawn();
        // The handle is dropped before pooling, so a waiting chain does not hold on to a despawned
        // effect.
        chain.Vfx.reset();
        _nearbyChainPool.push_back(std::move(_activeNearbyChains[i]));
        // The last chain fills the gap, which avoids shifting the others. If i is the last slot,
        // the emptied pointer is moved onto itself and then popped.
        _activeNearbyChains[i] = std::move(_activeNearbyChains.back());
        _activeNearbyChains.pop_back();
    }
}

bool ProjectileService::LayZone(const ProjectileSpawnData& data, Vector2 position)
{
    if (!_groundZoneService)
        return false;
    // The zone data is copied because only the position differs per landing; the projectile's
    // record stays as it was.
    auto zone = data.ZoneData;
    zone.Position = position;
    return static_cast<bool>(_groundZoneService->CreateZone(zone));
}

bool ProjectileService::OnArcLanded(const ProjectileFacade& projectile)
{
    // A full copy rather than a reference, since the record is still read after damage and spawns
    // that could affect the projectile.
    const auto data = projectile.Data();
    const auto landing = data.ArcTarget;
    if (!data.ImpactEffectAddressable.empty() && _vfxService)
        _vfxService->SpawnEffect(landing, data.ImpactEffectAddressable);
    if (data.IsAreaDamage && data.AreaRadius > 0)
    {
        const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(landing, data.AreaRadius,
                                                                        CollisionConfig::AreaEffectQueryFilter);
        // The area effect appears only if the query found something, whereas ApplyAreaDamage shows
        // it regardless of hits.
        if (!hits.IsEmpty() && !data.AreaEffectAddressable.empty() && _vfxService)
            _vfxService->SpawnEffect(landing, data.AreaEffectAddressable, data.AreaRadius);
        const auto payload = Scaled(data.Damage, data.AreaDamageRatio);
        for (const auto& hit : hits)
        {
            if (ClearPending())
                return false;
            const auto enemy =
                AoEDamageHelper::TryGetHittable(hit, data.Damage.CanSeeStealth, data.Damage.CanAttackAir);
            // No hit enemy is left out here, because a landing has no direct victim and the area
            // damage is the hit itself.
            if (!enemy)
                continue;
            const bool bonus = BonusDamageHelper::IsBonusActive(payload, enemy);
            const auto position = enemy->Position();
            // Model and position are taken before the damage because the debuff needs them
            // afterwards. It is attempted even when no damage was dealt.
            const auto model = enemy->Model();
            if (const auto dealt = _combatService.ApplyDirectDamage(model, payload); dealt > 0)
                ShowDamage(data, dealt, position, bonus);
            ApplyDebuffIfNeeded(data, *model, position);
        }
    }
    // A clear may have become pending with the last hit, after the check in the loop, and then
    // neither zone nor splits may be created.
    if (ClearPending())
        return false;
    const bool laidZone = data.CreatesZone && LayZone(data, landing);
    if (data.SplitCount > 0)
    {
        auto base = data.ArcTarget - data.SpawnPosition;
        // An arc that lands within 0.01 of its start has no usable direction, so its splits fan
        // around straight up.
        base = base.SqrLength() <= 0.0001f ? Vector2::Up() : base.Normalized();
        for (std::int32_t i = 0; i < data.SplitCount; ++i)
        {
            auto split = data;
            split.SpawnPosition = landing;
            split.Direction = VectorMathUtil::GetFanDirection(base, i, data.SplitCount, OnHitSplitFanAngleDeg);
            split.Speed = 5;
            split.IsPiercing = false;
            split.MovementType = MovementType::Arc;
            split.TargetInstanceId = -1;
            // The direction has unit length, so the factor 3 agrees with ArcTotalDistance below:
            // landing at (2, 3) with direction (0, 1) targets (2, 6).
            split.ArcTarget = landing + split.Direction * 3;
            split.ArcHeight = 1.2f;
            split.ArcTotalDistance = 3;
            // A split lands through this same method, so without these zeros it would split again
            // on landing.
            split.SplitCount = 0;
            split.ChainCount = 0;
            split.RearConeAngle = 0;
            split.NearbyStrikeCount = 0;
            split.CreatesZone = false;
            split.IsAreaDamage = true;
            split.AreaRadius = 0.8f;
            split.AreaDamageRatio = 1;
            split.Scale = 0.5f;
            SpawnAndTrack(split);
        }
    }
    // The result tells only whether a zone was laid, so false does not mean that the landing had
    // no effect.
    return laidZone;
}

} // namespace Quellmark
