/*
 * Rings the bunker with enemies, keeps the guardian supplied with mana and deals it small hits
 * while shields stand, so that the shield handlers have something to react to. Begin registers the
 * handlers and listens for sub-skill procs before summoning the unit. From then on a few
 * countdowns set the pace: a battle form proc starts _battleFormLeft, its end starts _releaseHold,
 * which holds BreakShield back, and _respawnTimer with _nextSlot refills the ring. OnEnd must undo
 * the broker subscription.
 */
#include "game/battle/preview/scenarios/GuardianPreviewScenario.h"

#include "framework/services/CommandService.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/preview/PreviewSubstitutes.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/subskills/GuardianSubSkillHandlers.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"

#include <cmath>
#include <numbers>

namespace Quellmark {

void GuardianPreviewScenario::Begin(PreviewCombatContext& context)
{
    _orbitCenter = context.UnitBunkerPosition;
    _shieldTimer = _battleFormLeft = _releaseHold = _castTimer = _respawnTimer = 0;
    _nextSlot = 0;
    const auto row = context.SubSkillStatsResolver->TryGetEffective(BattleFormSubSkillId);
    // A missing row or a duration of zero or less falls back to the constant; with a zero here
    // OnSubSkillProc could not start the battle form countdown.
    _battleFormDuration = row && row->Duration > 0.0f ? row->Duration : FallbackBattleFormDuration;
    OverrideStats(context, {.MoveSpeed = OrbitMoveSpeed, .DetectRange = OrbitRadius});

    auto* units = context.UnitService.get();
    auto* rows = context.SubSkillStatsResolver.get();
    Register(context, std::make_shared<GuardianShieldGrantHandler>(
                          context.Rng.get(), units, context.MaxLevelCollection.get(), &context.ConfigsProvider, rows));
    auto battleForm = std::make_shared<GuardianBattleFormHandler>(
        context.Rng.get(), units, context.MaxLevelCollection.get(), &context.ConfigsProvider, nullptr);
    Register(context, battleForm);
    // The shield's absorbed hits wake these two; the battle form handler outlives its binder.
    Keep(battleForm);
    Keep(std::make_shared<GuardianShieldKnockbackBinder>(context.Broker.get(), units, context.Debuff.get(),
                                                         &context.Enemies->Roster(), &context.UnitBounds,
                                                         &context.ConfigsProvider, context.VfxService, rows));
    Keep(std::make_shared<GuardianBattleFormShieldBinder>(context.Broker.get(), units, &context.ConfigsProvider,
                                                          battleForm.get(), rows));
    // Subscribing ahead of the summon means a proc raised during it is counted too. The callback
    // points at this object, which is why OnEnd unsubscribes.
    context.Broker->Subscribe<UnitSubSkillProcMessage>(
        Engine::Callback<void(const UnitSubSkillProcMessage&)>(this, &GuardianPreviewScenario::OnSubSkillProc));
    // A dead enemy's slot is the next to come back.
    ListenForDeaths(context);
    units->ForceSummon(UnitId);
    for (std::int32_t slot = 0; slot < EnemyCount; ++slot)
        SpawnSlot(context, slot);
}

void GuardianPreviewScenario::SpawnSlot(PreviewCombatContext& context, std::int32_t slot) const
{
    // C++ keeps the sign in a remainder, so the added EnemyCount turns -1 into the last slot and
    // not into an index out of bounds; a slot equal to EnemyCount wraps to 0.
    const auto s = static_cast<std::size_t>(((slot % EnemyCount) + EnemyCount) % EnemyCount);
    auto data = context.Enemies->TryCreateData(EnemyConfigId);
    if (!data)
        return;
    data->Hp = EnemyHp;
    data->MoveSpeed = MoveSpeeds[s];
    data->Weight = Weights[s];
    data->ShowHpBar = false;
    const float radians = SpawnAngles[s] * std::numbers::pi_v<float> / 180.0f;
    auto kind = RingEnemy;
    kind.Tag = static_cast<std::int32_t>(s);
    Order(context.Enemies->Spawn(*data, _orbitCenter +
                                            Engine::Vector2{std::cos(radians), std::sin(radians)} * SpawnRingRadius),
          kind, _orbitCenter);
}

void GuardianPreviewScenario::Tick(PreviewCombatContext& context, float deltaTime)
{
    // The hold is set on the tick the form runs out and, because of the else, starts counting down
    // on the next one.
    if (_battleFormLeft > 0.0f)
    {
        _battleFormLeft -= deltaTime;
        if (_battleFormLeft <= 0.0f)
            _releaseHold = ReleaseHoldDuration;
    }
    else if (_releaseHold > 0.0f)
        _releaseHold -= deltaTime;

    _castTimer -= deltaTime;
    if (_castTimer <= 0.0f)
    {
        FillMana(context);
        _castTimer = InBattleForm() ? CastIntervalBattleForm : CastIntervalOrbit;
    }
    BreakShield(context, deltaTime);
    if (context.Enemies->Count() >= EnemyCount)
        return;
    _respawnTimer -= deltaTime;
    if (_respawnTimer > 0.0f)
        return;
    // When the enemy of slot 0 dies, OnEnemyDied sets _nextSlot to 0, so that place is refilled
    // first and the index then moves on by one, wrapping at EnemyCount.
    SpawnSlot(context, _nextSlot);
    _respawnTimer = RespawnDelay;
    _nextSlot = (_nextSlot + 1) % EnemyCount;
}

void GuardianPreviewScenario::BreakShield(PreviewCombatContext& context, float deltaTime)
{
    // The timer goes on falling below zero while the hold or the shield count forbids a hit, and
    // restarts only after one, so a delayed hit comes on the first tick that allows it.
    _shieldTimer -= deltaTime;
    if (_shieldTimer > 0.0f || _releaseHold > 0.0f)
        return;
    const std::int32_t shields = context.Session->Player().ShieldCount.Value();
    if (shields <= 0 || (InBattleForm() && shields <= ShieldKeepDuringBattleForm))
        return;
    Engine::Vector2 from = _orbitCenter + Engine::Vector2{0.0f, -1.0f};
    // A negative distance means no enemy has been seen yet, so the first facade is taken however
    // far it is. If there is none, the hit comes from one unit below the centre.
    float nearest = -1.0f;
    for (const auto& enemy : context.Enemies->Handles())
    {
        if (!enemy->Facade)
            continue;
        const float distance = Engine::Vector2::Distance(enemy->Facade->Position(), _orbitCenter);
        if (nearest < 0.0f || distance < nearest)
        {
            nearest = distance;
            from = enemy->Facade->Position();
        }
    }
    context.Commands->ExecuteCommand(DamagePlayerCommand{.Damage = 1, .AttackerPosition = from});
    _shieldTimer = InBattleForm() ? ShieldHitIntervalBattleForm : ShieldHitInterval;
}

void GuardianPreviewScenario::OnSubSkillProc(const UnitSubSkillProcMessage& message)
{
    // A second proc during the form sets the full duration again and does not add to the rest:
    // with 3 seconds left of 10, it goes back to 10.
    if (message.SubSkillId == BattleFormSubSkillId)
        _battleFormLeft = _battleFormDuration;
}

void GuardianPreviewScenario::OnEnemyDied(const PreviewEnemy& enemy)
{
    // A further death restarts the full delay, even if the earlier wait was almost over, and the
    // latest victim's slot goes first.
    _respawnTimer = RespawnDelay;
    _nextSlot = enemy->Tag;
}

void GuardianPreviewScenario::OnEnd(PreviewCombatContext& context)
{
    context.Broker->Unsubscribe<UnitSubSkillProcMessage>(this);
    _battleFormLeft = 0;
    _releaseHold = 0;
}

} // namespace Quellmark
