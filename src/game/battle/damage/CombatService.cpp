/*
 * Turns hits on enemies and on the bunker into commands that carry the final damage. Payloads,
 * attack contexts and enemy-versus-enemy hits share ApplyPayload, which checks whether the hit
 * lands, gathers the factors, computes, varies, logs and absorbs. The overloads that take a plain
 * number go a shorter way, without the formula, a critical roll or logging, and end in the same
 * Absorb. The evasion and shield queries are attached through setters after construction; until
 * then no hit is evaded or absorbed. The damage returned for a hit on an enemy is the amount
 * before the shield takes its share.
 */
#include "game/battle/damage/CombatService.h"

#include "engine/core/Numbers.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IRngService.h"
#include "game/battle/damage/DamageCalculator.h"
#include "game/battle/damage/DamageFormula.h"
#include "game/battle/damage/DamageFormulaInput.h"
#include "game/battle/damage/PrivateRng.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/stats/CombatDpsTracker.h"
#include "game/contracts/IDamageProviders.h"
#include "game/contracts/IEnemyCombatQueries.h"
#include "game/contracts/IModuleDamageProvider.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/IWeaponCombatStates.h"
#include "game/data/commands/DamageEnemyCommand.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/types/DamagePayload.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {
namespace {

// The target's element debuff multiplies hits of the debuff's element, never by less than 1.
float ElementDebuffMultiplier(const EnemyModel& target, ElementType element)
{
    float multiplier = 1.0f;
    switch (element)
    {
    case ElementType::Fire: multiplier = target.Debuffs.GetScorchFireMultiplier(); break;
    case ElementType::Ice: multiplier = target.Debuffs.GetFrostbiteIceMultiplier(); break;
    case ElementType::Thunder: multiplier = target.Debuffs.GetElectrocutedThunderMultiplier(); break;
    default: break;
    }
    return std::max(1.0f, multiplier);
}

// None is ruled out first: two None values compare equal, and a hit without an element would
// otherwise be halved on a target without one.
bool ResistsElement(const EnemyModel& target, ElementType element)
{
    return target.Element != ElementType::None && target.Element == element;
}

// Halves, keeping at least 1 of a hit that had any.
std::int32_t HalveKeepingOne(std::int32_t damage)
{
    // The result is truncated: 7 gives 3, and 1 gives 0, which the next line raises back to 1.
    const std::int32_t halved = Engine::ToInt32Saturating(static_cast<float>(damage) * 0.5f);
    return halved == 0 && damage >= 1 ? 1 : halved;
}

// A bunker damage reduction by a factor, leaving at least 1; a factor that overflows gives 1.
std::int32_t ReduceBunkerHit(std::int32_t damage, float factor)
{
    // 40 with a factor of 0.75 gives 30; a factor of 0 or below, from a reduction of 100 percent
    // or more, ends at the floor of 1.
    const float reduced = factor * static_cast<float>(damage);
    if (!std::isfinite(reduced))
        return 1;
    return std::max(1, Engine::ToInt32Saturating(reduced));
}

} // namespace

// The references and raw pointers are kept without ownership, so those services must outlive this
// one; only the variance generator is shared. Skin, frame, module and trait sources also go to the
// growth source, which supplies the additive terms of the formula.
CombatService::CombatService(Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                             Contracts::IRelicService* relicService, Contracts::ICriticalProvider& criticalProvider,
                             std::shared_ptr<Tavrik::Services::IRngService> varianceRng,
                             Contracts::IMicroCombatState* microState, Contracts::IAegisCombatState* aegisState,
                             Contracts::ISkinEffectService* skinEffects,
                             Contracts::IProfileFrameEffectService* frameEffects,
                             Contracts::IModuleDamageProvider* moduleDamage,
                             Contracts::ITraitEffectService* traitEffects)
    : _commands(commands)
    , _relicService(relicService)
    , _criticalProvider(criticalProvider)
    , _varianceRng(varianceRng ? std::move(varianceRng) : MakePrivateRng("CombatService"))
    , _microState(microState)
    , _aegisState(aegisState)
    , _moduleDamage(moduleDamage)
    , _traitEffects(traitEffects)
    , _growth(skinEffects, frameEffects, moduleDamage, traitEffects)
{}

CombatService::~CombatService() = default;

// Null switches evasion off, as both places that use the query test the pointer first.
void CombatService::SetEvasionQuery(Contracts::IEnemyEvasionQuery* evasionQuery)
{
    _evasionQuery = evasionQuery;
}

