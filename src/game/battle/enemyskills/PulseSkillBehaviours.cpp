/*
 * Carries out four enemy skills whose work is done in one go at activation: topping up the
 * caster's shield, purging projectiles in a cone, healing living enemies in a circle and
 * exhausting units around the caster. The numbers come from the config row, where the same Param
 * field means something different to each skill. One behaviour serves every slot of its kind, so
 * it keeps only services, while what belongs to a single enemy, such as its shield, is read and
 * written through the context.
 */
#include "game/battle/enemyskills/PulseSkillBehaviours.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemyskills/EnemySkillHpMath.h"
#include "game/battle/enemyskills/EnemySkillRuntime.h"
#include "game/battle/enemyskills/IEnemySkillVfxService.h"
#include "game/battle/skills/projectiles/IProjectileService.h"
#include "game/battle/units/IUnitService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/EnemyModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Quellmark {

namespace {

// Folds an unregistered service and a null one into a single null, so callers test one pointer.
// The pointer does not own the service.
template <typename T>
T* LookUp()
{
    auto found = Tavrik::Services::MainInstaller::TryResolve<T>();
    return found && *found ? found->get() : nullptr;
}

// The cast effect at the caster, at the placement the enemy gives it.
void PlayCastEffect(Contracts::IVfxService* vfxService, const EnemySkillContext& context,
                    const DebuffVfxPlacement& placement)
{
    // The owner is read without a test, so callers must have checked it before coming here.
    if (vfxService && !context.Config.VfxAddressable.empty())
        vfxService->SpawnEffect(context.Owner->Position() + placement.Offset, context.Config.VfxAddressable,
                                placement.Scale);
}

} // namespace

SelfShieldBehaviour::SelfShieldBehaviour(IEnemySkillVfxService* skillVfxService)
    : _skillVfxService(skillVfxService)
{}

void SelfShieldBehaviour::OnActivate(const EnemySkillContext& context)
{
    auto& runtime = context.Runtime;
    const auto& owner = context.Owner;
    if (!owner || runtime.ShieldMax < 1)
        return;
    // Regaining comes before the effect step, so a shield that was at zero gets its effect back in
    // the same activation.
    if (runtime.ShieldRegen > 0 && runtime.ShieldCurrent < runtime.ShieldMax)
    {
        // The sum is taken in 64 bits so that it cannot overflow before being cut to the maximum:
        // 90 held, 20 regained and a maximum of 100 give 100.
        runtime.ShieldCurrent = static_cast<std::int32_t>(
            std::min<std::int64_t>(runtime.ShieldMax, std::int64_t{runtime.ShieldCurrent} + runtime.ShieldRegen));
        owner->SetShieldDisplay(runtime.ShieldCurrent);
    }
    // A slot that still holds an effect gets no second one. If Attach returned nothing, the handle
    // stays empty and the next activation tries again.
    if (runtime.ShieldCurrent > 0 && !runtime.AttachedVfx && _skillVfxService)
    {
        const auto& placement = owner->ShieldVfxPlacement();
        runtime.AttachedVfx =
            _skillVfxService->Attach(owner, context.Config.VfxAddressable, placement.Offset, placement.Scale);
    }
}

std::int32_t SelfShieldBehaviour::ResolveShieldMax(const EnemySkillConfig& config, std::int64_t maxHp)
{
    return EnemySkillHpMath::PercentOfMaxHp(config.Param1, maxHp);
}

// Param2 is the share of maximum HP regained per activation, while Param1 is the size of the whole
// shield.
std::int32_t SelfShieldBehaviour::ResolveShieldRegen(const EnemySkillConfig& config, std::int64_t maxHp)
{
    return EnemySkillHpMath::PercentOfMaxHp(config.Param2, maxHp);
}

ProjectileDestructionBehaviour::ProjectileDestructionBehaviour(Contracts::IVfxService* vfxService,
                                                               const BoardBounds* boardBounds)
    : _vfxService(vfxService)
    , _boardBounds(boardBounds)
{}

void ProjectileDestructionBehaviour::OnActivate(const EnemySkillContext& context)
{
    const auto& owner = context.Owner;
    if (!owner)
        return;
    // The lookup repeats on each activation until the service is found, and the pointer is then
    // kept.
    if (!_purgeService)
        _purgeService = LookUp<IProjectilePurgeService>();
    // Unlike the heal and exhaustion fields, a cast that can do nothing here also shows no effect.
    if (!_purgeService || context.Config.Param1 <= 0)
        return;
    const auto origin = owner->Position();
    // Without a board the direction is the zero vector, which the rotation below has to allow for.
    const auto towardsBunker = _boardBounds ? _boardBounds->PlayerPosition() - origin : Engine::Vector2{};
    const ConeArea cone(origin, towardsBunker, GetRadius(context.Config), GetFullAngleDegrees(context.Config));
    _purgeService->PurgeInCone(cone);
    if (!_vfxService || context.Config.VfxAddressable.empty())
        return;
    const auto& placement = owner->ProjectileDestroyVfxPlacement();
    // atan2 gives radians, turned into degrees here: a forward of (0, 1) gives 90, to which the
    // effect's own offset is added. A zero direction has no angle, so the effect stays unrotated.
    const float rotation =
        cone.Forward.SqrLength() > 0
            ? std::atan2(cone.Forward.Y, cone.Forward.X) * 180.0f / std::numbers::pi_v<float> + VfxForwardOffsetDegrees
            : 0.0f;
    // Scaling by the radius makes the effect grow with the purged area: a placement scale of 0.5
    // and a radius of 4 give 2.
    _vfxService->SpawnEffect(origin + placement.Offset, context.Config.VfxAddressable,
                             placement.Scale * context.Config.Param1, rotation);
}

