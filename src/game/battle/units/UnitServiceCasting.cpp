// The per-frame life of the units on the board: movement, mana and casts.

#include "engine/async/Waits.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/AssaultMovementComponent.h"
#include "game/battle/units/ISubSkillRegistry.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/battle/units/OrbitMovementComponent.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/behaviours/KeycatBehaviour.h"
#include "game/battle/units/behaviours/SingleStepBehaviours.h"
#include "game/battle/units/behaviours/TorchBurnBehaviour.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/IUnitMatchedWeaponState.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Quellmark {

// Advances the units on the board by one frame: a revealed unit moves, counts down its locks and
// buffs, gathers mana and casts its skill once the mana is full, and a relic roll for extra mana
// closes the update. A cast turns the unit, starts its animation and movement lock, then runs the
// behaviour for its skill type at once or after a wait. The switch tables settle per skill type
// how long that wait is, whether an enemy is required and where range is measured from. One
// multiplier drives mana recovery, animation speed and the length of the wait.
float UnitService::EffectDelayOf(UnitSkillType type)
{
    switch (type)
    {
    case UnitSkillType::MindControl: return 0.6f;
    case UnitSkillType::BunkerShield: return 0.3f;
    case UnitSkillType::BunkerHeal: return 0.2f;
    case UnitSkillType::PercentCurrentHpHighestHp: return 0.2f;
    case UnitSkillType::HighestHpRocketStrike: return 0.25f;
    case UnitSkillType::SixthTierSkillCopy: return 0.4f;
    default: return 0;
    }
}

// Types outside this list cast as soon as mana is full, with an empty primary target. For the
// listed ones ManaAndCastStep holds the cast back, mana kept, until SelectEnemyInCastRange finds
// an enemy.
bool UnitService::NeedsEnemyToCast(UnitSkillType type)
{
    switch (type)
    {
    case UnitSkillType::BurnDamageAndReapply:
    case UnitSkillType::PercentCurrentHpAoE:
    case UnitSkillType::OrbitStun:
    case UnitSkillType::DamageAuraWithManaGain:
    case UnitSkillType::ChainLightningOrbs:
    case UnitSkillType::SkillConsumeExplosion:
    case UnitSkillType::PercentCurrentHpHighestHp:
    case UnitSkillType::SnowballRollingProjectile:
    case UnitSkillType::HighestHpRocketStrike:
    case UnitSkillType::SixthTierSkillCopy: return true;
    default: return false;
    }
}

// ResolveTargetingMode ignores the configured mode for types not listed here. PercentCurrentHpAoE
// and SkillConsumeExplosion need an enemy to cast but are left out, so their cast check takes the
// nearest one.
bool UnitService::SupportsTargetingModes(UnitSkillType type)
{
    switch (type)
    {
    case UnitSkillType::BurnDamageAndReapply:
    case UnitSkillType::OrbitStun:
    case UnitSkillType::DamageAuraWithManaGain:
    case UnitSkillType::ChainLightningOrbs:
    case UnitSkillType::PercentCurrentHpHighestHp:
    case UnitSkillType::SnowballRollingProjectile:
    case UnitSkillType::HighestHpRocketStrike:
    case UnitSkillType::SixthTierSkillCopy: return true;
    default: return false;
    }
}

bool UnitService::CastsFromFiringPosition(UnitSkillType type)
{
    switch (type)
    {
    case UnitSkillType::DamageAuraWithManaGain:
    case UnitSkillType::ChainLightningOrbs:
    case UnitSkillType::SnowballRollingProjectile:
    case UnitSkillType::HighestHpRocketStrike:
    case UnitSkillType::SixthTierSkillCopy: return true;
    default: return false;
    }
}

// Factors multiply, and a timed state counts only while active, so a multiplier left over from an
// ended state has no effect. Base 2 with berserk 1.5 and steampack 1.2 gives 3.6 before the last
// three factors, for which 1 is neutral.
float UnitService::ResolveEffectiveMoveSpeed(float baseSpeed, bool berserk, float berserkMul, bool steampack,
                                             float steampackMul, bool battleForm, float battleFormMul,
                                             float bunkerEmpowerMul, float tapDancerMul, float exhaustMul)
{
    float speed = baseSpeed;
    if (berserk)
        speed *= berserkMul;
    if (steampack)
        speed *= steampackMul;
    if (battleForm)
        speed *= battleFormMul;
    return speed * bunkerEmpowerMul * tapDancerMul * exhaustMul;
}

