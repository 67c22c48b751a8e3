/*
 * Fires straight projectiles at random enemies and, when research allows it, replaces some firings
 * with a burst spread over time. `Execute` counts the firings of each skill and either fires at
 * once or starts a burst, whose first shot leaves immediately. `Tick` passes through the base
 * class to `UpdateInternal`, which fires the remaining shots of the queued bursts. Bursts use the
 * services remembered when the latest one started, because no context is at hand during a tick.
 */
#include "game/battle/skills/patterns/MultiTargetProjectilePattern.h"

#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/StraightProjectilePattern.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/projectiles/IProjectileService.h"

namespace Quellmark {

MultiTargetProjectilePattern::MultiTargetProjectilePattern()
    : ReentrantTickService("MultiTargetProjectilePattern")
{
    _targetBuffer.reserve(16);
    _bursts.reserve(4);
}

bool MultiTargetProjectilePattern::Execute(const AttackContext& context)
{
    const auto& bonus = context.ResearchBonus;
    if (bonus.RapidFireEvery < 1 || bonus.RapidFireCount < 1)
        return FireNormally(context);
    const auto found = _activationCounts.find(context.SkillId);
    const auto count = found == _activationCounts.end() ? 0 : found->second;
    // With `RapidFireEvery` at 3, three firings go out normally at counts 0, 1 and 2, and the
    // fourth is the burst, which sets the count back to 0.
    if (count < bonus.RapidFireEvery)
    {
        if (!FireNormally(context))
            return false;
        // Counted only after a successful firing, so attempts without a target bring the burst no
        // closer.
        _activationCounts[context.SkillId] = count + 1;
        return true;
    }
    // Without a target the count stays where it is, so the next attempt tries the burst again.
    if (!TryStartBurst(context))
        return false;
    _activationCounts[context.SkillId] = 0;
    return true;
}

bool MultiTargetProjectilePattern::FireNormally(const AttackContext& context)
{
    TargetSelector::SelectRandomEnemies(context.PlayerPosition, context.EnemyViews(), context.FinalRange,
                                        context.FinalProjectileCount, *context.RngService, _targetBuffer,
                                        context.CanAttackAir, context.KeptPlaces());
    if (_targetBuffer.empty())
        return false;
    for (const auto& enemy : _targetBuffer)
        context.ProjectileService->SpawnProjectile(StraightProjectileHelper::CreateSpawnData(context, enemy));
    return true;
}

bool MultiTargetProjectilePattern::TryStartBurst(const AttackContext& context)
{
    TargetSelector::SelectRandomEnemies(context.PlayerPosition, context.EnemyViews(), context.FinalRange, 1,
                                        *context.RngService, _targetBuffer, context.CanAttackAir, context.KeptPlaces());
    if (_targetBuffer.empty())
        return false;
    _projectileService = context.ProjectileService;
    _rngService = context.RngService;

    const auto& bonus = context.ResearchBonus;
    BurstState burst;
    burst.SkillId = context.SkillId;
    // The upward direction is a placeholder; `FireBurstShot` aims each copy of the template anew.
    burst.Template = StraightProjectileHelper::CreateSpawnData(context, Engine::Vector2::Up());
    burst.Template.Damage = context.ToDamagePayload(bonus.RapidFireDamageMultiplier);
    burst.Enemies = context.Enemies;
    burst.PlayerPosition = context.PlayerPosition;
    burst.Range = context.FinalRange;
    burst.Remaining = bonus.RapidFireCount;
    // 5 shots over 1 second give an interval of 0.2; as the first leaves at once, the last follows
    // after 0.8. A burst of one shot needs no interval, for it is finished before it could be
    // queued.
    burst.Interval = bonus.RapidFireCount >= 2 ? bonus.RapidFireDuration / static_cast<float>(bonus.RapidFireCount) : 0;
    FireBurstShot(burst);
    if (burst.Remaining >= 1)
        _bursts.push_back(std::move(burst));
    return true;
}

void MultiTargetProjectilePattern::FireBurstShot(BurstState& burst)
{
    // Spent before any check, so a shot that finds no enemy is lost and the burst still comes to
    // its end.
    --burst.Remaining;
    if (!burst.Enemies || !_rngService || !_projectileService)
        return;
    TargetSelector::SelectRandomEnemies(burst.PlayerPosition, *burst.Enemies, burst.Range, 1, *_rngService,
                                        _targetBuffer, burst.Template.Damage.CanAttackAir);
    if (_targetBuffer.empty())
        return;
    auto data = burst.Template;
    const auto offset = _targetBuffer.front()->Position() - burst.PlayerPosition;
    // An enemy practically on top of the firing position gives no usable direction, so the shot
    // goes up.
    data.Direction = offset.SqrLength() <= 0.0001f ? Engine::Vector2::Up() : offset.Normalized();
    _projectileService->SpawnProjectile(data);
}

void MultiTargetProjectilePattern::Tick(float deltaTime)
{
    RunUpdate(deltaTime);
}

void MultiTargetProjectilePattern::ResetPendingState()
{
    RequestClearAll();
}

void MultiTargetProjectilePattern::RemoveSkillPending(SkillId skillId)
{
    // Walks backwards so that an erase shifts only entries already visited.
    for (auto i = _bursts.size(); i-- > 0;)
        if (_bursts[i].SkillId == skillId)
            _bursts.erase(_bursts.begin() + static_cast<std::ptrdiff_t>(i));
    _activationCounts.erase(skillId);
}

void MultiTargetProjectilePattern::UpdateInternal(float deltaTime)
{
    // A shot can end the run, which asks for a clear; the walk stops there.
    for (auto i = _bursts.size(); i-- > 0 && !ClearPending();)
    {
        if (i >= _bursts.size())
            continue;
        // Works on a copy, because a shot may change `_bursts` and leave a reference into it
        // dangling.
        auto burst = _bursts[i];
        burst.Timer += deltaTime;
        bool done = burst.Remaining < 1;
        // A long frame catches up on its shots: with an interval of 0.2, a timer of 0.45 fires two
        // and keeps 0.05 for the next tick.
        while (!done && burst.Timer >= burst.Interval && !ClearPending())
        {
            burst.Timer -= burst.Interval;
            FireBurstShot(burst);
            done = burst.Remaining < 1;
        }
        // The shots may have changed the list, so the copy is written back, or the entry erased,
        // only if the slot still exists and holds the same skill.
        if (ClearPending() || i >= _bursts.size() || !(_bursts[i].SkillId == burst.SkillId))
            continue;
        if (done)
            _bursts.erase(_bursts.begin() + static_cast<std::ptrdiff_t>(i));
        else
            _bursts[i] = std::move(burst);
    }
}

void MultiTargetProjectilePattern::ClearAllInternal()
{
    _bursts.clear();
    // A full clear also forgets the firing counts, so each skill starts again from 0 towards its
    // next burst.
    _activationCounts.clear();
}

} // namespace Quellmark
