// What the unit skills, sub-skills, enemy fields and mode effects ask of the units on the board.

#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IRngService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/ISubSkillRegistry.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/UnitSpatialQueries.h"
#include "game/battle/units/behaviours/AssassinSkillBehaviour.h"
#include "game/battle/units/behaviours/DarkPriestBehaviour.h"
#include "game/battle/units/behaviours/SingleStepBehaviours.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/IUnitMatchedWeaponState.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/types/DamagePayload.h"
#include "game/data/types/UnitVfxKeys.h"

#include <algorithm>
#include <limits>

namespace Quellmark {

// Answers what skills and other systems ask of the units: where a skill starts, whom it aims at,
// how much a percentage hit deals, and which units gain mana or a timed state. Two origins run
// through the code: the skill origin, which is the unit's own place for Assault units with a
// facade and the player's position otherwise, and the firing position, which is the facade's place
// for any unit that has one. Target searches first resolve a targeting mode and fall back to a
// plain search if there is none. Calls that name a unit by config id look it up first, and the
// timed states are kept by _buffs.
Engine::Vector2 UnitService::GetSkillOrigin(const ActiveUnit& unit) const
{
    if (unit.Stats.DeployType == DeployType::Assault && unit.Facade)
        return unit.Facade->Position();
    return _deps.Board.PlayerPosition();
}

// Differs from GetSkillOrigin for units that are not of the Assault type: they fire from their own
// place, although their skill origin is the player's position. Without a facade both methods give
// the player's position.
Engine::Vector2 UnitService::ResolveUnitFiringPosition(const ActiveUnit& unit) const
{
    return unit.Facade ? unit.Facade->Position() : GetSkillOrigin(unit);
}

// The resolver, when present, has the final word: an empty answer from it is not looked up again
// in the plain configs.
std::optional<UnitSubSkillConfig> UnitService::TryGetSubSkill(std::int32_t subSkillId) const
{
    if (_deps.SubSkillStats)
        return _deps.SubSkillStats->TryGetEffective(subSkillId);
    return _deps.Configs.TryGetConfig<UnitSubSkillConfig>(subSkillId);
}

// Makes the on-cast dispatch that ApplySkillEffects leaves out for the dash strike. The position
// is taken at the time of this call, so the sub-skills start from where the unit stands now, and a
// unit without a facade dispatches nothing.
void UnitService::DispatchDeferredSubSkills(ActiveUnit& unit)
{
    if (!_deps.SubSkills || !unit.Facade)
        return;
    unit.CurrentPosition = ResolveUnitFiringPosition(unit);
    _deps.SubSkills->DispatchOnCast(unit);
}

void UnitService::LockMovementByVfx(ActiveUnit& unit, std::string_view vfxKey)
{
    if (!_deps.Vfx)
        return;
    float lifetime = 0;
    // The lock is raised to the effect's lifetime, not extended by it: with 0.5 seconds left, a
    // lifetime of 2 gives 2, and one of 0.3 changes nothing. MovementStep counts it down.
    if (_deps.Vfx->TryGetEffectLifetime(std::string(vfxKey), lifetime) && lifetime > 0 &&
        lifetime > unit.MovementLockRemaining)
        unit.MovementLockRemaining = lifetime;
}

std::int32_t UnitService::ApplyBoundDamageMultiplier(std::int32_t damage, const EffectiveUnitStats& stats,
                                                     const EnemyFacade& enemy) const
{
    // The bonus needs a stunned enemy and a multiplier above 1, so this method cannot lower the
    // damage. An enemy without a model takes the plain amount.
    if (stats.BoundDamageTakenMultiplier <= 1 || !enemy.Model() || !enemy.Model()->Debuffs.Has(DebuffType::Stun))
        return damage;
    // In single precision, as the stats hold it: 15 at 1.1 makes a half, which rounds to the even 16,
    // where the double product of the float 1.1 lies just above it and would round up.
    return Engine::RoundToInt(static_cast<float>(damage) * stats.BoundDamageTakenMultiplier);
}

void UnitService::ApplyPercentCurrentHpDamage(const EffectiveUnitStats& stats, const Engine::Handle<EnemyFacade>& enemy,
                                              float ratio, std::optional<Engine::Color> colorOverride,
                                              std::int32_t sourceUnitConfigId)
{
    if (!enemy || !enemy->Model())
        return;
    // The hit may kill and return the view to its pool: keep the model and the place.
    const auto model = enemy->Model();
    const auto position = enemy->Position();
    // In single precision, as the ratio comes: a tenth of 25 is a half, which rounds to the even 2.
    const float share = ratio * static_cast<float>(model->CurrentHp.Value());
    // The minimum of 1 is applied before the stun bonus. A ratio of 0.04 on 10 health gives 0.4,
    // which rounds to 0 and is lifted to 1; a multiplier of 2 on a stunned enemy then makes it 2.
    const std::int32_t raw = std::max<std::int32_t>(1, Engine::RoundToInt(share));
    // Has to be computed before the hit, since it reads the enemy's model and debuffs through the
    // view that the hit may release.
    const std::int32_t bound = ApplyBoundDamageMultiplier(raw, stats, *enemy);
    const auto payload =
        DamagePayload::BypassingPlayerBonuses(static_cast<float>(bound), ElementType::None, true, sourceUnitConfigId,
                                              stats.CanDetectStealth, stats.CanAttackAir);
    const auto dealt = _deps.Combat.ApplyDirectDamage(model, payload);
    // A hit without an element and without a critical shows in the plain style, or in the unit's colour.
    if (dealt >= 1)
        DamageTextStyleResolver::ShowDamage(_deps.DamageTexts, dealt, position, std::nullopt, false, colorOverride);
}

// Walks the spawner's active enemies directly, without going through _onscreen as
// ResolveTargetCandidates does. The capsule and first-enemy searches below do the same.
void UnitService::ForEachAliveEnemyInRange(Engine::Vector2 origin, float range, const EnemyAction& action)
{
    UnitSpatialQueries::ForEachAliveEnemyInRange(_deps.EnemySpawner.ActiveEnemies(), origin, range, action);
}

void UnitService::ForEachAliveEnemyInCapsule(Engine::Vector2 start, Engine::Vector2 end, float radius,
                                             const EnemyAction& action)
{
    UnitSpatialQueries::ForEachAliveEnemyInCapsule(_deps.EnemySpawner.ActiveEnemies(), start, end, radius, action);
}

Engine::Handle<EnemyFacade> UnitService::FindFirstAliveEnemyInRange(Engine::Vector2 origin, float range) const
{
    return UnitSpatialQueries::FindFirstAliveEnemyInRange(_deps.EnemySpawner.ActiveEnemies(), origin, range);
}

bool UnitService::UsesZidavaDashStrike(const ActiveUnit& unit) const
{
    return unit.Config.SkillType == UnitSkillType::DamageAuraWithManaGain &&
           HasUnitTrait(unit.ConfigId, TraitEffectType::ZidavaDashStrike);
}

// The order of the checks is the priority. A matched weapon with densest centre wins for
// DamageAuraWithManaGain, battle form wins for OrbitStun, and the configured mode comes last. An
// OrbitStun unit configured as Densest thus aims at HighestMaxHp during battle form and returns to
// Densest afterwards.
UnitTargetingMode UnitService::ResolveTargetingMode(const ActiveUnit& unit) const
{
    const auto type = unit.Config.SkillType;
    if (type == UnitSkillType::DamageAuraWithManaGain && _deps.MatchedWeapons &&
        _deps.MatchedWeapons->IsActive(unit.ConfigId) && _deps.MatchedWeapons->UsesDensestCenter(unit.ConfigId))
        return UnitTargetingMode::DensestCenter;
    if (type == UnitSkillType::OrbitStun && unit.IsBattleFormActive())
        return UnitTargetingMode::HighestMaxHp;
    if (unit.Config.TargetingMode != UnitTargetingMode::None && SupportsTargetingModes(type))
        return unit.Config.TargetingMode;
    return UnitTargetingMode::None;
}

// Each mode measures from its own origin: the densest modes from the skill origin, HighestMaxHp
// from the firing position. Densest and DensestCenter choose the same enemy here; they part in
// ResolveAimPoint. For None the result is empty, which is why the callers test for it and run
// their own search.
Engine::Handle<EnemyFacade> UnitService::SelectTargetByMode(const ActiveUnit& unit, UnitTargetingMode mode,
                                                            float range) const
{
    const auto& candidates = ResolveTargetCandidates(unit);
    const bool stealth = unit.Stats.CanDetectStealth;
    const bool air = unit.Stats.CanAttackAir;
    switch (mode)
    {
    case UnitTargetingMode::BunkerNearest:
        return TargetSelector::SelectNearestEnemy(_deps.Board.PlayerPosition(), GateOrigin(unit), candidates, range, {},
                                                  stealth, air);
    case UnitTargetingMode::Densest:
    case UnitTargetingMode::DensestCenter:
        return TargetSelector::SelectDensestEnemy(GetSkillOrigin(unit), candidates, range,
                                                  TargetSelector::UnitClusterRadius, stealth, air);
    case UnitTargetingMode::HighestMaxHp:
        return TargetSelector::SelectHighestHpEnemy(ResolveUnitFiringPosition(unit), candidates, range, stealth, air);
    default: return {};
    }
}

Engine::Vector2 UnitService::ResolveAimPoint(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& target) const
{
    // With no target the aim falls on the unit itself, or on the player's position if it has no
    // facade.
    if (!target)
        return unit.Facade ? unit.Facade->Position() : _deps.Board.PlayerPosition();
    if (ResolveTargetingMode(unit) != UnitTargetingMode::DensestCenter)
        return target->Position();
    // The aim is the average place of the targetable enemies within UnitClusterRadius of the
    // target. With two of them at (0, 0) and (2, 0) it is (1, 0), a point where no enemy needs to
    // stand. Distances are compared as squares, which spares the root.
    const auto center = target->Position();
    Engine::Vector2 sum;
    int count = 0;
    for (const auto& enemy : ResolveTargetCandidates(unit))
        if (TargetSelector::IsTargetable(enemy, unit.Stats.CanDetectStealth, unit.Stats.CanAttackAir) &&
            (enemy->Position() - center).SqrLength() <=
                TargetSelector::UnitClusterRadius * TargetSelector::UnitClusterRadius)
        {
            sum = sum + enemy->Position();
            ++count;
        }
    // The count can be zero, for example when the target itself is no longer targetable; its own
    // place then avoids a division by zero.
    return count > 0 ? sum / static_cast<float>(count) : center;
}

float UnitService::GetMatchedWeaponBonus(const ActiveUnit& unit, std::string_view effectKey) const
{
    return _deps.MatchedWeapons ? _deps.MatchedWeapons->GetBonus(unit.ConfigId, effectKey) : 0;
}

bool UnitService::IsOnscreen(Engine::Vector2 position) const
{
    return _onscreen.IsOnscreen(position);
}

// The unit is not consulted, so all units choose from the same candidates. What may be targeted by
// a given unit, such as stealthed or flying enemies, is left to the selectors, which receive its
// flags.
const std::vector<Engine::Handle<EnemyFacade>>& UnitService::ResolveTargetCandidates(const ActiveUnit&) const
{
    return _onscreen.ResolveTargetCandidates(_deps.EnemySpawner.ActiveEnemies());
}

Engine::Handle<EnemyFacade> UnitService::SelectHighestHpSkillTarget(const ActiveUnit& unit) const
{
    // A targeting mode takes precedence over highest health, so despite the name the result may be
    // the nearest enemy or one in the densest group.
    const auto mode = ResolveTargetingMode(unit);
    if (mode != UnitTargetingMode::None)
        return SelectTargetByMode(unit, mode, unit.Stats.SkillRange);
    return TargetSelector::SelectHighestHpEnemy(GetSkillOrigin(unit), ResolveTargetCandidates(unit),
                                                unit.Stats.SkillRange, unit.Stats.CanDetectStealth,
                                                unit.Stats.CanAttackAir);
}

bool UnitService::IsPrimaryTargetAlive(const Engine::Handle<EnemyFacade>& primaryTarget) const
{
    if (!primaryTarget || !primaryTarget->IsAlive())
        return false;
    // While a behaviour runs, _primaryTargetId holds the id noted at cast time, so a living enemy
    // with another id does not pass for the original target. Outside a behaviour the id is
    // normally unset and being alive is enough.
    return !_primaryTargetId || primaryTarget->InstanceId() == *_primaryTargetId;
}

void UnitService::HealBunkerByMaxHpRatio(float ratioOfMaxHp)
{
    if (ratioOfMaxHp <= 0)
        return;
    const auto maxHp = _deps.Session.Player().MaxHp();
    // In single precision, as the ratio comes, so that a half rounds to the even number.
    const auto amount = std::max(1, Engine::RoundToInt(static_cast<float>(maxHp) * ratioOfMaxHp));
    _deps.SessionCommands.ExecuteCommand(HealPlayerCommand{.Amount = amount});
    if (_deps.Vfx)
        _deps.Vfx->SpawnEffect(_deps.Board.PlayerPosition(), UnitVfxKeys::MedicHeal);
}

std::int32_t UnitService::RestoreAllUnitsManaByRatio(float ratio, std::string_view vfxKey)
{
    if (ratio <= 0)
        return 0;
    std::int32_t count = 0;
    for (const auto& unit : _units)
    {
        const float amount = unit->Stats.ManaAmount;
        if (amount <= 0)
            continue;
        // Capped at ManaAmount: with 70 of 80 and a ratio of 0.25 the sum would be 90, so the unit
        // ends at 80.
        const float next = std::min(amount, unit->CurrentMana + amount * ratio);
        // Skips full units, so they get no effect and are not counted. It also keeps mana above
        // ManaAmount, which a relic gain can cause, from being cut down to it.
        if (unit->CurrentMana >= next)
            continue;
        unit->CurrentMana = next;
        if (_deps.Vfx && !vfxKey.empty())
            _deps.Vfx->SpawnEffect(ResolveUnitFiringPosition(*unit), vfxKey);
        ++count;
    }
    return count;
}

bool UnitService::RestoreRandomAllyManaByRatio(std::int32_t excludeUnitConfigId, float ratio, std::string_view vfxKey)
{
    if (ratio <= 0)
        return false;
    std::vector<ActiveUnit*> eligible;
    // Full units stay in the draw. If one is picked, the call returns false without drawing again,
    // so false does not mean that no ally lacked mana. The exclusion goes by config id and so
    // covers every unit that shares it.
    for (const auto& unit : _units)
        if (unit->Stats.ManaAmount > 0 && unit->ConfigId != excludeUnitConfigId)
            eligible.push_back(unit.get());
    if (eligible.empty())
        return false;
    auto& unit =
        *eligible[static_cast<std::size_t>(_deps.Rng.Range(0, static_cast<std::int32_t>(eligible.size()), false))];
    const float next = std::min(unit.Stats.ManaAmount, unit.CurrentMana + unit.Stats.ManaAmount * ratio);
    if (unit.CurrentMana >= next)
        return false;
    unit.CurrentMana = next;
    if (_deps.Vfx && !vfxKey.empty())
        _deps.Vfx->SpawnEffect(ResolveUnitFiringPosition(unit), vfxKey);
    return true;
}

// Follows the rules of RestoreAllUnitsManaByRatio, but adds the same amount to each unit whatever
// its ManaAmount and leaves out the excluded config id. An amount of 20 takes a unit from 30 to 50
// of 100, and one at 45 of 50 to 50. The result counts the units that gained mana.
std::int32_t UnitService::RestoreAllUnitsManaFlat(std::int32_t excludeUnitConfigId, float amount,
                                                  std::string_view vfxKey)
{
    if (amount <= 0)
        return 0;
    std::int32_t count = 0;
    for (const auto& unit : _units)
    {
        if (unit->Stats.ManaAmount <= 0 || unit->ConfigId == excludeUnitConfigId)
            continue;
        const float next = std::min(unit->Stats.ManaAmount, unit->CurrentMana + amount);
        if (unit->CurrentMana >= next)
            continue;
        unit->CurrentMana = next;
        if (_deps.Vfx && !vfxKey.empty())
            _deps.Vfx->SpawnEffect(ResolveUnitFiringPosition(*unit), vfxKey);
        ++count;
    }
    return count;
}

bool UnitService::ApplyManaRecoveryBuffToRandomUnit(float multiplier)
{
    return _buffs.ApplyManaRecoveryBuffToRandomUnit(_units, multiplier);
}

std::int32_t UnitService::ApplyExhaustion(Engine::Vector2 center, float radius, float duration, float reductionPercent,
                                          std::string_view vfxKey)
{
    return _buffs.ApplyExhaustion(_units, center, radius, duration, reductionPercent, vfxKey);
}

// A config id with no unit on the board counts as not active.
bool UnitService::IsBerserkActive(std::int32_t unitConfigId) const
{
    auto* unit = FindUnit(unitConfigId);
    return unit && unit->IsBerserkActive();
}

bool UnitService::TryStartBerserk(std::int32_t unitConfigId, float duration, float moveSpeedMul, float manaRecoveryMul)
{
    return _buffs.TryStartBerserk(FindUnit(unitConfigId), duration, moveSpeedMul, manaRecoveryMul);
}

bool UnitService::IsSteampackActive(std::int32_t unitConfigId) const
{
    auto* unit = FindUnit(unitConfigId);
    return unit && unit->IsSteampackActive();
}

bool UnitService::TryStartSteampack(std::int32_t unitConfigId, float duration, float attackSpeedMul,
                                    float manaRecoveryMul, float moveSpeedMul, float damageMul)
{
    return _buffs.TryStartSteampack(FindUnit(unitConfigId), duration, attackSpeedMul, manaRecoveryMul, moveSpeedMul,
                                    damageMul);
}

bool UnitService::TryStartBattleForm(std::int32_t unitConfigId, float duration, float damageMul, float moveSpeedMul,
                                     float manaRecoveryMul, bool refreshIfActive)
{
    return _buffs.TryStartBattleForm(FindUnit(unitConfigId), duration, damageMul, moveSpeedMul, manaRecoveryMul,
                                     refreshIfActive);
}

void UnitService::ApplyTapDancer(std::int32_t unitConfigId, float moveSpeedMul, float manaRecoveryMul,
                                 float durationRemainingRate)
{
    if (auto* unit = FindUnit(unitConfigId))
        _buffs.ApplyTapDancer(unit, moveSpeedMul, manaRecoveryMul, durationRemainingRate);
}

void UnitService::ApplyBunkerEmpower(std::int32_t unitConfigId, float multiplier)
{
    // Replaces the earlier value instead of stacking: 1.2 followed by 1.5 leaves 1.5. Zero or less
    // resets it to the neutral 1, which matters because the value is a factor in both move speed
    // and mana recovery and would otherwise stop the unit.
    if (auto* unit = FindUnit(unitConfigId))
        unit->BunkerEmpowerMul = multiplier <= 0 ? 1.0f : multiplier;
}

bool UnitService::HasActiveUnitWithSubSkill(std::int32_t subSkillId) const
{
    return std::ranges::any_of(_units, [&](const UnitPtr& unit) { return unit->Stats.HasSubSkill(subSkillId); });
}

bool UnitService::TryApplyBlindProc(std::int32_t unitConfigId, float duration)
{
    auto* unit = FindUnit(unitConfigId);
    if (duration <= 0 || !unit || !_deps.Debuffs)
        return false;
    // The proc aims as the unit's skill would, targeting mode included, and affects a single
    // enemy. Without a target in SkillRange it reports false and nothing is applied.
    const auto target = SelectHighestHpSkillTarget(*unit);
    if (!target || !target->Model())
        return false;
    _deps.Debuffs->ApplyDebuff(*target->Model(), DebuffType::Blind, duration, 0, target->Position());
    return true;
}

bool UnitService::TryApplyHealReductionProc(std::int32_t unitConfigId, float duration, float radius,
                                            float reductionRatio)
{
    auto* unit = FindUnit(unitConfigId);
    if (duration <= 0 || radius <= 0 || reductionRatio <= 0 || !unit || !_deps.Debuffs)
        return false;
    const bool stealth = unit->Stats.CanDetectStealth;
    const bool air = unit->Stats.CanAttackAir;
    const auto origin = GetSkillOrigin(*unit);
    bool any = false;
    // The list is walked by index with its size read anew each time, and the handle is copied, so
    // a change to the list while a debuff is applied invalidates neither.
    const auto& enemies = _deps.EnemySpawner.ActiveEnemies();
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        const auto enemy = enemies[i];
        // The edge of the circle counts as inside: with radius 5, an enemy at distance 5 has a
        // squared distance of 25 and is kept.
        if (!enemy || !enemy->IsAlive() || (enemy->Position() - origin).SqrLength() > radius * radius)
            continue;
        // An enemy that is both stealthed and in the air needs both abilities from the unit;
        // lacking either one rules it out.
        if ((enemy->IsStealthed() && !stealth) || (enemy->IsAir() && !air))
            continue;
        _deps.Debuffs->ApplyDebuff(*enemy->Model(), DebuffType::HealReduction, duration, reductionRatio,
                                   enemy->Position());
        any = true;
    }
    return any;
}

} // namespace Quellmark

