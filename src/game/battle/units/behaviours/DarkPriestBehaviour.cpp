/*
 * Summons voidlings on a cast and, separately, takes enemies over. Execute derives the voidlings'
 * figures from the base sub-skill row and the caster's multipliers, passes the superior and chain
 * settings to the spawn service and then asks it to spawn. Takeover does not go through Execute:
 * TryMultiDominate picks enemies around an origin and runs TryApplyMindControlTo on each, which
 * can also be called for a single enemy. Most services are optional, and a missing one skips its
 * part or supplies a default.
 */
#include "game/battle/units/behaviours/DarkPriestBehaviour.h"

#include "engine/core/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemyskills/IEnemySkillService.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/behaviours/UnitSkillHits.h"
#include "game/battle/voidlings/IVoidSpawnService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/types/UnitVfxKeys.h"

#include <vector>

namespace Quellmark {

DarkPriestBehaviour::DarkPriestBehaviour(IUnitSkillEngine& engine, Services services)
    : _engine(engine)
    , _services(services)
{}

void DarkPriestBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>&)
{
    // The two Apply...Params methods use the spawn service without checking it, so this test must
    // come before them.
    if (!unit || !_services.VoidSpawns)
        return;
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::MindControlVoidSpawnBase);
    if (!row)
        return;
    const auto origin = _engine.GetSkillOrigin(*unit);
    const auto totalSkillLevel =
        _services.SkillCollection ? _services.SkillCollection->GetTotalSkillLevel() : DefaultTotalSkillLevel;
    // Without a session the bunker's maximum health is taken as 0 when the voidling's health is
    // resolved.
    const auto bunkerMaxHp = _services.Session ? _services.Session->Player().MaxHp() : 0;
    const auto count = VoidlingStatsResolver::ResolveCount(*row);
    auto stats = VoidlingStatsResolver::BuildStats(*row, VoidlingStatsResolver::ResolveMaxHp(*row, bunkerMaxHp));
    auto attackDamage = VoidlingStatsResolver::ResolveAttackDamage(*row, totalSkillLevel);
    // The order counts: the chain settings below receive the already multiplied stats and damage,
    // and both sets of settings are in place before Spawn is called.
    ApplyVoidlingCardMultipliers(unit->Stats, stats, attackDamage);
    ApplySuperiorVoidlingParams(*unit);
    ApplyChainSpawnParams(*unit, stats, attackDamage);
    _services.VoidSpawns->Spawn(origin, count, stats, attackDamage, unit->ConfigId);
    if (_services.Vfx)
        _services.Vfx->SpawnEffect(origin, UnitVfxKeys::DarkArchanSpawn);
}

void DarkPriestBehaviour::ApplyVoidlingCardMultipliers(const EffectiveUnitStats& casterStats, VoidlingStats& stats,
                                                       std::int32_t& attackDamage)
{
    // The factors are single floats, and so are the products that round to the voidling's figures.
    stats.MaxHp = UnitSkillHits::ToDamage(static_cast<float>(stats.MaxHp) * casterStats.VoidlingHpMultiplier);
    stats.MoveSpeed *= casterStats.VoidlingSpeedMultiplier;
    stats.AttackSpeed *= casterStats.VoidlingAttackSpeedMultiplier;
    stats.AttackRange *= casterStats.VoidlingRangeMultiplier;
    attackDamage = UnitSkillHits::ToDamage(static_cast<float>(attackDamage) * casterStats.VoidlingDamageMultiplier);
}

void DarkPriestBehaviour::ApplySuperiorVoidlingParams(const ActiveUnit& unit)
{
    const auto row = unit.Stats.HasSubSkill(UnitSubSkillIds::MindControlLv3SuperiorVoidling)
                         ? _engine.TryGetSubSkill(UnitSubSkillIds::MindControlLv3SuperiorVoidling)
                         : std::nullopt;
    if (!row)
    {
        // Lacking the sub-skill or its row is reported as an explicit off, so every cast states
        // the setting anew.
        _services.VoidSpawns->SetSuperiorVoidling(false, 0, VoidlingStatMultipliers::None(), 0);
        return;
    }
    // Without a unit collection the chance and multipliers are resolved for level 0.
    const auto level = _services.UnitCollection ? _services.UnitCollection->GetUnitLevel(unit.ConfigId) : 0;
    float chance = 0;
    VoidlingStatMultipliers multipliers;
    VoidlingStatsResolver::ResolveSuperior(*row, level, chance, multipliers);
    _services.VoidSpawns->SetSuperiorVoidling(true, chance, multipliers, unit.ConfigId);
}