void UnitService::Update(float deltaTime)
{
    if (_isRunning)
        RunUpdate(deltaTime);
}

void UnitService::UpdateInternal(float deltaTime)
{
    // Must come before the units are updated, since movement and target selection both read their
    // candidates from _onscreen.
    _onscreen.Rebuild(_deps.EnemySpawner.ActiveEnemies(), _deps.EnemySpawner.KeptPlaces());
    // A cast may clear every unit; the clear waits for this update, which stops at the next unit.
    for (std::size_t i = 0; i < _units.size(); ++i)
    {
        if (ClearPending())
            return;
        // A copy of the pointer, not a reference into the vector, so the unit stays valid if a
        // cast changes _units during its update.
        const UnitPtr unit = _units[i];
        UpdateUnit(unit, deltaTime);
    }
    // The last unit's cast may also have asked for the clear, and the loop has no further turn in
    // which to notice it.
    if (ClearPending())
        return;
    RelicManaProc(deltaTime);
}

void UnitService::UpdateUnit(const UnitPtr& unit, float deltaTime)
{
    // A unit still being presented neither moves nor gains mana. The frame that reveals it returns
    // as well, so its normal steps start with a later update.
    if (unit->IsSpawnPresenting)
    {
        if (_presenter.Tick(*unit, deltaTime))
            RevealUnit(*unit);
        return;
    }
    // Movement precedes mana so that the range check and the cast use the place reached in this
    // frame.
    MovementStep(*unit, deltaTime);
    if (_torch)
        _torch->Tick(*unit, deltaTime);
    ManaAndCastStep(unit, deltaTime);
    UpdateManaBar(*unit);
    SubSkillTick(*unit, deltaTime);
}

void UnitService::MovementStep(ActiveUnit& unit, float deltaTime)
{
    if (!unit.Facade)
        return;
    // Exhaustion is passed as 1 here and multiplied in at the Tick call below, so that it counts
    // once.
    const float speed =
        ResolveEffectiveMoveSpeed(unit.Stats.MoveSpeed, unit.IsBerserkActive(), unit.BerserkMoveSpeedMul,
                                  unit.IsSteampackActive(), unit.SteampackMoveSpeedMul, unit.IsBattleFormActive(),
                                  unit.BattleFormMoveSpeedMul, unit.BunkerEmpowerMul, unit.TapDancerMoveSpeedMul, 1);
    auto* movement = unit.Facade->Movement();
    // SkillReady is taken before this frame's mana gain and uses the mana and lock test that
    // ManaAndCastStep casts by. A full unit with no enemy in reach therefore stays ready frame
    // after frame.
    if (auto* orbit = dynamic_cast<OrbitMovementComponent*>(movement))
        orbit->SetFreeRoam(unit.IsBattleFormActive());
    else if (auto* assault = dynamic_cast<AssaultMovementComponent*>(movement))
        assault->SkillReady = unit.ManaLockRemaining <= 0 && unit.CurrentMana >= unit.Stats.ManaAmount;
    if (!movement)
    {
        AttackMotionStep(unit, deltaTime);
        return;
    }
    const bool locked = unit.MovementLockRemaining > 0;
    movement->Tick(deltaTime, ResolveTargetCandidates(unit), unit.Stats.DetectRange, unit.Stats.SkillRange,
                   speed * unit.ExhaustMul, locked);
    if (!locked)
    {
        AttackMotionStep(unit, deltaTime);
        return;
    }
    unit.MovementLockRemaining = std::max(0.0f, unit.MovementLockRemaining - deltaTime);
    // AttackMotionStep starts idle itself when the animation ends, so idle is started here just
    // for a lock that runs out with no animation under way. If both end in the same frame,
    // wasAnimating is still true and idle starts once.
    const bool wasAnimating = AttackMotionStep(unit, deltaTime);
    if (!wasAnimating && unit.MovementLockRemaining <= 0 && unit.Config.SkillType != UnitSkillType::CoinMining &&
        unit.Facade)
        unit.Facade->PlayIdle();
}

