/*
 * Turns each cast into a queue of skill shots and drains that queue over later frames. Execute
 * picks the element, splits the unit's base damage over the burst and fires the first shot at
 * once; Tick then fires the rest, normal shots before giant ones, and runs the claw beside them.
 * The queue, the claw timers and the drawn element belong to the unit held in _stateOwner, so both
 * entry points call EnsureStateOwner before touching them. Without a skill service a cast ends
 * before anything is queued.
 */
#include "game/battle/units/behaviours/KeycatBehaviour.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/ISkillService.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/KeycatCopyElementView.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/upgrades/ISkillElementRankTracker.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/battle/IAncientWeaponCombatService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/types/UnitVfxKeys.h"

#include <algorithm>

namespace Quellmark {

namespace {

bool IsCopyElement(ElementType element)
{
    return element == ElementType::Fire || element == ElementType::Ice || element == ElementType::Thunder;
}

} // namespace

// The engine, the configs and the random source are held by reference and must outlive this
// object. The rank tracker, skill service and weapon service arrive through setters and may be
// null, so their users check for that.
KeycatBehaviour::KeycatBehaviour(IUnitSkillEngine& engine, Services services)
    : _engine(engine)
    , _services(services)
{}

void KeycatBehaviour::EnsureStateOwner(const std::shared_ptr<ActiveUnit>& unit)
{
    // The owner is held weakly and compared by identity: a destroyed owner matches no live unit,
    // so a replacement with the same config still starts from a clean state.
    if (!_stateOwner.expired() && _stateOwner.lock() == unit)
        return;
    _stateOwner = unit;
    ClearPendingShots();
    ResetClawCooldown();
    _arkTelegraphedElement = ElementType::None;
    // The view was found under the previous owner's facade; emptying the handle makes the next
    // draw look it up under the new one.
    _telegraphView = {};
    if (DrawsCopyElement())
        DrawArkElement(*unit);
}

bool KeycatBehaviour::DrawsCopyElement()
{
    return Contracts::CurrentRunRules().CopyElementDrawnAtRandom;
}

void KeycatBehaviour::DrawArkElement(ActiveUnit& unit)
{
    static constexpr ElementType drawn[] = {ElementType::Fire, ElementType::Ice, ElementType::Thunder};
    // The bound 3 is the length of the array above, so the two must change together.
    _arkTelegraphedElement = drawn[_services.Rng.Range(0, 3, false)];
    // The keycap shows the next cast's element before the cast.
    if (!_telegraphView && unit.Facade)
        _telegraphView = unit.Facade->Owner().GetComponentInChildren<KeycatCopyElementView>(true);
    if (_telegraphView)
        _telegraphView->SetCopyElement(_arkTelegraphedElement);
}

ElementType KeycatBehaviour::ResolveCopyElement(ActiveUnit& unit)
{
    if (DrawsCopyElement())
    {
        // Still None when the owner was bound while the run was not drawing elements. Otherwise
        // the element already shown is returned without a new draw, so the cast matches the
        // keycap.
        if (_arkTelegraphedElement == ElementType::None)
            DrawArkElement(unit);
        return _arkTelegraphedElement;
    }
    // Thunder stands in both when there is no tracker and when the top element is not one of the
    // three that can be copied.
    const auto top = _rankTracker ? _rankTracker->TopElement().Value() : ElementType::Thunder;
    return IsCopyElement(top) ? top : ElementType::Thunder;
}

void KeycatBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>&)
{
    EnsureStateOwner(unit);
    if (!_skills)
        return;
    const auto skill = SkillId::Create(ResolveCopyElement(*unit), SixthTierGrade);
    std::int32_t count = CopySplitShotCountFallback;
    float interval = 0;
    if (const auto row = _services.Configs.TryGetConfig<SkillConfig>(skill.ToConfigId()))
    {
        // At least one shot, which also keeps the division below from dividing by zero. Without a
        // config row the burst is one shot with no interval.
        count = std::max(1, row->CopySplitShotCount);
        interval = std::max(0.0f, row->BaseCooldown);
    }
    // The burst shares one cast's damage: a base of 90 over 3 shots gives 30 each.
    const float damagePerShot = unit->Stats.BaseDamage / static_cast<float>(count);
    // Assigned, not added: a cast that comes while shots are still waiting replaces them.
    _pendingNormalShots = count;
    _pendingNormalDamage = damagePerShot;
    _pendingSkillId = skill;
    _pendingShotIntervalSeconds = interval;
    // Must come before the first shot is fired, because it copies the normal count: with 3 shots
    // queued it sees 3 here, but would see 2 after FireNextPendingShot.
    SetupGiantCopy(*unit, damagePerShot);
    ApplyCooldownCut(*unit);
    if (_services.MessageBroker)
        _services.MessageBroker->Publish(KeycatCopyCastMessage{});
    FireNextPendingShot();
    // The next element is drawn only now that this cast has used the shown one. The shots still
    // queued keep _pendingSkillId and are not affected.
    if (DrawsCopyElement())
        DrawArkElement(*unit);
}