void CombatService::SetShieldQuery(Contracts::IEnemyShieldQuery* shieldQuery)
{
    _shieldQuery = shieldQuery;
}

std::int32_t CombatService::ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t damage)
{
    // Without an attacker element the hit skips resistance and the element debuff, but still meets
    // hard shell, the boss relic and the variance.
    return ApplyDirectDamage(std::move(target), damage, std::nullopt);
}

// Stealthed and flying targets are out of reach here, while a payload can carry the flags that
// reach them. The steps truncate one after another, so their order affects the result: 100 fire
// damage on a hard-shelled fire boss becomes 50, then 25; a debuff of 1.5 makes 37, a boss relic
// of 20 percent 44, and a variance of 95 percent 41.
std::int32_t CombatService::ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t damage,
                                              std::optional<ElementType> attackerElement)
{
    // No damage is no hit: it rolls neither evasion nor variance, and a negative number never heals.
    if (damage <= 0 || !target || !target->IsAlive.Value() || target->Debuffs.Has(DebuffType::MindControl) ||
        target->IsStealthed.Value() || target->IsAir)
        return 0;
    if (_evasionQuery && _evasionQuery->TryEvade(*target))
        return 0;

    if (target->HardShell)
        damage = HalveKeepingOne(damage);
    if (attackerElement)
    {
        if (ResistsElement(*target, *attackerElement))
            damage = HalveKeepingOne(damage);
        const float debuff = ElementDebuffMultiplier(*target, *attackerElement);
        if (debuff > 1.0f)
            damage = Engine::ToInt32Saturating(debuff * static_cast<float>(damage));
    }
    if (target->IsBoss)
    {
        // Here the boss relic is a factor of its own; in BuildFormulaInput it is one term of a
        // sum.
        const float bossBonus = RelicValue(RelicIds::BossDamage);
        if (bossBonus > 0.0f)
            damage = DamageCalculator::CalculateDamage(damage, bossBonus);
    }
    damage = DamageCalculator::ApplyVariance(damage, RollVariance());
    Absorb(target, damage);
    return damage;
}

std::int32_t CombatService::ApplyDirectDamage(std::shared_ptr<EnemyModel> target, const AttackContext& context)
{
    return ApplyDirectDamage(std::move(target), context.ToDamagePayload(1.0f));
}

std::int32_t CombatService::ApplyDirectDamage(std::shared_ptr<EnemyModel> target, const DamagePayload& payload)
{
    // Mind control is tested here and not in ApplyPayload, so enemy-versus-enemy hits, which do
    // not pass through this overload, can still land on a mind-controlled target.
    if (!target || !target->IsAlive.Value() || target->Debuffs.Has(DebuffType::MindControl))
        return 0;
    return ApplyPayload(target, payload);
}

std::int32_t CombatService::ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel> target, std::int32_t damage,
                                                    std::int32_t sourceUnitConfigId)
{
    if (!target || !target->IsAlive.Value() || damage <= 0)
        return 0;
    // Bypassing the player bonuses keeps the critical roll, the relics and the growth terms out of
    // a hit the player did not deal; evasion, hard shell, variance and shield still count.
    const DamagePayload payload = DamagePayload::BypassingPlayerBonuses(static_cast<float>(damage), ElementType::None,
                                                                        false, sourceUnitConfigId, false, false);
    return ApplyPayload(target, payload);
}

// The reductions compound, each working on what the one before left. With a relic of 20 percent,
// an aegis rate of 0.25, a module factor of 0.5 and a trait of 50 percent, 100 becomes 80, 60, 30
// and 15. Mind the units: relic and trait are percents, the aegis rate is a fraction, and the
// module value is the share that remains.
void CombatService::ApplyEnemyAttack(std::int32_t damage, Engine::Vector2 attackerPosition, BunkerAttackerInfo attacker)
{
    const bool isSelfDestruct = attacker.HitKind == BunkerHitKind::SelfDestruct;
    const float relicReduction = RelicValue(RelicIds::DamageReduction);
    // Each stage tests for at least 1 because ReduceBunkerHit has a floor of 1 and would turn a
    // hit of 0 into damage.
    if (damage >= 1 && relicReduction > 0.0f)
        damage = ReduceBunkerHit(damage, 1.0f - relicReduction / 100.0f);
    if (damage >= 1 && _aegisState && _aegisState->IsActive())
        damage = ReduceBunkerHit(damage, 1.0f - _aegisState->DamageReductionRate());
    if (damage >= 1 && _moduleDamage)
    {
        const float module = _moduleDamage->GetBunkerIncomingDamageMultiplier(isSelfDestruct);
        // A module factor of 1 or more is ignored, so this stage can only lower the hit.
        if (module < 1.0f)
            damage = ReduceBunkerHit(damage, module);
    }
    if (damage >= 1 && _traitEffects)
    {
        const float traitReduction = _traitEffects->GetDamageTakenReductionPercent();
        if (traitReduction > 0.0f)
            damage = ReduceBunkerHit(damage, 1.0f - traitReduction / 100.0f);
    }
    _commands.ExecuteCommand(
        DamagePlayerCommand{.Damage = damage, .AttackerPosition = attackerPosition, .IsSelfDestruct = isSelfDestruct});
}

