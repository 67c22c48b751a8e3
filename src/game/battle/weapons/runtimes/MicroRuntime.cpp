/*
 * Alternates between a countdown and a beam sweep, one of which Tick advances each frame once the
 * view exists. StartSweep fixes the damage for the whole sweep, SweepStep turns the beam, and
 * HitTest damages what lies under it and passes survivors to MarkBrittle. Skill and death messages
 * arrive between ticks and change the countdown and the marks. Dealing damage can end the run from
 * inside HitTest, so the code after a hit checks _disposed before it touches the view or the
 * marks.
 */
#include "game/battle/weapons/runtimes/MicroRuntime.h"

#include "engine/core/Numbers.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/weapons/runtimes/WeaponTargets.h"
#include "game/battle/weapons/views/MicroView.h"
#include "game/contracts/IWeaponCombatStates.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

namespace {

// Highest grade that raises the sweep damage in StartSweep and shortens the wait in OnSkillFired;
// both must use the same limit.
constexpr std::int32_t LowTierTopGrade = 2;

} // namespace

MicroRuntime::MicroRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context)
    : ViewedWeaponRuntime(weaponId, context, FallbackCooldown)
{}

// Runs once per run, from OnRunStart, so a value that changes during a run has no effect until the
// next one.
void MicroRuntime::ResolveEffectValues()
{
    const auto positive = [](float value, float fallback) { return Positive(value, fallback); };
    const auto effect = [this](std::string_view key, float fallback) { return EffectOr(key, fallback); };
    ReadCooldown(FallbackCooldown, MinCooldownSec);
    _baseDamage = positive(_context.GetDamage(_weaponId), FallbackDamage);
    _brittleBonus = ParamOr(ParamBrittleBonus, FallbackBrittleBonus);
    _skillCountCoef = effect(KeySkillCountCoefficient, FallbackSkillCountCoef);
    // A speed of zero would never complete the sweep and would leave the weapon firing, so the
    // value goes through Positive as well as EffectOr.
    _rotationSpeed = positive(effect(KeyLaserRotationSpeed, FallbackRotationSpeed), FallbackRotationSpeed);
    _laserLength = effect(KeyLaserLength, FallbackLaserLength);
    _laserWidth = effect(KeyLaserWidth, FallbackLaserWidth);
    _brittleDuration = positive(effect(KeyBrittleDurationSec, FallbackBrittleDuration), FallbackBrittleDuration);
    _cooldownPerFire = effect(KeyCooldownReductionPerFire, FallbackCooldownReductionPerFire);
    _lowTierBonus = effect(KeyLowTierDamageBonus, FallbackLowTierDamageBonus);
}

void MicroRuntime::OnRunStart()
{
    ResolveEffectValues();
    _firing = false;
    // The run opens with a full wait, not with a sweep.
    _cooldownTimer = _cooldown;
    _sweptDeg = 0;
    _brittles.Clear();
    _hitThisActivation.clear();
    if (_context.MicroState)
    {
        _context.MicroState->SetActive(true);
        _context.MicroState->SetLowTierDamageBonus(_lowTierBonus);
        _context.MicroState->SetBrittleDamageBonus(_brittleBonus);
    }
    // The flag keeps a repeated start from subscribing twice, which would cut the cooldown twice
    // for one fired skill.
    if (_context.MessageBroker && !_subscribed)
    {
        _context.MessageBroker->Subscribe<SkillFiredMessage>({this, &MicroRuntime::OnSkillFired});
        _context.MessageBroker->Subscribe<EnemyDiedMessage>({this, &MicroRuntime::OnEnemyDied});
        _subscribed = true;
    }
    LoadView(ViewAddress, ViewName);
}

void MicroRuntime::Tick(float deltaTime)
{
    // Until the view is there the cooldown stands still too, so the first wait begins only when
    // the beam can be shown.
    if (!_view)
        return;
    if (_firing)
        SweepStep(deltaTime);
    else
    {
        _cooldownTimer -= deltaTime;
        if (_cooldownTimer <= 0)
            StartSweep();
    }
    // A hit may have ended the run, which has cleared the marks.
    if (!_disposed)
        _brittles.Age(deltaTime, _brittleKeyBuffer);
}