void KeycatBehaviour::SetupGiantCopy(const ActiveUnit& unit, float damagePerShot)
{
    // Cleared before any return, so a failed roll cannot leave giant shots from the previous cast.
    _pendingGiantShots = 0;
    if (!unit.Stats.HasSubSkill(UnitSubSkillIds::KeycatLv12GiantCopy))
        return;
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::KeycatLv12GiantCopy);
    // Chances are in percent and the trait adds points to them: the fallback 10 with a bonus of 5
    // rolls at 15. A row value of 0 means the fallback, not a chance of zero.
    float chance = row && row->Probability > 0 ? row->Probability : GiantCopyProbabilityFallback;
    if (_services.Traits)
        if (const auto bonus =
                _services.Traits->TryGetUnitTraitValue(unit.ConfigId, TraitEffectType::KeycatGiantCopyChanceUp);
            bonus && *bonus > 0)
            chance += static_cast<float>(*bonus);
    chance = std::min(chance, MaxProbabilityPercent);
    if (!Tavrik::Services::RngServiceExtensions::CheckChance(_services.Rng, chance))
        return;
    // Built on the already split damage: 30 a shot with the fallback factor 2 gives 60 for each
    // giant shot, on top of the normal burst.
    _pendingGiantDamage =
        damagePerShot * (row && row->DamageMultiplier > 0 ? row->DamageMultiplier : GiantCopyDamageMultiplierFallback);
    _pendingGiantScale = row && row->FloatParam1 > 1 ? row->FloatParam1 : GiantCopyScaleFallback;
    _pendingGiantShots = _pendingNormalShots;
    UnitSkillHits::PublishProc(_services.MessageBroker, unit.ConfigId, UnitSubSkillIds::KeycatLv12GiantCopy);
}

void KeycatBehaviour::ApplyCooldownCut(const ActiveUnit& unit)
{
    if (!unit.Stats.HasSubSkill(UnitSubSkillIds::KeycatLv6CooldownCut))
        return;
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::KeycatLv6CooldownCut);
    const float seconds = row && row->FloatParam1 > 0 ? row->FloatParam1 : CooldownCutSecondsFallback;
    // Not checked for null here; Execute has already returned when there is no skill service.
    _skills->ReduceAllSkillCooldowns(seconds);
    if (_weapons)
        _weapons->ReduceAllCooldowns(seconds);
}

void KeycatBehaviour::FireNextPendingShot()
{
    if (!_skills)
        return;
    if (_pendingNormalShots > 0)
    {
        // The shot is spent before the call and its result is not looked at, so a skill that does
        // not fire is not retried.
        --_pendingNormalShots;
        _shotTimer = _pendingShotIntervalSeconds;
        _skills->TryFireSkillOnce(_pendingSkillId, _pendingNormalDamage, 1,
                                  _stateOwner.lock() ? _stateOwner.lock()->ConfigId : 0);
    }
    else if (_pendingGiantShots > 0)
    {
        // Reached only once the normal shots have run out, so the giant burst follows them at the
        // same interval.
        --_pendingGiantShots;
        _shotTimer = _pendingShotIntervalSeconds;
        _skills->TryFireSkillOnce(_pendingSkillId, _pendingGiantDamage, _pendingGiantScale,
                                  _stateOwner.lock() ? _stateOwner.lock()->ConfigId : 0);
    }
}

void KeycatBehaviour::TickPendingShots(float deltaTime)
{
    if (_pendingNormalShots <= 0 && _pendingGiantShots <= 0)
        return;
    _shotTimer -= deltaTime;
    // At most one shot a frame, and the overshoot is not carried over. With an interval of 0.2 and
    // frames of 0.15 the timer goes 0.05, then -0.1, fires and restarts at 0.2.
    if (_shotTimer <= 0)
        FireNextPendingShot();
}

void KeycatBehaviour::Tick(const std::shared_ptr<ActiveUnit>& unit, float deltaTime)
{
    // Tick is called for every unit; without this check, the others would take over the state in
    // EnsureStateOwner and wipe the keycat's queue.
    if (unit->Config.SkillType != UnitSkillType::SixthTierSkillCopy)
        return;
    EnsureStateOwner(unit);
    if (!unit->Facade)
    {
        // Without a facade the queued shots are dropped, while the claw timers just stand still.
        ClearPendingShots();
        return;
    }
    TickPendingShots(deltaTime);
    TickClaw(*unit, deltaTime);
}