bool UnitService::AttackMotionStep(ActiveUnit& unit, float deltaTime)
{
    if (unit.AttackAnimRemaining <= 0)
        return false;
    unit.AttackAnimRemaining -= deltaTime;
    if (unit.AttackAnimRemaining <= 0)
    {
        unit.AttackAnimRemaining = 0;
        if (unit.Config.SkillType != UnitSkillType::CoinMining && unit.Facade)
            unit.Facade->PlayIdle();
    }
    return true;
}

// Each path past the facade check ticks the buff durations exactly once. A new early return has to
// do the same, or buffs stop running out on that path.
void UnitService::ManaAndCastStep(const UnitPtr& unit, float deltaTime)
{
    if (!unit->Facade)
        return;
    if (_keycat)
        _keycat->Tick(unit, deltaTime);
    if (unit->Stats.ManaAmount <= 0)
    {
        _buffs.TickBuffDurations(*unit, deltaTime);
        return;
    }
    if (unit->ManaLockRemaining > 0)
    {
        unit->ManaLockRemaining -= deltaTime;
        _buffs.TickBuffDurations(*unit, deltaTime);
        return;
    }
    // Mana is added before the buffs are ticked, so a buff that expires in this frame still counts
    // for it. The sum is not capped here: a full unit waiting for a target goes on gathering, and
    // UpdateManaBar clamps what is shown.
    unit->CurrentMana += unit->Stats.ManaRecoveryRate * ComputeManaRecoveryMultiplier(*unit) * unit->ExhaustMul *
                         unit->ManaRecoveryBuffMul * deltaTime;
    _buffs.TickBuffDurations(*unit, deltaTime);
    if (unit->CurrentMana < unit->Stats.ManaAmount)
        return;

    Engine::Handle<EnemyFacade> primaryTarget;
    if (NeedsEnemyToCast(unit->Config.SkillType))
    {
        primaryTarget = SelectEnemyInCastRange(*unit);
        if (!primaryTarget)
            return;
    }
    if (unit->Config.SkillType == UnitSkillType::SkillConsumeExplosion &&
        !SkillConsumeExplosionBehaviour::FindLowestGradeSkillInInventory(_deps.Session.SkillInventory()))
        return;
    CastSkill(unit, primaryTarget);
    // Reset after the cast, so mana the caster gains from an immediate effect is discarded. Taking
    // the larger lock keeps one set during the cast: 2 seconds set there against a duration of 1
    // stays 2.
    unit->CurrentMana = 0;
    unit->ManaLockRemaining = std::max(unit->Stats.ManaLockDuration, unit->ManaLockRemaining);
}

void UnitService::UpdateManaBar(ActiveUnit& unit)
{
    if (!unit.Facade || unit.Stats.ManaAmount <= 0)
        return;
    // The bar stays full during the lock that follows a cast.
    unit.Facade->SetManaRatio(
        unit.ManaLockRemaining > 0 ? 1.0f : std::clamp(unit.CurrentMana / unit.Stats.ManaAmount, 0.0f, 1.0f));
}

void UnitService::SubSkillTick(ActiveUnit& unit, float deltaTime)
{
    if (!_deps.SubSkills)
        return;
    unit.CurrentPosition = GetSkillOrigin(unit);
    _deps.SubSkills->DispatchTick(unit, deltaTime);
}

void UnitService::RelicManaProc(float deltaTime)
{
    if (_relicManaChance <= 0 || _units.empty())
        return;
    _relicManaTimer += deltaTime;
    if (_relicManaTimer < RelicManaInterval)
        return;
    // Subtracting the interval keeps the excess, so the rhythm does not drift. A call makes at
    // most one round of rolls; intervals left over from a long frame are worked off in later
    // updates.
    _relicManaTimer -= RelicManaInterval;
    bool anyGained = false;
    for (const auto& unit : _units)
    {
        if (unit->Stats.ManaAmount <= 0)
            continue;
        // Each unit rolls for itself. The gain also lands during a mana lock and may lift the mana
        // above ManaAmount.
        if (Tavrik::Services::RngServiceExtensions::CheckChance(_deps.Rng, _relicManaChance))
        {
            unit->CurrentMana += RelicManaAmount;
            anyGained = true;
        }
    }
    if (anyGained && _deps.MessageBroker)
        _deps.MessageBroker->Publish(RelicProcMessage{.RelicId = ManaRecoveryRelicId});
}