std::int32_t CombatService::ApplyPayload(const std::shared_ptr<EnemyModel>& target, const DamagePayload& payload)
{
    // Comes before everything else, so a miss rolls no critical and no variance and is not counted
    // in the statistics.
    if (!LandsPayload(*target, payload))
        return 0;

    const DamageFormulaInput input = BuildFormulaInput(*target, payload);
    std::int32_t damage = DamageFormula::Compute(input);
    damage = DamageCalculator::ApplyVariance(damage, RollVariance());
    // Truncation in the formula can leave 0, which ApplyVariance passes through unchanged; a
    // payload that carries damage still deals 1.
    if (damage < 1 && payload.HasDamage())
        damage = 1;

    // Logged before the shield, so the statistics count absorbed damage too.
    LogDamage(payload, damage);
    // The attempt to break the shield must precede Absorb, so that the shield query has handled it
    // when the damage of this same hit arrives.
    if (payload.BreaksShield && _shieldQuery)
        _shieldQuery->TryBreakShield(*target);
    Absorb(target, damage);
    return damage;
}

bool CombatService::LandsPayload(EnemyModel& target, const DamagePayload& payload)
{
    if (target.IsStealthed.Value())
    {
        if (!payload.CanSeeStealth)
            return false;
        // Revealing happens before the air and evasion checks, so a hit that then fails one of
        // them has still uncovered the target.
        target.RevealStealth();
    }
    if (target.IsAir && !payload.CanAttackAir)
        return false;
    return !(_evasionQuery && _evasionQuery->TryEvade(target));
}

// Call it once for each landed hit, since it rolls the critical. A bypassing hit takes only the
// payload's own factors, the element debuff, hard shell and, if it forces logging, a module
// factor.
DamageFormulaInput CombatService::BuildFormulaInput(EnemyModel& target, const DamagePayload& payload)
{
    const ElementType element = payload.SkillId.Element;
    const float elementDebuff = ElementDebuffMultiplier(target, element);
    const bool bypass = payload.BypassPlayerBonuses;

    DamageFormulaInput input;
    input.BaseDamage = payload.BaseDamage;
    input.SkillDamageCoefficient = payload.SkillDamageCoefficient;
    input.UnitMultiplier = payload.UnitMultiplier;
    input.UWMultiplier = payload.UWMultiplier;
    input.IngameUpgradeModifier = payload.IngameUpgradeModifier;
    input.EquippedMultiplier = payload.EquippedMultiplier;
    input.RelicMultiplier = payload.RelicMultiplier;
    // A critical hit sets this back to 1 further down; a bypassing hit rolls no critical and keeps
    // the hard shell's reduction.
    input.TargetMitigationMultiplier = target.HardShell ? HardShellNonCriticalMultiplier : 1.0f;

    if (bypass)
    {
        input.DebuffModifier = elementDebuff;
        input.TargetResistance = 1;
    }
    else
    {
        // The debuff bonuses compound: an element debuff of 1.5 with a bonus ratio of 0.5 gives
        // 2.25, and a brittle bonus of 0.2 then makes it 2.7.
        float debuff = elementDebuff;
        if (payload.BonusVsDebuff && target.Debuffs.Has(payload.BonusDebuffTarget))
            debuff *= 1.0f + payload.BonusDamageRatio;
        if (_microState && _microState->Active() && (payload.SkillId.Grade == 1 || payload.SkillId.Grade == 2) &&
            target.Debuffs.Has(DebuffType::Brittle))
            debuff *= 1.0f + _microState->BrittleDamageBonus();
        input.DebuffModifier = debuff;
        // The percent becomes a term of the sum: a relic multiplier of 0.5 and a boss relic of 25
        // give 0.75.
        if (target.IsBoss)
            input.RelicMultiplier += RelicValue(RelicIds::BossDamage) / 100.0f;
        const Contracts::CriticalRoll critical =
            _criticalProvider.RollCritical(payload.SkillId, payload.SourceUnitConfigId);
        input.CriticalApplied = critical.IsCritical;
        input.CriticalDamageMultiplier = critical.DamageMultiplier;
        // The formula divides by this number, so 2 halves the hit and 1 leaves it alone.
        input.TargetResistance = ResistsElement(target, element) ? 2 : 1;
        if (input.CriticalApplied)
            input.TargetMitigationMultiplier = 1.0f;
    }

    // Neutral values for a missing module service: 0 for a term of the sum, 1 for a factor.
    input.ModuleMultiplier = 0.0f;
    input.FinalDamageMultiplier = 1.0f;
    if (_moduleDamage)
    {
        // Read before ApplyPayload tries to break the shield, so a hit that breaks it still counts
        // as one on a shielded target.
        const bool hasShield = _shieldQuery && _shieldQuery->HasShield(target);
        if (!bypass)
        {
            input.ModuleMultiplier = _growth.Module(payload.SourceUnitConfigId);
            input.FinalDamageMultiplier =
                _moduleDamage->GetFinalDamageMultiplier(element, payload.SourceUnitConfigId, hasShield);
        }
        else if (payload.ForceLog)
        {
            input.FinalDamageMultiplier = _moduleDamage->GetBypassFinalDamageMultiplier(hasShield);
        }
    }
    if (!bypass)
    {
        input.SkinMultiplier = _growth.Skin();
        input.FrameMultiplier = _growth.Frame();
        input.TraitMultiplier = _growth.Trait(payload.SourceUnitConfigId, element);
    }
    input.TraitFinalMultiplier = bypass ? 1.0f : TraitFinalMultiplier(target, payload);
    return input;
}