void KeycatBehaviour::TickClaw(ActiveUnit& unit, float deltaTime)
{
    if (!unit.Stats.HasSubSkill(UnitSubSkillIds::KeycatLv3Claw))
        return;
    const auto claw = _engine.TryGetSubSkill(UnitSubSkillIds::KeycatLv3Claw);
    // The swing's delayed hit is counted down ahead of the cooldown, whose early return would
    // otherwise hold it back.
    if (_clawPendingTarget || _clawPendingTargetModel)
    {
        _clawHitRemaining -= deltaTime;
        if (_clawHitRemaining <= 0)
        {
            const auto target = _clawPendingTarget;
            const auto model = _clawPendingTargetModel;
            // Emptied before the checks, so a swing is settled once whether or not its target is
            // still valid.
            _clawPendingTarget = {};
            _clawPendingTargetModel.reset();
            // A view handed to another enemy meanwhile carries another model.
            if (target && model && target->Model() == model && model->IsAlive.Value())
                LandClaw(unit, target);
        }
    }
    if (_clawCooldownRemaining > 0)
    {
        _clawCooldownRemaining -= deltaTime;
        if (_clawCooldownRemaining > 0)
            return;
        _clawCooldownRemaining = 0;
    }
    float range = claw && claw->Radius > 0 ? claw->Radius : ClawRangeFallback;
    if (unit.Stats.HasSubSkill(UnitSubSkillIds::KeycatLv9ClawRange))
        if (const auto bonus = _engine.TryGetSubSkill(UnitSubSkillIds::KeycatLv9ClawRange); bonus && bonus->Radius > 0)
            range += bonus->Radius;
    const auto target = TargetSelector::SelectNearestEnemy(_engine.ResolveUnitFiringPosition(unit),
                                                           _engine.ResolveTargetCandidates(unit), range, {},
                                                           unit.Stats.CanDetectStealth, unit.Stats.CanAttackAir);
    // The cooldown stays at 0 when nothing is in range, so the search repeats every frame until an
    // enemy comes near.
    if (!target)
        return;
    const float speed = _engine.ComputeManaRecoveryMultiplier(unit);
    unit.Facade->PlayAttack(speed);
    if (const float length = unit.Facade->AttackAnimDuration(); length > 0)
    {
        unit.AttackAnimRemaining = length / (speed > 0 ? speed : 1.0f);
        // The larger value is kept so that a swing never shortens a lock that is already running.
        unit.MovementLockRemaining = std::max(unit.MovementLockRemaining, unit.AttackAnimRemaining);
    }
    _clawPendingTarget = target;
    _clawPendingTargetModel = target->Model();
    // The delay shrinks with the animation speed to stay in step with it: 0.33 s at speed 1.5
    // becomes 0.22 s. The cooldown below is not scaled and counts from the swing, not from the
    // hit.
    _clawHitRemaining = speed > 0 ? ClawHitDelaySeconds / speed : ClawHitDelaySeconds;
    _clawCooldownRemaining = claw && claw->Period > 0 ? claw->Period : ClawCooldownFallback;
}

void KeycatBehaviour::LandClaw(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& enemy)
{
    const auto claw = _engine.TryGetSubSkill(UnitSubSkillIds::KeycatLv3Claw);
    const float multiplier = claw && claw->DamageMultiplier > 0 ? claw->DamageMultiplier : ClawDamageMultiplierFallback;
    const auto position = enemy->Position();
    // Damage uses the stats at the moment of landing, not at the swing: a base of 100 with the
    // fallback 0.3 gives 30 before the engine's own multiplier.
    const auto damage = _engine.ApplyBoundDamageMultiplier(UnitSkillHits::ToDamage(unit.Stats.BaseDamage * multiplier),
                                                           unit.Stats, *enemy);
    if (_services.Vfx)
        _services.Vfx->SpawnEffect(position, UnitVfxKeys::KeycatClaw);
    UnitSkillHits::Deal(_services.Hits, unit, enemy, damage, ElementType::Physical);
    UnitSkillHits::PublishProc(_services.MessageBroker, unit.ConfigId, UnitSubSkillIds::KeycatLv3Claw);
}

void KeycatBehaviour::ClearPendingShots()
{
    // Zero counts are enough to stop the burst; the skill, damage and scale left behind are set
    // again before a later shot reads them.
    _pendingNormalShots = 0;
    _pendingGiantShots = 0;
    _shotTimer = 0;
}

void KeycatBehaviour::ResetClawCooldown()
{
    // Also drops a swing that has not landed yet, and lets the next one start as soon as an enemy
    // is in range.
    _clawCooldownRemaining = 0;
    _clawPendingTarget = {};
    _clawPendingTargetModel.reset();
    _clawHitRemaining = 0;
}

} // namespace Quellmark
