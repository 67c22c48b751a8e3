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
#include "game/battle/weapons/views/WeaponViewLoads.h"
#include "game/contracts/IWeaponCombatStates.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

namespace {

constexpr std::int32_t LowTierTopGrade = 2;

} // namespace

MicroRuntime::MicroRuntime(std::int32_t weaponId, const AncientWeaponRuntimeContext& context)
    : _weaponId(weaponId)
    , _context(context)
{}

MicroRuntime::~MicroRuntime()
{
    _lifetime.End();
}

void MicroRuntime::ResolveEffectValues()
{
    const auto positive = [](float value, float fallback) { return value > 0 ? value : fallback; };
    const auto effect = [this](std::string_view key, float fallback) {
        return _context.GetEffect(_weaponId, key, fallback);
    };
    _cooldown =
        std::max(positive(_context.GetUpgradeValue(_weaponId, ParamCooldown), FallbackCooldown), MinCooldownSec);
    _baseDamage = positive(_context.GetDamage(_weaponId), FallbackDamage);
    _brittleBonus = positive(_context.GetUpgradeValue(_weaponId, ParamBrittleBonus), FallbackBrittleBonus);
    _skillCountCoef = effect(KeySkillCountCoefficient, FallbackSkillCountCoef);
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
    _disposed = false;
    _firing = false;
    _cooldownTimer = _cooldown;
    _sweptDeg = 0;
    _brittleKeyBuffer.clear();
    ClearBrittles();
    _hitThisActivation.clear();
    if (_context.MicroState)
    {
        _context.MicroState->SetActive(true);
        _context.MicroState->SetLowTierDamageBonus(_lowTierBonus);
        _context.MicroState->SetBrittleDamageBonus(_brittleBonus);
    }
    if (_context.MessageBroker && !_subscribed)
    {
        _context.MessageBroker->Subscribe<SkillFiredMessage>({this, &MicroRuntime::OnSkillFired});
        _context.MessageBroker->Subscribe<EnemyDiedMessage>({this, &MicroRuntime::OnEnemyDied});
        _subscribed = true;
    }
    if (_viewLoading || _view)
        return;
    _viewLoading = true;
    WeaponViewLoads::LoadViewFor(weak_from_this(), _context.Catalog, std::string(ViewAddress), std::string(ViewName));
}

bool MicroRuntime::AcceptView(const Engine::Handle<Engine::SceneObject>& instance)
{
    _viewLoading = false;
    if (_disposed || !instance)
        return false;
    auto view = instance->GetComponent<MicroView>();
    if (!view)
        return false;
    _view = view;
    if (_context.Board)
        _view->Initialize(_context.Board->PlayerPosition());
    return true;
}

bool MicroRuntime::HasView() const
{
    return static_cast<bool>(_view);
}

float MicroRuntime::BrittleRemaining(std::int32_t instanceId) const
{
    const auto found = _brittles.find(instanceId);
    return found == _brittles.end() ? 0 : found->second.Remaining;
}

void MicroRuntime::Tick(float deltaTime)
{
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
        AgeBrittles(deltaTime);
}

void MicroRuntime::StartSweep()
{
    _sweptDeg = 0;
    _firing = true;
    _hitThisActivation.clear();
    std::int32_t lowTier = 0;
    if (_context.Session)
    {
        const auto& inventory = _context.Session->SkillInventory();
        for (const auto skill : inventory.ActiveSkillIds())
            if (skill.Grade >= 1 && skill.Grade <= LowTierTopGrade)
                lowTier += inventory.GetSlot(skill).Count;
    }
    _activationDamage =
        std::max(0, Engine::RoundToInt(_baseDamage * (1 + _skillCountCoef * static_cast<float>(lowTier))));
    _view->ShowLaser(true);
    _view->SetLaser(StartAngleDegrees, _laserWidth);
}

void MicroRuntime::SweepStep(float deltaTime)
{
    _sweptDeg += std::min(_rotationSpeed * deltaTime, FullSweepDegrees - _sweptDeg);
    const float angle = StartAngleDegrees - _sweptDeg;
    _view->SetLaser(angle, _laserWidth);
    HitTest(angle);
    if (_disposed || _sweptDeg < FullSweepDegrees)
        return;
    _firing = false;
    _view->ShowLaser(false);
    _cooldownTimer = _cooldown;
}

void MicroRuntime::HitTest(float angleDegrees)
{
    if (!_context.Board)
        return;
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180;
    const auto centre =
        _context.Board->PlayerPosition() + Engine::Vector2{std::cos(radians), std::sin(radians)} * (_laserLength / 2);
    const auto hits = Engine::PhysicsWorld::Current().OverlapBox(centre, {_laserLength, _laserWidth}, angleDegrees,
                                                                 CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = WeaponTargets::HittableGroundEnemy(hit);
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
    if (_context.Debuffs)
        _context.Debuffs->ApplyDebuff(*enemy->Model(), DebuffType::Brittle, _brittleDuration, 0, enemy->Position());
    auto& entry = _brittles[enemy->InstanceId()];
    entry.Remaining = _brittleDuration;
    if (entry.Vfx && entry.Vfx->IsActive())
        return;
    entry.Vfx = _context.Vfx ? _context.Vfx->SpawnAttached(WeaponTargets::TransformOf(enemy),
                                                           std::string(BrittleEffectKey), 0, 0, false)
                             : nullptr;
}

void MicroRuntime::AgeBrittles(float deltaTime)
{
    _brittleKeyBuffer.clear();
    for (const auto& [id, entry] : _brittles)
        _brittleKeyBuffer.push_back(id);
    for (const auto id : _brittleKeyBuffer)
    {
        auto found = _brittles.find(id);
        if (found == _brittles.end())
            continue;
        if (found->second.Remaining - deltaTime > 0)
        {
            found.value().Remaining -= deltaTime;
            continue;
        }
        auto vfx = found->second.Vfx;
        _brittles.erase(found);
        if (vfx)
            vfx->Despawn();
    }
}

void MicroRuntime::ClearBrittles()
{
    for (const auto& [id, entry] : _brittles)
        if (entry.Vfx)
            entry.Vfx->Despawn();
    _brittles.clear();
    _brittleKeyBuffer.clear();
}

void MicroRuntime::OnSkillFired(const SkillFiredMessage& message)
{
    if (_firing || SkillId::FromConfigId(message.SkillConfigId).Grade > LowTierTopGrade)
        return;
    _cooldownTimer = std::max(0.0f, _cooldownTimer - _cooldownPerFire);
}

void MicroRuntime::OnEnemyDied(const EnemyDiedMessage& message)
{
    const auto found = _brittles.find(message.InstanceId);
    if (found == _brittles.end())
        return;
    auto vfx = found->second.Vfx;
    _brittles.erase(found);
    if (vfx)
        vfx->Despawn();
}

void MicroRuntime::ReduceCooldown(float seconds)
{
    _cooldownTimer = std::max(0.0f, _cooldownTimer - seconds);
}

void MicroRuntime::OnRunEnd()
{
    _firing = false;
    _viewLoading = false;
    _disposed = true;
    if (_context.MicroState)
        _context.MicroState->Reset();
    if (_subscribed && _context.MessageBroker)
    {
        _context.MessageBroker->Unsubscribe<SkillFiredMessage>(this);
        _context.MessageBroker->Unsubscribe<EnemyDiedMessage>(this);
    }
    _subscribed = false;
    ClearBrittles();
    if (_view)
        WeaponViewLoads::Release(_context.Catalog, _view->OwnerHandle());
    _view = {};
}

} // namespace Quellmark