// Also used as the animation speed of a cast. ExhaustMul and ManaRecoveryBuffMul are applied in
// ManaAndCastStep instead, so they change the mana gain without changing the animation.
float UnitService::ComputeManaRecoveryMultiplier(const ActiveUnit& unit) const
{
    float multiplier = 1;
    if (unit.IsBerserkActive())
        multiplier *= unit.BerserkManaRecoveryMul;
    if (unit.IsSteampackActive())
        multiplier *= unit.SteampackManaRecoveryMul;
    if (unit.IsBattleFormActive())
        multiplier *= unit.BattleFormManaRecoveryMul;
    multiplier *= unit.BunkerEmpowerMul * unit.TapDancerManaRecoveryMul;
    if (_deps.MatchedWeapons)
    {
        // A reduction rate of 0.5 doubles the gain; rates above 0.9 count as 0.9.
        const float rate = _deps.MatchedWeapons->GetBonus(unit.ConfigId, "CooldownReductionRate");
        // The cap keeps the divisor above zero and the factor at 10 or less; a rate of 0.2 gives
        // 1.25. Negative rates are ignored.
        if (rate >= 0)
            multiplier *= 1 / (1 - std::min(rate, 0.9f));
    }
    return multiplier;
}

Engine::Vector2 UnitService::GateOrigin(const ActiveUnit& unit) const
{
    return CastsFromFiringPosition(unit.Config.SkillType) ? ResolveUnitFiringPosition(unit) : GetSkillOrigin(unit);
}

Engine::Handle<EnemyFacade> UnitService::SelectEnemyInCastRange(const ActiveUnit& unit) const
{
    // No range means no target here, so a skill that needs an enemy is not cast. CastSkill, by
    // contrast, treats a missing range as unlimited when it looks for an enemy to face.
    if (unit.Stats.SkillRange <= 0)
        return {};
    const float range =
        UsesZidavaDashStrike(unit) ? std::max(unit.Stats.SkillRange, unit.Stats.DetectRange) : unit.Stats.SkillRange;
    const auto mode = ResolveTargetingMode(unit);
    if (mode != UnitTargetingMode::None)
        return SelectTargetByMode(unit, mode, range);
    return TargetSelector::SelectNearestEnemy(GateOrigin(unit), ResolveTargetCandidates(unit), range, {},
                                              unit.Stats.CanDetectStealth, unit.Stats.CanAttackAir);
}

void UnitService::CastSkill(const UnitPtr& unit, const Engine::Handle<EnemyFacade>& primaryTarget)
{
    // The facing target serves only to turn the unit. The effects still receive the primary
    // target, even when it is empty.
    auto facing = primaryTarget;
    if (!facing || !facing->IsAlive())
    {
        const float range =
            unit->Stats.SkillRange > 0 ? unit->Stats.SkillRange : std::numeric_limits<float>::infinity();
        facing = TargetSelector::SelectNearestEnemy(ResolveUnitFiringPosition(*unit), ResolveTargetCandidates(*unit),
                                                    range, {}, unit->Stats.CanDetectStealth, unit->Stats.CanAttackAir);
    }
    if (facing && unit->Facade)
    {
        const auto direction = facing->Position() - ResolveUnitFiringPosition(*unit);
        // A squared length of 1e-6 is a distance of 0.001. Closer than that there is no usable
        // direction, and none is set.
        if (direction.SqrLength() >= 1e-6f)
            unit->Facade->SetAttackDirection(direction);
    }
    const float speed = ComputeManaRecoveryMultiplier(*unit);
    if (unit->Config.SkillType == UnitSkillType::SixthTierSkillCopy)
        unit->Facade->PlayTap(speed);
    else
        unit->Facade->PlayAttack(speed);
    ApplyAttackMotionLock(*unit, speed);

    // The id is noted at cast time so that IsPrimaryTargetAlive can reject a handle whose enemy
    // has a different id once a delayed effect runs.
    const std::int32_t primaryTargetId = primaryTarget ? primaryTarget->InstanceId() : -1;
    float delay = EffectDelayOf(unit->Config.SkillType);
    if (delay <= 0)
    {
        ApplySkillEffects(unit, primaryTarget, primaryTargetId);
        return;
    }
    // Keeps the effect in step with the animation: the 0.25 seconds of HighestHpRocketStrike
    // become 0.2 at speed 1.25.
    if (speed > 0)
        delay /= speed;
    ApplySkillEffectsAfterDelayAsync(unit, primaryTarget, primaryTargetId, delay);
}