// The boss bonus and the berserker factor exclude each other, while the debuff bonus can join
// either: a berserker value of 3 on a normal enemy with a debuff bonus of 50 percent gives 4.5.
float CombatService::TraitFinalMultiplier(const EnemyModel& target, const DamagePayload& payload)
{
    if (!_traitEffects)
        return 1.0f;
    float multiplier = 1.0f;
    if (target.IsBoss)
        multiplier *= 1.0f + _traitEffects->GetBossDamagePercent() / 100.0f;
    if (payload.SourceUnitConfigId != 0 && !target.IsBoss && !target.IsBounty && !target.IsElite)
    {
        const auto berserker =
            _traitEffects->TryGetUnitTraitValue(payload.SourceUnitConfigId, TraitEffectType::BerserkerNormalDamage);
        // The trait value is a whole factor, not a percent: 2 doubles the hit.
        if (berserker && *berserker > 0)
            multiplier *= static_cast<float>(*berserker);
    }
    // Haste is taken out of the count, so a target under Haste alone gets no bonus. The bonus
    // applies once, however many debuffs remain.
    const std::int32_t debuffs = target.Debuffs.ActiveCount() - (target.Debuffs.Has(DebuffType::Haste) ? 1 : 0);
    if (debuffs >= 1)
        multiplier *= 1.0f + _traitEffects->GetDebuffedEnemyFinalDamagePercent() / 100.0f;
    return multiplier;
}

// A source unit takes precedence over the skill. A bypassing hit without a unit is left out of the
// statistics unless the payload forces logging.
void CombatService::LogDamage(const DamagePayload& payload, std::int32_t damage)
{
    if (payload.SourceUnitConfigId != 0)
        CombatDpsTracker::AddUnitDamage(payload.SourceUnitConfigId, damage);
    else if (!payload.BypassPlayerBonuses || payload.ForceLog)
        CombatDpsTracker::AddSkillDamage(payload.SkillId, damage);
}

std::int32_t CombatService::RollVariance()
{
    return _varianceRng->Range(VarianceMinPercent, VarianceMaxPercentExclusive);
}

void CombatService::Absorb(const std::shared_ptr<EnemyModel>& target, std::int32_t damage)
{
    // A fully absorbed hit sends no command, so nothing that handles the command runs for it.
    const std::int32_t passed = _shieldQuery ? _shieldQuery->AbsorbDamage(*target, damage) : damage;
    if (passed >= 1)
        _commands.ExecuteCommand(DamageEnemyCommand{.Target = target, .Damage = passed});
}

// Without a relic service the value is 0, which the callers take as no effect: they either test
// for more than 0 or add it to a sum.
float CombatService::RelicValue(std::int32_t relicId) const
{
    return _relicService ? _relicService->GetEffectValue(relicId) : 0.0f;
}

} // namespace Quellmark