void DarkPriestBehaviour::ApplyChainSpawnParams(const ActiveUnit& unit, const VoidlingStats& stats,
                                                std::int32_t attackDamage)
{
    const bool enabled = unit.Stats.HasSubSkill(UnitSubSkillIds::MindControlLv9VoidChainSpawn);
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::MindControlLv9VoidChainSpawn);
    // The row's value counts from 2 upward: 3 gives three per kill, while 1, 0, a negative value
    // or a missing row gives one.
    const auto perKill = row && row->IntParam1 >= 2 ? row->IntParam1 : 1;
    _services.VoidSpawns->SetChainSpawn(enabled, stats, attackDamage, perKill);
}

bool DarkPriestBehaviour::TryApplyMindControlTo(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& enemy,
                                                float duration, float attackSpeedMultiplier)
{
    if (!enemy || !enemy->Model() || !_services.Debuffs)
        return false;
    const auto model = enemy->Model();
    const auto attackDamage = Engine::RoundToInt(unit.Stats.BaseDamage);
    // A refused takeover returns before anything else changes: no reward is claimed, no death is
    // published and the view is left alone.
    if (!_services.Debuffs->ApplyMindControl(*model, duration, attackSpeedMultiplier, attackDamage, enemy->Position(),
                                             unit.ConfigId))
        return false;
    // For the enemy side the enemy is gone, and a later death claims no reward.
    model->IsRewardClaimed = true;
    if (_services.MessageBroker)
        _services.MessageBroker->PublishSafe(EnemyDiedMessage::From(*model, false));
    // Subscribers to the message may have released the view, and a pooled view may by now show
    // another enemy. Comparing models keeps the takeover from being applied to that one.
    if (enemy && enemy->Model() == model)
    {
        enemy->OnMindControlApplied();
        if (_enemySkills)
            _enemySkills->OnEnemyMindControlled(enemy);
    }
    // An effect from an earlier takeover is removed first, so the model never holds two.
    if (model->MindControlVfxHandle)
        model->MindControlVfxHandle->Despawn();
    model->MindControlVfxHandle.reset();
    if (_services.Vfx && enemy && enemy->Model() == model)
    {
        auto& owner = enemy->Owner();
        // The handle is built from the owner's weak pointer and its transform, so the effect can
        // follow the enemy without that pointer keeping the object alive.
        model->MindControlVfxHandle = _services.Vfx->SpawnAttached(
            Engine::Handle<Engine::Transform>::FromParts(owner.weak_from_this(), &owner.Transform()),
            UnitVfxKeys::DarkArchanMindControl, duration, 0, false);
    }
    return true;
}

void DarkPriestBehaviour::TryMultiDominate(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& origin,
                                           float duration, float attackSpeedMultiplier)
{
    if (!origin || !unit.Stats.HasSubSkill(UnitSubSkillIds::MindControlLv12MultiDominate))
        return;
    const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::MindControlLv12MultiDominate);
    // A missing row gives a chance of zero; a missing row or a radius of zero or below selects the
    // fallback radius.
    const float chance = row ? row->Probability : 0.0f;
    const float radius = row && row->Radius > 0 ? row->Radius : MultiDominateRadiusFallback;
    if (!Tavrik::Services::RngServiceExtensions::CheckChance(_services.Rng, chance))
        return;
    // Published once the roll succeeds and before the search, so it is sent even if no enemy turns
    // out to be in range.
    UnitSkillHits::PublishProc(_services.MessageBroker, unit.ConfigId, UnitSubSkillIds::MindControlLv12MultiDominate);
    // Taking an enemy over changes who the range query visits: gather first, then take over.
    std::vector<Engine::Handle<EnemyFacade>> around;
    _engine.ForEachAliveEnemyInRange(origin->Position(), radius, [&](const Engine::Handle<EnemyFacade>& enemy) {
        // Stealthed enemies need a caster that detects stealth and flying ones a caster that can
        // hit air; an enemy that is both needs both.
        if ((enemy->IsStealthed() && !unit.Stats.CanDetectStealth) || (enemy->IsAir() && !unit.Stats.CanAttackAir))
            return;
        around.push_back(enemy);
    });
    // Each takeover publishes messages and may affect enemies later in the list, so every handle
    // is checked again just before its turn.
    for (const auto& enemy : around)
        if (enemy && enemy->IsAlive())
            TryApplyMindControlTo(unit, enemy, duration, attackSpeedMultiplier);
}

} // namespace Quellmark
