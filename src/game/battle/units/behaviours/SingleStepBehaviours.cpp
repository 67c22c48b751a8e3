/*
 * Carries out six casts that resolve at once, each reading its numbers from the stats of the unit
 * that casts. Damage goes either through the shared hit helpers, after the engine has applied its
 * bound multiplier, or through the engine's percent-of-health call. An enemy handle is a view that
 * can pass to another enemy when a hit kills, so the code that goes on after a hit keeps the model
 * and position and compares models before touching the view again. Two casts also work on the
 * session: one sets the bunker's shield, the other uses up a held skill.
 */
#include "game/battle/units/behaviours/SingleStepBehaviours.h"

#include "engine/core/Numbers.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/types/UnitVfxKeys.h"

namespace Quellmark {

BerserkerAttackBehaviour::BerserkerAttackBehaviour(IUnitSkillEngine& engine, UnitHitServices hits,
                                                   Contracts::IVfxService* vfx)
    : _engine(engine)
    , _hits(hits)
    , _vfx(vfx)
{}

// Ignores the target it is given and asks the engine for its own. With no target the cast ends
// early, without effect or movement lock.
void BerserkerAttackBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>&)
{
    const auto target = _engine.SelectHighestHpSkillTarget(*unit);
    if (!target || !target->Model())
        return;
    // The strike may kill and hand the view to another enemy: keep the model and the place.
    const auto model = target->Model();
    const auto position = target->Position();
    // The flat strike lands first, so the vital strike below takes its share of the health that
    // remains. Its parameter is in percent: 5 is passed on as 0.05.
    ApplyBerserkerNormalDamage(*unit, target);
    if (unit->Stats.HasSubSkill(UnitSubSkillIds::BerserkerLv3VitalStrike))
        if (const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::BerserkerLv3VitalStrike);
            row && row->FloatParam1 > 0 && target && target->Model() == model && target->IsAlive())
            _engine.ApplyPercentCurrentHpDamage(unit->Stats, target, row->FloatParam1 / 100, unit->DamageTextColor,
                                                unit->ConfigId);
    if (_vfx)
        _vfx->SpawnEffect(position, UnitVfxKeys::BerserkerHit);
    // Locks movement even when there is no effect service; only the effect's key is needed.
    _engine.LockMovementByVfx(*unit, UnitVfxKeys::BerserkerHit);
}

void BerserkerAttackBehaviour::ApplyBerserkerNormalDamage(const ActiveUnit& unit,
                                                          const Engine::Handle<EnemyFacade>& target)
{
    const auto damage =
        _engine.ApplyBoundDamageMultiplier(UnitSkillHits::ToDamage(unit.Stats.BaseDamage), unit.Stats, *target);
    UnitSkillHits::Deal(_hits, unit, target, damage, unit.Config.Element);
}

GuardianShieldBehaviour::GuardianShieldBehaviour(
    GameSessionModel& session, Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
    Contracts::IVfxService* vfx, const BoardBounds& board)
    : _session(session)
    , _commands(commands)
    , _vfx(vfx)
    , _board(board)
{}

void GuardianShieldBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>&)
{
    Grant(unit->Stats.EffectIntParam);
}

// For 3 layers, a bunker holding 1 charge is set to 3, while one holding 3 or more is left alone.
// A count of 0 or less does nothing. The effect is shown only after the charges have been set.
void GuardianShieldBehaviour::Grant(std::int32_t maxLayers)
{
    if (maxLayers <= 0 || _session.Player().ShieldCount.Value() >= maxLayers)
        return;
    _commands.ExecuteCommand(SetBunkerShieldCommand{.ShieldLayers = maxLayers});
    SpawnShieldHandleIfAbsent();
}

// Keeps the effect in step with the charges: it stays while at least 1 is left and goes at 0.
void GuardianShieldBehaviour::OnShieldCountChanged(std::int32_t, std::int32_t next)
{
    if (next < 1)
        DespawnShieldHandle();
}

void GuardianShieldBehaviour::DespawnShieldHandle()
{
    if (_activeShieldHandle)
        _activeShieldHandle->Despawn();
    // Letting go of the handle is what allows the next grant to show the shield again, because
    // spawning is skipped while one is held.
    _activeShieldHandle.reset();
}

// Holding a handle is not enough, as the effect behind it may no longer be active.
bool GuardianShieldBehaviour::IsShieldShown() const
{
    return _activeShieldHandle && _activeShieldHandle->IsActive();
}

// At most one shield effect is held, however often charges are granted.
void GuardianShieldBehaviour::SpawnShieldHandleIfAbsent()
{
    if (!_vfx || _activeShieldHandle)
        return;
    _activeShieldHandle = _vfx->SpawnAttached(_board.PlayerPosition(), UnitVfxKeys::GuardianShield, 0, 0, 1);
}

MedicHealBehaviour::MedicHealBehaviour(IUnitSkillEngine& engine)
    : _engine(engine)
{}

void MedicHealBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>&)
{
    // The stat is in percent and the engine takes a ratio, so 20 is passed as 0.2.
    _engine.HealBunkerByMaxHpRatio(unit->Stats.HealPercent / 100);
    _engine.LockMovementByVfx(*unit, UnitVfxKeys::MedicHeal);
}

OrbitStunBehaviour::OrbitStunBehaviour(IUnitSkillEngine& engine, UnitHitServices hits,
                                       Contracts::IDebuffService* debuffs)
    : _engine(engine)
    , _hits(hits)
    , _debuffs(debuffs)
{}

// Does nothing without a living target that has a model.
void OrbitStunBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& target)
{
    if (!target || !target->IsAlive() || !target->Model())
        return;
    const bool battleForm = unit->IsBattleFormActive();
    const auto model = target->Model();
    const auto position = target->Position();
    // The form's multiplier is applied before rounding: a base of 10.5 with a multiplier of 2
    // gives 21, where rounding first could give 20 or 22.
    const float base = unit->Stats.BaseDamage * (battleForm ? unit->BattleFormDamageMul : 1.0f);
    const auto damage = _engine.ApplyBoundDamageMultiplier(Engine::RoundToInt(base), unit->Stats, *target);
    // The stun does not wait for the hit: a blow that kills hands the view back, the model stays. The
    // number comes last, after the stun.
    const auto dealt = UnitSkillHits::DealWithoutText(_hits, *unit, target, damage, unit->Config.Element, battleForm);
    if (!battleForm)
    {
        // Goes to the kept model and position, not through the handle, which the hit may have
        // emptied or passed on.
        if (_debuffs)
            _debuffs->ApplyDebuff(*model, DebuffType::Stun, unit->Stats.StunDuration, 0, position);
        // The attack timer belongs to the view, so it is reset only if the view still shows the
        // enemy that was struck.
        if (target && target->Model() == model)
            target->ResetAttackTimer();
    }
    UnitSkillHits::ShowDealt(_hits, *unit, position, dealt, unit->Config.Element);
}

PercentCurrentHpAoEBehaviour::PercentCurrentHpAoEBehaviour(IUnitSkillEngine& engine)
    : _engine(engine)
{}

void PercentCurrentHpAoEBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>&)
{
    // Worked out once for all enemies; 10 percent becomes 0.1.
    const float ratio = unit->Stats.DamagePercent / 100;
    _engine.ForEachAliveEnemyInRange(
        _engine.GetSkillOrigin(*unit), unit->Stats.SkillRange, [&](const Engine::Handle<EnemyFacade>& enemy) {
            _engine.ApplyPercentCurrentHpDamage(unit->Stats, enemy, ratio, unit->DamageTextColor, unit->ConfigId);
        });
}

SkillConsumeExplosionBehaviour::SkillConsumeExplosionBehaviour(IUnitSkillEngine& engine, GameSessionModel& session,
                                                               UnitHitServices hits)
    : _engine(engine)
    , _session(session)
    , _hits(hits)
{}

// The strict comparison keeps the earlier skill on a tie: grades 2, 1, 1 give the second entry. An
// empty inventory gives no value.
std::optional<SkillId>
SkillConsumeExplosionBehaviour::FindLowestGradeSkillInInventory(const SkillInventoryModel& inventory)
{
    std::optional<SkillId> lowest;
    for (const auto& skill : inventory.ActiveSkillIds())
        if (!lowest || skill.Grade < lowest->Grade)
            lowest = skill;
    return lowest;
}

// Without a held skill nothing is used up, no stack is gained and nobody is hit. Otherwise the
// skill is spent and the stack gained even if no enemy is in range.
void SkillConsumeExplosionBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit,
                                             const Engine::Handle<EnemyFacade>&)
{
    auto& inventory = _session.SkillInventory();
    const auto consumed = FindLowestGradeSkillInInventory(inventory);
    if (!consumed)
        return;
    inventory.UpdateSlot(*consumed, inventory.GetSlot(*consumed).Count - 1, 0, 0);
    // Raised before the damage is worked out, so the first explosion counts one stack. With a base
    // of 50 the casts deal 50, 100, 150 and so on, before the bound multiplier.
    ++unit->PermanentStacks;
    const auto damage = unit->PermanentStacks * Engine::RoundToInt(unit->Stats.BaseDamage);
    const auto element = consumed->Element;
    _engine.ForEachAliveEnemyInRange(
        _engine.GetSkillOrigin(*unit), unit->Stats.SkillRange, [&](const Engine::Handle<EnemyFacade>& enemy) {
            // The multiplier is applied for each enemy separately, as it takes the enemy struck
            // into account.
            UnitSkillHits::Deal(_hits, *unit, enemy, _engine.ApplyBoundDamageMultiplier(damage, unit->Stats, *enemy),
                                element);
        });
}

} // namespace Quellmark
