/*
 * Runs a small support scene: two allies in lanes of mobs, and a bounty that strikes the bunker.
 * Begin sets the stat overrides and registers the medic's handlers, then summons the units and
 * sends the first enemies. Tick refills the lanes and drives the bounty's attacks by hand. Each
 * mob carries its lane's index as its tag, which lets OnEnemyDied lower the right count and so
 * make room for the next spawn.
 */
#include "game/battle/preview/scenarios/MedicPreviewScenario.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/units/IUnitMovement.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/subskills/MedicSubSkillHandlers.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/types/BunkerAttackerInfo.h"

namespace Quellmark {

void MedicPreviewScenario::CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps)
{
    _projectiles = CreateProjectileService(context, context.UnitBounds);
    deps.Projectile = _projectiles.get();
}

void MedicPreviewScenario::Begin(PreviewCombatContext& context)
{
    _bounty = nullptr;
    _bountyTarget = context.StageBunkerPosition + BountyTargetFromStage;
    _bountySpawn = _bountyTarget + BountySpawnFromTarget;
    // Assigning the whole lane also puts Placed and Mobs back to their defaults, so the count does
    // not carry over from an earlier run.
    _lanes[TagTorchLane] = {.AllyId = TorchUnitId,
                            .MobHp = TorchLaneMobHp,
                            .Home = context.ScreenCenter + Engine::Vector2{-AllyOffsetX, AllyOffsetY},
                            .Timer = 0.0f};
    _lanes[TagNinjaLane] = {.AllyId = NinjaUnitId,
                            .MobHp = NinjaLaneMobHp,
                            .Home = context.ScreenCenter + Engine::Vector2{AllyOffsetX, AllyOffsetY},
                            .Timer = MobSpawnInterval * 0.5f};

    auto& stats = *context.StatsResolver;
    stats.SetOverride(UnitId, [](const EffectiveUnitStats& own) {
        return own.WithArkScaling(MedicModifiers, own.UnlockedSubSkills);
    });
    // Scaling comes first and the fixed values are laid over its result, so move speed, detect
    // range and mana amount end up exactly as given here.
    const auto ally = [](const EffectiveUnitStats& own) {
        return PreviewStatsOverride::With(
            own.WithArkScaling(AllyModifiers, own.UnlockedSubSkills),
            {.MoveSpeed = 0.0f, .DetectRange = 0.0f, .ManaAmount = AllyManaAmountOverride});
    };
    stats.SetOverride(TorchUnitId, ally);
    stats.SetOverride(NinjaUnitId, ally);
    OverrideSubSkill(context, BlindSubSkillId, &UnitSubSkillConfig::Duration, BlindDurationOverride);

    auto* units = context.UnitService.get();
    // One instance serves twice: it is registered itself and also passed by bare pointer to the
    // bunker heal handler, so it has to be created first.
    auto manaRestore =
        std::make_shared<MedicUnitManaRestoreHandler>(context.Rng.get(), units, context.MaxLevelCollection.get(),
                                                      &context.ConfigsProvider, context.Broker.get(), nullptr);
    Register(context, manaRestore);
    Register(context, std::make_shared<MedicBunkerHealHandler>(
                          context.Rng.get(), units, context.MaxLevelCollection.get(), nullptr, manaRestore.get()));
    Register(context, std::make_shared<MedicBlindHandler>(context.Rng.get(), units, context.MaxLevelCollection.get()));
    units->ForceSummon(UnitId);
    for (auto& lane : _lanes)
        lane.Placed = PlaceAlly(context, lane);
    // Comes before the first spawns, because the lane counts and the bounty handle are corrected
    // only through OnEnemyDied.
    ListenForDeaths(context);
    SendBounty(context);
    SpawnMob(context, TagTorchLane);
    SpawnMob(context, TagNinjaLane);
}