float ProjectileDestructionBehaviour::GetRadius(const EnemySkillConfig& config)
{
    return config.Param1;
}

float ProjectileDestructionBehaviour::GetFullAngleDegrees(const EnemySkillConfig& config)
{
    // A missing or negative angle widens the cone to a full circle.
    return config.Param2 > 0 ? config.Param2 : 360.0f;
}

AllyHealFieldBehaviour::AllyHealFieldBehaviour(Contracts::IVfxService* vfxService)
    : _vfxService(vfxService)
{}

void AllyHealFieldBehaviour::OnActivate(const EnemySkillContext& context)
{
    const auto& owner = context.Owner;
    if (!owner || !owner->IsAlive())
        return;
    const auto& config = context.Config;
    if (config.Param1 > 0 && config.Param2 > 0)
    {
        // The cap depends on the caster alone, so it is worked out once for all hits. A caster
        // without a model counts as 0 HP, which lifts the cap.
        const auto cap = GetHealCap(config, owner->Model() ? owner->Model()->MaxHp : 0);
        const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(owner->Position(), config.Param1,
                                                                        CollisionConfig::AreaEffectQueryFilter);
        for (const auto& hit : hits)
        {
            const auto enemy = hit.UserData.As<EnemyFacade>();
            // The caster is not filtered out, so it is healed too if the query returns it.
            if (!enemy || !enemy->IsAlive() || !enemy->Model())
                continue;
            const auto& model = *enemy->Model();
            // The share is taken from the healed enemy's own maximum, then cut to the caster's
            // cap: a share of 200 under a cap of 50 heals 50.
            enemy->Model()->Heal(std::min(cap, EnemySkillHpMath::PercentOfMaxHp(config.Param2, model.MaxHp)));
        }
    }
    // Plays even when the radius or percentage is zero and nobody was healed.
    PlayCastEffect(_vfxService, context, owner->AllyHealVfxPlacement());
}

float AllyHealFieldBehaviour::GetRadius(const EnemySkillConfig& config)
{
    return config.Param1;
}

float AllyHealFieldBehaviour::GetHealPercent(const EnemySkillConfig& config)
{
    return config.Param2;
}

float AllyHealFieldBehaviour::GetCapPercentOfCasterMaxHp(const EnemySkillConfig& config)
{
    return config.Param3;
}

std::int32_t AllyHealFieldBehaviour::GetHealCap(const EnemySkillConfig& config, std::int64_t casterMaxHp)
{
    if (config.Param3 > 0 && casterMaxHp > 0)
        return EnemySkillHpMath::PercentOfMaxHp(config.Param3, casterMaxHp);
    // The largest value stands for no cap, so the caller's min always picks the plain share.
    return std::numeric_limits<std::int32_t>::max();
}

ExhaustionFieldBehaviour::ExhaustionFieldBehaviour(Contracts::IVfxService* vfxService)
    : _vfxService(vfxService)
{}

void ExhaustionFieldBehaviour::OnActivate(const EnemySkillContext& context)
{
    const auto& owner = context.Owner;
    if (!owner || !owner->IsAlive())
        return;
    const auto& config = context.Config;
    // All three numbers must be positive for units to be exhausted, but the cast effect below
    // plays either way.
    if (config.Param1 > 0 && config.Param2 > 0 && config.Param3 > 0)
    {
        if (!_unitService)
            _unitService = LookUp<IUnitService>();
        if (_unitService)
            _unitService->ApplyExhaustion(owner->Position(), GetRadius(config), GetExhaustDuration(config),
                                          GetReductionPercent(config), DebuffVfxKey);
    }
    PlayCastEffect(_vfxService, context, owner->ExhaustionFieldVfxPlacement());
}

float ExhaustionFieldBehaviour::GetRadius(const EnemySkillConfig& config)
{
    return config.Param1;
}

// Param2 is a time here, whereas in the heal field it is a percentage.
float ExhaustionFieldBehaviour::GetExhaustDuration(const EnemySkillConfig& config)
{
    return config.Param2;
}

float ExhaustionFieldBehaviour::GetReductionPercent(const EnemySkillConfig& config)
{
    return config.Param3;
}

} // namespace Quellmark