void MicroRuntime::StartSweep()
{
    PlayCastSound(CastSound);
    _sweptDeg = 0;
    _firing = true;
    _hitThisActivation.clear();
    // Counts copies, not distinct skills: a grade 1 skill held three times adds 3.
    std::int32_t lowTier = 0;
    if (_context.Session)
    {
        const auto& inventory = _context.Session->SkillInventory();
        for (const auto skill : inventory.ActiveSkillIds())
            if (skill.Grade >= 1 && skill.Grade <= LowTierTopGrade)
                lowTier += inventory.GetSlot(skill).Count;
    }
    // With a base of 7500, a coefficient of 0.1 and 3 copies this is 7500 * 1.3 = 9750. Copies
    // gained during the sweep count from the next one.
    _activationDamage =
        std::max(0, Engine::RoundToInt(_baseDamage * (1 + _skillCountCoef * static_cast<float>(lowTier))));
    _view->ShowLaser(true);
    _view->SetLaser(StartAngleDegrees, _laserWidth);
}

void MicroRuntime::SweepStep(float deltaTime)
{
    // The last step is cut to what is left of the turn, so a long frame does not carry the beam
    // past its start. At 240 degrees a second the turn takes 1.5 seconds.
    _sweptDeg += std::min(_rotationSpeed * deltaTime, FullSweepDegrees - _sweptDeg);
    // Subtracting turns the beam clockwise, from 90 degrees (straight up) down to -270.
    const float angle = StartAngleDegrees - _sweptDeg;
    _view->SetLaser(angle, _laserWidth);
    HitTest(angle);
    if (_disposed || _sweptDeg < FullSweepDegrees)
        return;
    _firing = false;
    _view->ShowLaser(false);
    // The wait starts when the sweep ends, so a cooldown of 60 and a sweep of 1.5 seconds give one
    // sweep every 61.5 seconds.
    _cooldownTimer = _cooldown;
}

void MicroRuntime::HitTest(float angleDegrees)
{
    if (!_context.Board)
        return;
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180;
    // The query box is placed by its middle, so it is pushed out by half the beam: a length of 12
    // puts the centre 6 units away and the near edge at the player.
    const auto centre =
        _context.Board->PlayerPosition() + Engine::Vector2{std::cos(radians), std::sin(radians)} * (_laserLength / 2);
    const auto hits = Engine::PhysicsWorld::Current().OverlapBox(centre, {_laserLength, _laserWidth}, angleDegrees,
                                                                 CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = WeaponTargets::HittableGroundEnemy(hit);
        // The id is recorded before the damage, so an enemy that stays under the beam for several
        // frames, or shows up twice in one query, is hit once per sweep.
        if (!enemy || !_hitThisActivation.insert(enemy->InstanceId()).second)
            continue;
        // A kill hands the view back to its pool: keep what the mark needs before the hit.
        const auto position = enemy->Position();
        const auto model = enemy->Model();
        if (_context.Combat)
            if (const auto dealt = _context.Combat->ApplyDirectDamage(model, _activationDamage);
                dealt > 0 && _context.DamageText)
                _context.DamageText->ShowDamageText(dealt, position);
        if (_disposed)
            return;
        // An enemy the beam has just killed is not marked: its pooled view would carry the mark on.
        if (model->IsAlive.Value() && enemy && enemy->InstanceId() == model->InstanceId)
            MarkBrittle(enemy);
    }
}

void MicroRuntime::MarkBrittle(const Engine::Handle<EnemyFacade>& enemy)
{
    // The debuff on the model and the visible mark in _brittles are separate records, and both get
    // the same duration so that they run out together.
    if (_context.Debuffs)
        _context.Debuffs->ApplyDebuff(*enemy->Model(), DebuffType::Brittle, _brittleDuration, 0, enemy->Position());
    _brittles.Mark(_context.Vfx, enemy, _brittleDuration, BrittleEffectKey);
}

void MicroRuntime::OnSkillFired(const SkillFiredMessage& message)
{
    if (_firing || SkillId::FromConfigId(message.SkillConfigId).Grade > LowTierTopGrade)
        return;
    // Stops at zero, and the next Tick then starts the sweep: 0.4 seconds left minus 1 gives 0,
    // with nothing carried over to the following wait.
    _cooldownTimer = std::max(0.0f, _cooldownTimer - _cooldownPerFire);
}

void MicroRuntime::OnEnemyDied(const EnemyDiedMessage& message)
{
    _brittles.Remove(message.InstanceId);
}

void MicroRuntime::OnRunEnd()
{
    _firing = false;
    // Undoes what OnRunStart switched on, so that the skill bonuses do not outlast the run.
    if (_context.MicroState)
        _context.MicroState->Reset();
    if (_subscribed && _context.MessageBroker)
    {
        _context.MessageBroker->Unsubscribe<SkillFiredMessage>(this);
        _context.MessageBroker->Unsubscribe<EnemyDiedMessage>(this);
    }
    _subscribed = false;
    _brittles.Clear();
    DisposeView();
}

} // namespace Quellmark