// The facade can be fetched only after the summon. False means there is no ally, and Tick then
// skips the lane; an ally without a movement component still counts as placed, but is not moved to
// its home.
bool MedicPreviewScenario::PlaceAlly(PreviewCombatContext& context, const Lane& lane) const
{
    context.UnitService->ForceSummon(lane.AllyId);
    const auto view = context.UnitService->TryGetUnitFacade(lane.AllyId);
    if (!view)
        return false;
    if (const auto movement = view->Owner().GetComponent<IUnitMovement>())
        movement->ResetTo({lane.Home.X, lane.Home.Y, 0.0f});
    return true;
}

void MedicPreviewScenario::SendBounty(PreviewCombatContext& context)
{
    // An empty result is not handled here: Tick sees the empty handle and tries again on the next
    // frame.
    _bounty = SpawnBounty(context, BountyId, Bounty, _bountySpawn, _bountyTarget);
}

void MedicPreviewScenario::SpawnMob(PreviewCombatContext& context, std::size_t laneIndex)
{
    auto& lane = _lanes[laneIndex];
    // Restarted before the spawn is tried, so a failed one waits a full interval too; only a
    // successful one raises the count.
    lane.Timer = MobSpawnInterval;
    // Start and target share the ally's x, so the mob walks straight up. With the home at y = -1.5
    // its target is y = -1.7.
    const Engine::Vector2 from{lane.Home.X, context.ViewRect.Y - MobSpawnBelowView};
    auto kind = Mob;
    kind.Hp = lane.MobHp;
    kind.Tag = static_cast<std::int32_t>(laneIndex);
    if (SpawnEnemy(context, kind, from, Engine::Vector2{lane.Home.X, lane.Home.Y - MobStopBelowAlly}))
        ++lane.Mobs;
}

void MedicPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    if (_projectiles)
        _projectiles->Update(deltaTime);
    if (!_bounty)
        SendBounty(context);
    BountyAttack(context, deltaTime);
    for (std::size_t i = 0; i < _lanes.size(); ++i)
    {
        auto& lane = _lanes[i];
        if (!lane.Placed)
            continue;
        // Keeps running below zero while the lane is full, so once a mob dies after that the
        // replacement comes on the next tick instead of an interval later.
        lane.Timer -= deltaTime;
        if (lane.Timer <= 0.0f && lane.Mobs < MobPerLaneCap)
            SpawnMob(context, i);
    }
}

void MedicPreviewScenario::BountyAttack(PreviewCombatContext& context, float deltaTime)
{
    if (!_bounty || !_bounty->Facade || !_bounty->Facade->IsAlive())
        return;
    auto& view = *_bounty->Facade;
    // The order matters: TryAttack receives the frame's time only while the bunker is in range.
    if (!view.IsInAttackRange(context.StageBunkerPosition) || !view.TryAttack(deltaTime))
        return;
    view.PlayAttackAnimation();
    const auto& model = *view.Model();
    // The swing has already been played, so a blinded bounty visibly attacks and misses: the text
    // appears and the bunker takes no damage.
    if (model.Debuffs.Has(DebuffType::Blind))
    {
        context.Debuff->ShowMissText(view.Position());
        return;
    }
    context.Combat->ApplyEnemyAttack(model.AttackDamage, view.Position(),
                                     BunkerAttackerInfo::From(model, BunkerHitKind::Melee));
}

void MedicPreviewScenario::OnEnemyDied(const PreviewEnemy& enemy)
{
    // Only the bounty currently held clears the handle, which makes Tick send a new one.
    if (enemy->Tag == TagBounty && enemy == _bounty)
    {
        _bounty = nullptr;
        return;
    }
    // The tag doubles as the array index, so TagTorchLane and TagNinjaLane have to match the
    // positions in _lanes.
    if (enemy->Tag == TagTorchLane || enemy->Tag == TagNinjaLane)
        --_lanes[static_cast<std::size_t>(enemy->Tag)].Mobs;
}

void MedicPreviewScenario::OnEnd(PreviewCombatContext&)
{
    if (_projectiles)
        _projectiles->DespawnAll();
    _projectiles = nullptr;
    _bounty = nullptr;
}

} // namespace Quellmark
