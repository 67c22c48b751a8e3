#include "game/battle/skills/patterns/AreaPatterns.h"

#include "engine/core/Error.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/BonusDamageHelper.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IHitboxDebugService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/EnemyModel.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

namespace {

constexpr const char* PeriodicBlastEffectKey = "VFX_A3_Explo";

float UnsignedAngleDeg(Engine::Vector2 a, Engine::Vector2 b)
{
    const auto lengths = a.SqrLength() * b.SqrLength();
    if (lengths < 1e-30f)
        return 0;
    return std::acos(std::clamp(Engine::Vector2::Dot(a, b) / std::sqrt(lengths), -1.0f, 1.0f)) * 57.29578f;
}

} // namespace

MeleeRectAoEPattern::MeleeRectAoEPattern()
{
    _targetBuffer.reserve(4);
}

bool MeleeRectAoEPattern::Execute(const AttackContext& context)
{
    const auto strikes = context.FinalProjectileCount;
    TargetSelector::SelectNearestDistinctEnemies(context.PlayerPosition, context.EnemyViews(), context.FinalRange,
                                                 strikes, _targetBuffer, context.CanAttackAir);
    if (_targetBuffer.empty())
        return false;
    // The centres are taken first: a strike can kill the later targets.
    std::vector<Engine::Vector2> centres;
    centres.reserve(_targetBuffer.size());
    for (const auto& target : _targetBuffer)
        centres.push_back(target->Position());
    const auto side = context.FinalRange;
    const auto payload = context.ToDamagePayload(1);
    const auto services = SkillHitServices::Of(context);
    for (std::int32_t i = 0; i < strikes; ++i)
    {
        const auto centre = centres[static_cast<std::size_t>(i) % centres.size()];
        if (!context.Config.AreaEffectAddressable.empty() && context.VfxService)
            context.VfxService->SpawnEffect(centre, context.Config.AreaEffectAddressable, side, 0);
        if (context.HitboxDebug)
            context.HitboxDebug->ReportRect(centre, {side, side});
        const auto hits =
            Engine::PhysicsWorld::Current().OverlapBox(centre, {side, side}, 0, CollisionConfig::AreaEffectQueryFilter);
        for (const auto& hit : hits)
            if (const auto enemy = AoEDamageHelper::TryGetHittable(hit, context.CanSeeStealth, context.CanAttackAir))
                AoEDamageHelper::HitEnemy(enemy, payload, context.Config, context.PlayerPosition, services);
    }
    return true;
}

bool ConeFirePattern::Execute(const AttackContext& context)
{
    const auto origin = context.PlayerPosition;
    const auto target = TargetSelector::SelectNearestEnemy(origin, context.EnemyViews(), context.FinalRange, {}, false,
                                                           context.CanAttackAir);
    if (!target)
        return false;
    auto aim = target->Position() - origin;
    aim = aim.SqrLength() <= 0.0001f ? context.BoardBounds->ProjectileDirection() : aim.Normalized();
    const auto halfAngle = (context.Config.FanAngle + context.ResearchBonus.FanAngleAdd) * 0.5f;
    if (!context.Config.AreaEffectAddressable.empty() && context.VfxService)
        context.VfxService->SpawnEffect(origin, context.Config.AreaEffectAddressable, context.FinalRange,
                                        VectorMathUtil::FacingRotation(aim));

    const auto services = SkillHitServices::Of(context);
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(origin, context.FinalRange,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, context.CanSeeStealth, context.CanAttackAir);
        if (!enemy)
            continue;
        const auto position = enemy->Position();
        const auto offset = position - origin;
        if (UnsignedAngleDeg(offset, aim) > halfAngle)
            continue;
        const auto t = std::clamp(offset.Length() / context.FinalRange, 0.0f, 1.0f);
        const bool bonus = BonusDamageHelper::IsBonusActive(context.Config, enemy);
        const auto model = enemy->Model();
        const auto dealt =
            context.CombatService->ApplyDirectDamage(model, context.ToDamagePayload(NearDamageMultiplier - t));
        if (dealt > 0)
            DamageTextStyleResolver::ShowDamage(services.DamageTexts, dealt, position, context.SkillId.Element, bonus,
                                                std::nullopt);
        AoEDamageHelper::TryApplyDebuff(*model, position, context.Config, origin, services.Debuffs, services.Rng);
        if (const auto force = (1 - t) * context.ResearchBonus.KnockbackForce; force > 0 && services.Debuffs)
            services.Debuffs->ApplyKnockback(*model, offset.Normalized(), force, KnockbackDuration);
    }
    return true;
}

BaseCenteredCircleAoEPattern::BaseCenteredCircleAoEPattern(IPrefabPool<CircleAreaVfxFacade>& circleAreaVfxPool)
    : _circleAreaVfxPool(circleAreaVfxPool)
{}

bool BaseCenteredCircleAoEPattern::Execute(const AttackContext&)
{
    return true;
}

void BaseCenteredCircleAoEPattern::ActivatePersistent(const AttackContext& context)
{
    DespawnView();
    const auto& key = context.Config.AreaEffectAddressable;
    if (!key.empty() && context.FinalRange > 0)
    {
        try
        {
            _facade = _circleAreaVfxPool.Spawn(key, CircleAreaVfxSpawnData{.Position = context.PlayerPosition,
                                                                           .TargetRadius = context.FinalRange,
                                                                           .VisualOffset = Engine::Vector2::Zero(),
                                                                           .VisualScale = 0});
            _effectKey = key;
        }
        catch (const Engine::ArgumentError&)
        {
            // No pool under that address: the circle still pulses, unseen.
            _facade = {};
        }
    }
    _tickInterval =
        std::max(SkillConfigExtensions::ResolveCooldown(context.Config, context.StackCount), MinTickInterval);
    _tickTimer = _tickInterval;
    _blastTimer = 0;
}

void BaseCenteredCircleAoEPattern::UpdatePersistent(const AttackContext& context, float deltaTime)
{
    const auto radius = context.FinalRange;
    if (radius <= 0)
        return;
    const auto& bonus = context.ResearchBonus;
    if (const auto interval = bonus.PeriodicBlastInterval; interval > 0)
    {
        _blastTimer += deltaTime;
        if (_blastTimer >= interval)
        {
            _blastTimer -= interval;
            const auto unitRadius = _facade ? _facade->VisualRadiusAtUnitScale() : 0.0f;
            if (context.VfxService)
                context.VfxService->SpawnEffect(context.PlayerPosition, PeriodicBlastEffectKey,
                                                unitRadius > 0 ? radius / unitRadius : 1.0f);
            AoEDamageHelper::ApplyCircleAoE(context.PlayerPosition, radius,
                                            context.ToDamagePayload(bonus.PeriodicBlastDamageMultiplier),
                                            context.Config, context.PlayerPosition, SkillHitServices::Of(context));
        }
    }
    _tickTimer += deltaTime;
    if (_tickTimer >= _tickInterval)
    {
        _tickTimer = 0;
        AoEDamageHelper::ApplyCircleAoE(context.PlayerPosition, radius, context);
    }
}

void BaseCenteredCircleAoEPattern::DeactivatePersistent()
{
    DespawnView();
    _tickTimer = 0;
    _tickInterval = 0;
    _blastTimer = 0;
}

void BaseCenteredCircleAoEPattern::DespawnView()
{
    if (_facade)
        _circleAreaVfxPool.Despawn(_facade);
    _facade = {};
    _effectKey.clear();
}

} // namespace Quellmark