void UnitService::ApplyAttackMotionLock(ActiveUnit& unit, float speed)
{
    if (!unit.Facade)
        return;
    const float length = unit.Facade->AttackAnimDuration();
    if (length <= 0)
        return;
    // A 1.2 second animation at speed 1.5 takes 0.8 seconds. The attack timer is overwritten,
    // while the movement lock can only grow here, so a longer lock survives.
    unit.AttackAnimRemaining = speed > 0 ? length / speed : length;
    unit.MovementLockRemaining = std::max(unit.MovementLockRemaining, unit.AttackAnimRemaining);
}

// The unit and the target are taken by value because the coroutine outlives its caller; references
// could dangle after the wait.
Engine::Task<> UnitService::ApplySkillEffectsAfterDelayAsync(UnitPtr unit, Engine::Handle<EnemyFacade> primaryTarget,
                                                             std::int32_t primaryTargetId, float delaySeconds)
{
    co_await Engine::Delay(delaySeconds);
    // The unit may have left the board during the wait.
    if (unit->Facade)
        ApplySkillEffects(unit, primaryTarget, primaryTargetId);
}

void UnitService::ApplySkillEffects(const UnitPtr& unit, const Engine::Handle<EnemyFacade>& primaryTarget,
                                    std::int32_t primaryTargetId)
{
    if (_deps.SubSkills)
    {
        unit->CurrentPosition = unit->Config.SkillType == UnitSkillType::DamageAuraWithManaGain
                                    ? ResolveUnitFiringPosition(*unit)
                                    : GetSkillOrigin(*unit);
        // Units with the dash strike skip the dispatch here; DispatchDeferredSubSkills performs it
        // when called.
        if (!UsesZidavaDashStrike(*unit))
            _deps.SubSkills->DispatchOnCast(*unit);
    }
    const auto slot = static_cast<std::size_t>(unit->Config.SkillType);
    if (slot < _behaviours.size() && _behaviours[slot])
    {
        const auto behaviour = _behaviours[slot];
        // The primary target is judged by its instance id only while the behaviour runs.
        const auto outerTargetId = std::exchange(_primaryTargetId, primaryTargetId);
        try
        {
            behaviour->Execute(unit, primaryTarget);
        }
        catch (...)
        {
            _primaryTargetId = outerTargetId;
            throw;
        }
        _primaryTargetId = outerTargetId;
    }
    if (!_isDoubleCasting && HasUnitTrait(unit->ConfigId, TraitEffectType::DarkPriestDoubleCast))
        DoubleCastAsync(unit, primaryTarget, primaryTargetId);
}

// The repeat runs ApplySkillEffects again, sub-skill dispatch included, and spends no mana.
Engine::Task<> UnitService::DoubleCastAsync(UnitPtr unit, Engine::Handle<EnemyFacade> primaryTarget,
                                            std::int32_t primaryTargetId)
{
    if (!unit->Facade)
        co_return;
    const float speed = ComputeManaRecoveryMultiplier(*unit);
    unit->Facade->PlayAttack(speed);
    ApplyAttackMotionLock(*unit, speed);
    co_await Engine::Delay(speed > 0 ? DoubleCastDelay / speed : DoubleCastDelay);
    if (!unit->Facade)
        co_return;
    // Raised after the wait and only around the repeat, which it keeps from starting a third cast.
    // Raised earlier, it would also suppress double casts of other units during the wait.
    _isDoubleCasting = true;
    try
    {
        ApplySkillEffects(unit, primaryTarget, primaryTargetId);
    }
    catch (...)
    {
        _isDoubleCasting = false;
        throw;
    }
    _isDoubleCasting = false;
}

} // namespace Quellmark