namespace Quellmark {

void UnitService::GrantBunkerShield(std::int32_t maxLayers)
{
    if (_guardian)
        _guardian->Grant(maxLayers);
}

bool UnitService::TryFireAssassinExtraThrow(std::int32_t unitConfigId, std::int32_t starCount, float spreadDeg,
                                            float damageMultiplier, float intervalSeconds)
{
    auto* found = FindUnit(unitConfigId);
    if (starCount <= 0 || !_assassin || !_deps.Projectiles || !found || !found->Facade)
        return false;
    const auto origin = ResolveUnitFiringPosition(*found);
    // Without a skill range the search for a target is unlimited. The throw itself is still handed
    // the plain SkillRange, not this substitute.
    const float range = found->Stats.SkillRange > 0 ? found->Stats.SkillRange : std::numeric_limits<float>::infinity();
    const auto mode = ResolveTargetingMode(*found);
    const auto target =
        mode != UnitTargetingMode::None
            ? SelectTargetByMode(*found, mode, range)
            : TargetSelector::SelectNearestEnemy(origin, ResolveTargetCandidates(*found), range, {},
                                                 found->Stats.CanDetectStealth, found->Stats.CanAttackAir);
    if (!target)
        return false;
    const float multiplier = damageMultiplier > 0 ? damageMultiplier : 1.0f;
    // A multiplier of zero or less counts as 1, and the damage is at least 1. A base of 10 at 0.75
    // gives 7.5, which rounds to the even 8.
    const auto damage = std::max(1, Engine::RoundToInt(found->Stats.BaseDamage * multiplier));
    // FindUnit gives a plain pointer, while the delayed throw takes the UnitPtr, so the list is
    // searched for the matching entry. Origin and direction are computed now; a target that moves
    // during the interval does not change the direction passed on.
    for (const auto& unit : _units)
        if (unit.get() == found)
            _assassin->FireThrowingStarFanAfterDelayAsync(unit, origin, target->Position() - origin, damage,
                                                          found->Stats.SkillRange, starCount, spreadDeg, false,
                                                          intervalSeconds);
    return true;
}

bool UnitService::TryApplyMindControlProc(std::int32_t unitConfigId, float duration, float attackSpeedMultiplier)
{
    auto* unit = FindUnit(unitConfigId);
    if (!unit || !_darkPriest)
        return false;
    // Uses its own search over all active enemies in SkillRange of the skill origin, so the unit's
    // targeting mode plays no part.
    const auto target = UnitSpatialQueries::FindMindControlTarget(
        _deps.EnemySpawner.ActiveEnemies(), GetSkillOrigin(*unit), unit->Stats.SkillRange, unit->Stats.CanDetectStealth,
        unit->Stats.CanAttackAir);
    // The further targets of TryMultiDominate are tried only after the first control has taken
    // hold. Its outcome does not alter the result, which reports the first target alone.
    if (!target || !_darkPriest->TryApplyMindControlTo(*unit, target, duration, attackSpeedMultiplier))
        return false;
    _darkPriest->TryMultiDominate(*unit, target, duration, attackSpeedMultiplier);
    return true;
}

} // namespace Quellmark
