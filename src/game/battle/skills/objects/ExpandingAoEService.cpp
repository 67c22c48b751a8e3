/*
 * Runs circular areas that grow over time and strike in up to three rings, each stage with its own
 * effect, threshold and radius. Creating an area fills a record, recycled from a pool when one is
 * free, and appends it to the active list. Each tick turns its elapsed time into a progress from 0
 * to 1, which triggers first the stage effects, then the ring damage with its debuffs and
 * knockback. Finished or cleared records return to the pool. Damage may ask for a clear in
 * mid-tick, so the loops check for one after striking and stop.
 */
#include "game/battle/skills/objects/ExpandingAoEService.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/IRngService.h"
#include "framework/services/PrivateSeeds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/BonusDamageHelper.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IHitboxDebugService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/EnemyModel.h"

#include <algorithm>

namespace Quellmark {

// Combat is required; the effect, debuff, random and hitbox services may be null and are tested
// before use.
ExpandingAoEService::ExpandingAoEService(ICombatService& combatService,
                                         Contracts::IDamageTextService* damageTextService,
                                         Contracts::IDebuffService* debuffService,
                                         Tavrik::Services::IRngService* rngService, Contracts::IVfxService* vfxService,
                                         Contracts::IHitboxDebugService* hitboxDebugService)
    : ReentrantTickService("ExpandingAoEService")
    , _combatService(combatService)
    , _damageTextService(damageTextService)
    , _debuffService(debuffService)
    , _rngService(rngService)
    , _vfxService(vfxService)
    , _hitboxDebugService(hitboxDebugService)
    , _rng(Tavrik::Services::PrivateSeeds::For("ExpandingAoEService"))
{
    _activeAoEs.reserve(4);
    _pool.reserve(4);
}

void ExpandingAoEService::CreateExpandingAoE(const ExpandingAoESpawnData& data)
{
    std::unique_ptr<ActiveExpandingAoE> area;
    if (_pool.empty())
        area = std::make_unique<ActiveExpandingAoE>();
    else
    {
        area = std::move(_pool.back());
        _pool.pop_back();
    }
    // The kept record's strings take the new keys in the room they have.
    auto kept = std::move(area->Data);
    // The assignment after this one resets the whole record, so the fired and applied flags and
    // the elapsed time of an earlier use do not carry over.
    kept = data;
    *area = {.Data = std::move(kept), .RemainingStartDelay = data.StartDelay};
    // An undelayed area shows any stage with a threshold of 0 at once, but its damage waits for
    // the first tick.
    if (data.StartDelay <= 0)
        StageEffects(*area, 0);
    _activeAoEs.push_back(std::move(area));
}

void ExpandingAoEService::Update(float deltaTime)
{
    if (!_activeAoEs.empty())
        RunUpdate(deltaTime);
}

void ExpandingAoEService::UpdateInternal(float deltaTime)
{
    // Walking backwards keeps the index valid when a finished area is erased, and areas appended
    // by a hit during this tick wait for the next one.
    for (auto i = _activeAoEs.size(); i-- > 0;)
    {
        auto& area = *_activeAoEs[i];
        if (area.RemainingStartDelay > 0)
        {
            area.RemainingStartDelay -= deltaTime;
            if (area.RemainingStartDelay > 0)
                continue;
        }
        // The tick that ends the delay counts in full: with 0.05 left and a delta of 0.1, growth
        // starts at 0.1.
        area.Elapsed += deltaTime;
        const auto duration = area.Data.ExpandDuration;
        // With a duration of 0.5, an elapsed 0.2 gives 0.4. A duration of zero gives 1 straight
        // away, so the area finishes in its first active tick.
        const auto t = duration > 0 ? std::min(1.0f, area.Elapsed / duration) : 1.0f;
        StageEffects(area, t);
        StagedDamage(area, t);
        if (ClearPending())
            return;
        // Progress has already reached 1 here, so stages and rings with thresholds up to 1 have
        // had their turn before the record is recycled.
        if (area.Elapsed >= duration)
        {
            _pool.push_back(std::move(_activeAoEs[i]));
            _activeAoEs.erase(_activeAoEs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void ExpandingAoEService::StageEffects(ActiveExpandingAoE& area, float t)
{
    if (area.AllStagesFired)
        return;
    const auto& data = area.Data;
    // The stages are tested independently, so one long tick can show several: going from 0.2 to
    // 0.9 passes thresholds of 0.3 and 0.6 together.
    if (!area.StageVfx0Fired && t >= data.StageVfxThreshold0)
    {
        area.StageVfx0Fired = true;
        ShowStage(data, data.StageVfxKey0, data.StageRadius0);
    }
    if (!area.StageVfx1Fired && t >= data.StageVfxThreshold1)
    {
        area.StageVfx1Fired = true;
        ShowStage(data, data.StageVfxKey1, data.StageRadius1);
    }
    if (!area.StageVfx2Fired && t >= data.StageVfxThreshold2)
    {
        area.StageVfx2Fired = true;
        ShowStage(data, data.StageVfxKey2, data.MaxRadius);
    }
    area.AllStagesFired = area.StageVfx0Fired && area.StageVfx1Fired && area.StageVfx2Fired;
}

void ExpandingAoEService::ShowStage(const ExpandingAoESpawnData& data, const std::string& key, float scale)
{
    // A stage with an empty key draws nothing, yet still counts as fired.
    if (!key.empty() && _vfxService)
        _vfxService->SpawnEffect(data.Center, key, scale);
}

void ExpandingAoEService::StagedDamage(ActiveExpandingAoE& area, float t)
{
    // The record stays as it is while its rings hit: a clear that a kill asks for waits for the update's
    // end, and a ring made meanwhile takes another record.
    const auto& data = area.Data;
    const bool due = (!area.Hit0Applied && t >= data.HitThreshold0) || (!area.Hit1Applied && t >= data.HitThreshold1) ||
                     (!area.Hit2Applied && t >= data.HitThreshold2);
    if (!due)
        return;
    struct Ring
    {
        bool* Applied;
        float Threshold;
        float Inner;
        float Outer;
    };
    // Each ring starts where the previous one ends: radii of 2, 4 and 6 give 0 to 2, 2 to 4 and 4
    // to 6.
    const Ring rings[] = {{&area.Hit0Applied, data.HitThreshold0, 0, data.StageRadius0},
                          {&area.Hit1Applied, data.HitThreshold1, data.StageRadius0, data.StageRadius1},
                          {&area.Hit2Applied, data.HitThreshold2, data.StageRadius1, data.MaxRadius}};
    for (const auto& ring : rings)
    {
        // The flag is set before the damage, so a ring strikes once at most, even if it finds
        // nobody.
        if (*ring.Applied || t < ring.Threshold)
            continue;
        *ring.Applied = true;
        RingDamage(data, ring.Inner, ring.Outer);
        if (ClearPending())
            return;
    }
}

void ExpandingAoEService::RingDamage(const ExpandingAoESpawnData& data, float inner, float outer)
{
    if (outer <= 0)
        return;
    if (_hitboxDebugService)
        _hitboxDebugService->ReportRing(data.Center, inner, outer);
    const auto& payload = data.Damage;
    const auto hits =
        Engine::PhysicsWorld::Current().OverlapCircle(data.Center, outer, CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        // Growing rings never touch the stealthed, whatever the payload sees.
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, false, payload.CanAttackAir);
        if (!enemy)
            continue;
        const auto position = enemy->Position();
        const auto offset = position - data.Center;
        // The query decides the outer edge, the enemy's position the inner one. With an inner
        // radius of 2, an offset of (1, 1) is skipped since 2 < 4, while (2, 0) is hit.
        if (inner > 0 && offset.SqrLength() < inner * inner)
            continue;
        const bool critical = BonusDamageHelper::IsBonusActive(payload, enemy);
        const auto model = enemy->Model();
        if (const auto dealt = _combatService.ApplyDirectDamage(model, payload); dealt > 0)
            DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, position, payload.SkillId.Element, critical,
                                                std::nullopt);
        // This does not depend on the damage dealt, so a hit that dealt nothing can still apply
        // the debuff.
        if (data.DebuffType != DebuffType::None && _debuffService)
        {
            // A chance of 1 or more draws no random number; a lower one needs the random service
            // and never applies without it.
            const bool applies =
                data.DebuffChance >= 1 ||
                (_rngService && static_cast<float>(_rngService->Range(0.0f, 1.0f, true)) <= data.DebuffChance);
            if (applies)
            {
                if (data.DebuffType == DebuffType::Knockback)
                    _debuffService->ApplyKnockback(*model, offset.Normalized(), data.DebuffValue, data.DebuffDuration);
                else
                    _debuffService->ApplyDebuff(*model, data.DebuffType, data.DebuffDuration, data.DebuffValue,
                                                position);
            }
        }
        // This push has its own roll from the private generator, so it can come on top of a
        // knockback debuff. Within 0.01 of the centre (0.0001 squared) there is no usable
        // direction, so it is left out.
        if (data.ResearchKnockbackChance > 0 && data.ResearchKnockbackForce > 0 && _debuffService &&
            std::uniform_real_distribution<float>(0, 1)(_rng) < data.ResearchKnockbackChance &&
            offset.SqrLength() > 0.0001f)
            _debuffService->ApplyKnockback(*model, offset.Normalized(), data.ResearchKnockbackForce,
                                           ResearchKnockbackDuration);
    }
}

void ExpandingAoEService::ClearAllInternal()
{
    // Moving leaves null pointers in the active list, which the clear below then removes.
    for (auto& area : _activeAoEs)
        _pool.push_back(std::move(area));
    _activeAoEs.clear();
}

} // namespace Quellmark
