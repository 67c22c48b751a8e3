/*
 * Shows a circle around an enemy for as long as one of its field skills is up. Activation takes
 * the circle from the pool and keeps its handle in the skill's runtime, each tick moves it to the
 * caster, and deactivation gives it back and empties the handle. The behaviour objects hold only
 * settings fixed at construction, so one object can serve many enemies at once. The subclasses
 * choose the placement and whether the caster has to stand, and give names to the config's
 * numbered parameters.
 */
#include "game/battle/enemyskills/CircleFieldBehaviours.h"

#include "game/battle/board/BoardBounds.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemyskills/EnemySkillRuntime.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/EffectSpawnRecords.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

CircleFieldBehaviour::CircleFieldBehaviour(IPrefabPool<CircleAreaVfxFacade>* circlePool, const BoardBounds* boardBounds,
                                           PlacementOf placement, bool isCasting)
    : _circleAreaVfxPool(circlePool)
    , _boardBounds(boardBounds)
    , _placement(placement)
    , _isCasting(isCasting)
{}

void CircleFieldBehaviour::OnActivate(const EnemySkillContext& context)
{
    const auto& owner = context.Owner;
    if (!owner)
        return;
    if (_isCasting)
    {
        if (!owner->Model())
            return;
        // Set before the circle is spawned, so the caster is held even when no circle can be
        // shown.
        owner->Model()->IsSkillCasting = true;
        if (owner->IsPlayingMoveAnimation())
            owner->PlayIdleAnimation();
    }
    // A circle still held is kept; a second one would overwrite the handle, and the first could
    // not be returned.
    if (!context.Runtime.Vfx)
        SpawnCircle(context);
}

void CircleFieldBehaviour::OnTick(const EnemySkillContext& context, float)
{
    if (context.Runtime.Vfx && context.Owner)
        context.Runtime.Vfx->SyncPosition(context.Owner->Position());
}

void CircleFieldBehaviour::OnDeactivate(const EnemySkillContext& context)
{
    auto& runtime = context.Runtime;
    // Comes before the early return below, so that a caster without a circle is freed too. The
    // owner check keeps a pooled view that now serves another enemy from having its flag cleared.
    if (_isCasting && runtime.HasValidOwner() && runtime.Owner->Model())
        runtime.Owner->Model()->IsSkillCasting = false;
    if (!runtime.Vfx)
        return;
    if (_circleAreaVfxPool)
        _circleAreaVfxPool->Despawn(runtime.Vfx);
    runtime.Vfx = {};
}

void CircleFieldBehaviour::SpawnCircle(const EnemySkillContext& context)
{
    const auto& config = context.Config;
    // On this return or a failed spawn the handle stays empty: the field is up but unseen.
    if (config.VfxAddressable.empty() || config.Param1 <= 0 || !_circleAreaVfxPool)
        return;
    const auto& owner = *context.Owner;
    const auto& placement = (owner.*_placement)();
    Engine::Handle<CircleAreaVfxFacade> circle;
    if (!_circleAreaVfxPool->TrySpawn(config.VfxAddressable,
                                      CircleAreaVfxSpawnData{.Position = owner.Position(),
                                                             .TargetRadius = config.Param1,
                                                             .VisualOffset = placement.Offset,
                                                             .VisualScale = placement.Scale},
                                      circle))
        return;
    if (_isCasting)
        circle->Owner().Transform().SetLocalRotation(RotationTowardsBunker(owner.Position(), _boardBounds));
    context.Runtime.Vfx = circle;
}

float CircleFieldBehaviour::RotationTowardsBunker(Engine::Vector2 from, const BoardBounds* boardBounds)
{
    if (!boardBounds)
        return 0;
    const auto d = boardBounds->PlayerPosition() - from;
    const Engine::Vector2 down{0, -1};
    const float lengths = d.SqrLength() * down.SqrLength();
    // Bunker and caster at the same point give no direction, and the division below would be by
    // zero.
    if (lengths < 1e-30f)
        return 0;
    // Rounding can push the quotient just past 1, where acos gives no number.
    const float cosine = std::clamp((down.X * d.X + down.Y * d.Y) / std::sqrt(lengths), -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    // The arc cosine has no sign, so the cross product supplies it: a bunker straight to the
    // right, d = (1, 0), gives cross 1 and 90 degrees, one straight to the left gives -90.
    const float cross = down.X * d.Y - down.Y * d.X;
    return cross < 0 ? -degrees : degrees;
}

AreaEvasionFieldBehaviour::AreaEvasionFieldBehaviour(IPrefabPool<CircleAreaVfxFacade>* circlePool)
    : CircleFieldBehaviour(circlePool, nullptr, &EnemyFacade::EvasionFieldVfxPlacement, false)
{}

float AreaEvasionFieldBehaviour::GetRadius(const EnemySkillConfig& config)
{
    return config.Param1;
}

float AreaEvasionFieldBehaviour::GetEvadeChancePercent(const EnemySkillConfig& config)
{
    return config.Param2;
}

SpeedFieldBehaviour::SpeedFieldBehaviour(IPrefabPool<CircleAreaVfxFacade>* circlePool, const BoardBounds* boardBounds)
    : CircleFieldBehaviour(circlePool, boardBounds, &EnemyFacade::SpeedFieldVfxPlacement, true)
{}

float SpeedFieldBehaviour::GetRadius(const EnemySkillConfig& config)
{
    return config.Param1;
}

float SpeedFieldBehaviour::GetHastePercent(const EnemySkillConfig& config)
{
    return config.Param2;
}

StealthFieldBehaviour::StealthFieldBehaviour(IPrefabPool<CircleAreaVfxFacade>* circlePool)
    : CircleFieldBehaviour(circlePool, nullptr, &EnemyFacade::StealthFieldVfxPlacement, false)
{}

float StealthFieldBehaviour::GetRadius(const EnemySkillConfig& config)
{
    return config.Param1;
}

} // namespace Quellmark
