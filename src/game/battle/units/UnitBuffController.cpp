/*
 * Starts, ages and clears the buffs and slows kept in the fields of ActiveUnit. The TryStart
 * methods set a remaining time, the multipliers and an attached effect, and TickBuffDurations
 * counts the times down and returns the multipliers to 1. All buff state lives on the unit, so the
 * controller itself holds only services. Tap dancer and the random mana buff have no countdown
 * here and stay until they are set again.
 */
#include "game/battle/units/UnitBuffController.h"

#include "engine/core/Numbers.h"
#include "framework/services/IRngService.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/UnitFacade.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/types/UnitVfxKeys.h"

#include <algorithm>

namespace Quellmark {
namespace {

// Zero or a negative value becomes 1, which changes nothing when multiplied; a real slow such as
// 0.5 passes through.
float NeutralWhenNotPositive(float multiplier)
{
    return multiplier <= 0 ? 1.0f : multiplier;
}

void DespawnEffect(std::shared_ptr<Contracts::IAttachedEffect>& handle)
{
    if (handle)
        handle->Despawn();
    handle.reset();
}

} // namespace

int UnitBuffController::TapDancerTimeScalePropertyId()
{
    // The name is hashed on the first call and the result reused.
    static const int id = static_cast<int>(Engine::StringHash32("_Time_Scale"));
    return id;
}

UnitBuffController::UnitBuffController(Contracts::IVfxService* vfx, Contracts::ITraitEffectService* traits,
                                       Tavrik::Services::IRngService& rng)
    : _vfx(vfx)
    , _traits(traits)
    , _rng(rng)
{}

void UnitBuffController::TickBuffDurations(ActiveUnit& unit, float elapsed)
{
    // Testing for time left first means that the expiry steps run once, on the tick that crosses
    // zero.
    if (unit.BerserkRemaining > 0)
    {
        unit.BerserkRemaining -= elapsed;
        // The aura ends by itself: it was attached for the buff's duration.
        if (unit.BerserkRemaining <= 0)
        {
            unit.BerserkRemaining = 0;
            unit.BerserkMoveSpeedMul = 1;
            unit.BerserkManaRecoveryMul = 1;
        }
    }
    if (unit.SteampackRemaining > 0)
    {
        unit.SteampackRemaining -= elapsed;
        if (unit.SteampackRemaining <= 0)
            ClearSteampackState(&unit);
    }
    // A permanent form skips the countdown, so its remaining time keeps the value it started with.
    if (unit.BattleFormRemaining > 0 && !unit.BattleFormPermanent)
    {
        unit.BattleFormRemaining -= elapsed;
        if (unit.BattleFormRemaining <= 0)
        {
            unit.BattleFormRemaining = 0;
            unit.BattleFormDamageMul = 1;
            unit.BattleFormMoveSpeedMul = 1;
            unit.BattleFormManaRecoveryMul = 1;
            if (unit.Facade)
                unit.Facade->SetBattleFormVisual(false);
        }
    }
    if (unit.ExhaustRemaining > 0)
    {
        unit.ExhaustRemaining -= elapsed;
        if (unit.ExhaustRemaining <= 0)
            ClearExhaustState(&unit);
    }
}

bool UnitBuffController::TryStartBerserk(ActiveUnit* unit, float duration, float moveSpeedMul, float manaRecoveryMul)
{
    // A running berserk is neither extended nor replaced; false tells the caller that nothing
    // changed.
    if (!unit || duration <= 0 || unit->IsBerserkActive())
        return false;
    unit->BerserkRemaining = duration;
    unit->BerserkMoveSpeedMul = NeutralWhenNotPositive(moveSpeedMul);
    unit->BerserkManaRecoveryMul = NeutralWhenNotPositive(manaRecoveryMul);
    // Without effects or a facade the buff still runs, only unseen.
    if (_vfx && unit->Facade)
        unit->AuraHandle =
            _vfx->SpawnAttached(unit->Facade->TransformHandle(), UnitVfxKeys::BerserkerAura, duration, 0, false);
    return true;
}

bool UnitBuffController::TryStartSteampack(ActiveUnit* unit, float duration, float attackSpeedMul,
                                           float manaRecoveryMul, float moveSpeedMul, float damageMul)
{
    if (!unit || duration <= 0 || unit->IsSteampackActive())
        return false;
    unit->SteampackRemaining = duration;
    unit->SteampackAttackSpeedMul = NeutralWhenNotPositive(attackSpeedMul);
    unit->SteampackManaRecoveryMul = NeutralWhenNotPositive(manaRecoveryMul);
    unit->SteampackMoveSpeedMul = NeutralWhenNotPositive(moveSpeedMul);
    unit->SteampackDamageMul = NeutralWhenNotPositive(damageMul);
    if (_vfx && unit->Facade)
        unit->SteampackVfxHandle =
            _vfx->SpawnAttached(unit->Facade->TransformHandle(), UnitVfxKeys::TorchSteampack, duration, 0, false);
    return true;
}

bool UnitBuffController::TryStartBattleForm(ActiveUnit* unit, float duration, float damageMul, float moveSpeedMul,
                                            float manaRecoveryMul, bool refreshIfActive)
{
    if (!unit || duration <= 0)
        return false;
    if (unit->IsBattleFormActive())
    {
        // A repeat cast restarts the form only if the caller asks for it, and a permanent form has
        // no time to restart.
        if (refreshIfActive && !unit->BattleFormPermanent)
            return RefreshBattleForm(*unit, duration, damageMul, moveSpeedMul, manaRecoveryMul);
        return false;
    }
    // Settled before the aura is spawned, because the aura's duration depends on it. It is decided
    // at the start only: a refresh does not look at the trait again.
    unit->BattleFormPermanent = HasPermanentBattleForm(*unit);
    unit->BattleFormRemaining = duration;
    unit->BattleFormDamageMul = NeutralWhenNotPositive(damageMul);
    unit->BattleFormMoveSpeedMul = NeutralWhenNotPositive(moveSpeedMul);
    unit->BattleFormManaRecoveryMul = NeutralWhenNotPositive(manaRecoveryMul);
    if (unit->Facade)
        unit->Facade->SetBattleFormVisual(true);
    if (_vfx && unit->Facade)
        unit->AuraHandle = _vfx->SpawnAttached(unit->Facade->TransformHandle(), UnitVfxKeys::GuardianBattleForm,
                                               unit->BattleFormPermanent ? 0.0f : duration, 0, false);
    return true;
}

bool UnitBuffController::RefreshBattleForm(ActiveUnit& unit, float duration, float damageMul, float moveSpeedMul,
                                           float manaRecoveryMul)
{
    // The new duration replaces the time left instead of adding to it: 3 seconds left and a
    // duration of 10 give 10, not 13.
    unit.BattleFormRemaining = duration;
    unit.BattleFormDamageMul = NeutralWhenNotPositive(damageMul);
    unit.BattleFormMoveSpeedMul = NeutralWhenNotPositive(moveSpeedMul);
    unit.BattleFormManaRecoveryMul = NeutralWhenNotPositive(manaRecoveryMul);
    if (_vfx && unit.Facade)
    {
        // The old aura goes first; overwriting its handle would leave it playing beside the new
        // one with no way to end it from here.
        DespawnEffect(unit.AuraHandle);
        unit.AuraHandle =
            _vfx->SpawnAttached(unit.Facade->TransformHandle(), UnitVfxKeys::GuardianBattleForm, duration, 0, false);
    }
    return true;
}

bool UnitBuffController::HasPermanentBattleForm(const ActiveUnit& unit) const
{
    // Both are needed: the sub-skill among the unit's stats and the trait for its config id.
    return _traits && unit.Stats.HasSubSkill(UnitSubSkillIds::GuardianLv12BattleForm) &&
           _traits->TryGetUnitTraitValue(unit.ConfigId, TraitEffectType::GuardianPermanentBattleForm).has_value();
}

std::int32_t UnitBuffController::ApplyExhaustion(const UnitList& units, Engine::Vector2 center, float radius,
                                                 float duration, float reductionPercent, std::string_view vfxKey)
{
    if (radius <= 0 || duration <= 0 || reductionPercent <= 0)
        return 0;
    // A reduction of 30 percent gives a multiplier of 0.7; large reductions stop at
    // MinExhaustMultiplier.
    const float multiplier = std::clamp(1 - reductionPercent / 100, MinExhaustMultiplier, 1.0f);
    const bool showEffects = _vfx && !vfxKey.empty();
    std::int32_t count = 0;
    for (const auto& unit : units)
    {
        // Units without a view or still in their spawn presentation are passed over and not
        // counted.
        if (!unit->Facade || unit->IsSpawnPresenting)
            continue;
        // Squared lengths avoid a square root, and a unit exactly on the radius is still hit.
        if ((unit->Facade->Position() - center).SqrLength() > radius * radius)
            continue;
        // The stronger slow and the longer time win while the unit is exhausted.
        if (unit->ExhaustRemaining <= 0 || multiplier < unit->ExhaustMul)
            unit->ExhaustMul = multiplier;
        // Strength and time merge separately: a unit slowed to 0.7 with 5 seconds left that is hit
        // by 0.5 for 2 seconds ends up at 0.5 for 5 seconds.
        if (duration > unit->ExhaustRemaining)
            unit->ExhaustRemaining = duration;
        if (showEffects)
        {
            if (unit->ExhaustVfxHandle && unit->ExhaustVfxHandle->IsActive())
                unit->ExhaustVfxHandle->Despawn();
            // Uses the merged time rather than this call's duration, so the effect lasts as long
            // as the slow.
            unit->ExhaustVfxHandle =
                _vfx->SpawnAttached(unit->Facade->TransformHandle(), vfxKey, unit->ExhaustRemaining, 0, false);
        }
        unit->Facade->SetExhausted(true);
        // Units that were already exhausted count as well.
        ++count;
    }
    return count;
}

bool UnitBuffController::ApplyManaRecoveryBuffToRandomUnit(const UnitList& units, float multiplier)
{
    if (multiplier <= 0)
        return false;
    std::vector<ActiveUnit*> withMana;
    // Only units that use mana enter the draw, so the buff is not spent on one that cannot gain
    // from it.
    for (const auto& unit : units)
        if (unit->Stats.ManaAmount > 0)
            withMana.push_back(unit.get());
    if (withMana.empty())
        return false;
    const auto index = _rng.Range(0, static_cast<std::int32_t>(withMana.size()), false);
    // Overwrites any earlier value, so repeated buffs on one unit do not stack.
    withMana[static_cast<std::size_t>(index)]->ManaRecoveryBuffMul = multiplier;
    return true;
}

void UnitBuffController::ApplyTapDancer(ActiveUnit* unit, float moveSpeedMul, float manaRecoveryMul,
                                        float durationRemainingRate)
{
    if (!unit)
        return;
    // The multipliers do not depend on the remaining rate, which drives the effect alone. Passing
    // 0 for all three values ends the buff: both multipliers become 1 and the effect is removed.
    unit->TapDancerMoveSpeedMul = NeutralWhenNotPositive(moveSpeedMul);
    unit->TapDancerManaRecoveryMul = NeutralWhenNotPositive(manaRecoveryMul);
    UpdateTapDancerVfx(*unit, durationRemainingRate);
}

void UnitBuffController::UpdateTapDancerVfx(ActiveUnit& unit, float durationRemainingRate)
{
    if (durationRemainingRate <= 0)
    {
        DespawnEffect(unit.TapDancerVfxHandle);
        return;
    }
    if (!_vfx || !unit.Facade)
        return;
    // A live effect is reused, so frequent calls only update its time scale; a new one is spawned
    // once the old has ended.
    if (!unit.TapDancerVfxHandle || !unit.TapDancerVfxHandle->IsActive())
        unit.TapDancerVfxHandle =
            _vfx->SpawnAttached(unit.Facade->TransformHandle(), UnitVfxKeys::BerserkerTapDance, 0, 0, false);
    if (unit.TapDancerVfxHandle)
    {
        // A rate of 0.5 gives the midpoint between the two time scales, and rates above 1 count as
        // 1.
        const float rate = std::clamp(durationRemainingRate, 0.0f, 1.0f);
        unit.TapDancerVfxHandle->SetMaterialFloat(TapDancerTimeScalePropertyId(),
                                                  TapDancerTimeScaleMin +
                                                      (TapDancerTimeScaleMax - TapDancerTimeScaleMin) * rate);
    }
}

void UnitBuffController::ClearBerserkState(ActiveUnit* unit)
{
    if (!unit)
        return;
    // Berserk and battle form share this handle, so whichever aura was attached last is the one
    // removed.
    DespawnEffect(unit->AuraHandle);
    unit->BerserkRemaining = 0;
    unit->BerserkMoveSpeedMul = 1;
    unit->BerserkManaRecoveryMul = 1;
}

void UnitBuffController::ClearSteampackState(ActiveUnit* unit)
{
    if (!unit)
        return;
    unit->SteampackAttackSpeedMul = 1;
    unit->SteampackManaRecoveryMul = 1;
    unit->SteampackMoveSpeedMul = 1;
    unit->SteampackDamageMul = 1;
    unit->SteampackRemaining = 0;
    // Removing the effect explicitly also covers a steampack that is cleared before its time is
    // up.
    DespawnEffect(unit->SteampackVfxHandle);
}

void UnitBuffController::ClearBattleFormState(ActiveUnit* unit)
{
    if (!unit)
        return;
    // Ends a permanent form too, which the countdown never does.
    unit->BattleFormPermanent = false;
    unit->BattleFormRemaining = 0;
    unit->BattleFormDamageMul = 1;
    unit->BattleFormMoveSpeedMul = 1;
    unit->BattleFormManaRecoveryMul = 1;
    if (unit->Facade)
        unit->Facade->SetBattleFormVisual(false);
}

void UnitBuffController::ClearExhaustState(ActiveUnit* unit)
{
    if (!unit)
        return;
    // Serves both expiry and early removal, so it resets the slow, its effect and the look of the
    // view together.
    unit->ExhaustRemaining = 0;
    unit->ExhaustMul = 1;
    DespawnEffect(unit->ExhaustVfxHandle);
    if (unit->Facade)
        unit->Facade->SetExhausted(false);
}

} // namespace Quellmark
