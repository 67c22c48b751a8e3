/*
 * Keeps at most one pooled copy for a registered unit and drives it from a recording of that unit.
 * A tick snapshots the source, plays back the snapshots that are older than the mirror delay,
 * places the copy between two of them and throws the queued star fans that have come due.
 * RegisterClone has to come before NotifyAttack, which ignores a unit without a clone. Snapshots
 * and due times are measured on the service's own summed clock. A shared run flag, swapped for a
 * new one at a clear, stops fans still being thrown when the run ends.
 */
#include "game/battle/units/subskills/ShadowCloneService.h"

#include "engine/render/Renderable.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/units/behaviours/AssassinThrowingStars.h"
#include "game/battle/units/subskills/SubSkillSupport.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

namespace {

// The signed turn in degrees, from -180 to 180, that goes the shorter way round. From 350 to 10
// the raw difference is -340, which becomes 20, so the clone turns on through 0 and not nearly a
// full circle back.
float ShortestAngleDelta(float from, float to)
{
    // fmod keeps the sign and leaves a value between -360 and 360, so a single correction of 360
    // is enough.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180)
        delta -= 360;
    else if (delta < -180)
        delta += 360;
    return delta;
}

} // namespace

ShadowCloneService::ShadowCloneService(IPrefabPool<UnitFacade>* unitPool, IProjectileService* projectileService,
                                       const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                                       const IUnitSubSkillStatsResolver* statsResolver)
    : ReentrantTickService("ShadowCloneService")
    , _unitPool(unitPool)
    , _projectileService(projectileService)
    , _configsProvider(configsProvider)
    , _statsResolver(statsResolver)
{}

// Read anew for a tick and for a queued attack, so a row that changes during the run takes effect
// without registering the clone again. A value of zero or below leaves the default, which also
// keeps the mirror delay above zero.
ShadowCloneService::Settings ShadowCloneService::ReadSettings() const
{
    Settings settings;
    const auto row =
        SubSkillSupport::LookupRow(_statsResolver, _configsProvider, UnitSubSkillIds::AssassinLv12ShadowClone);
    if (!row)
        return settings;
    if (row->FloatParam1 > 0)
        settings.MirrorDelay = row->FloatParam1;
    if (row->DamageMultiplier > 0)
        settings.DamageMultiplier = row->DamageMultiplier;
    if (row->FloatParam2 > 0)
        settings.PositionOffset = row->FloatParam2;
    return settings;
}

ShadowCloneService::CloneInstance* ShadowCloneService::FindInstance(const Engine::Handle<UnitFacade>& source)
{
    for (auto& clone : _clones)
        if (clone->SourceFacade == source)
            return clone.get();
    return nullptr;
}

Engine::Handle<UnitFacade> ShadowCloneService::FindClone(const Engine::Handle<UnitFacade>& source) const
{
    for (const auto& clone : _clones)
        if (clone->SourceFacade == source)
            return clone->CloneFacade;
    return {};
}

// A source that already has a clone is left alone, so registering twice does not spawn a second
// copy. When the pool gives no view, nothing is stored and later attacks of this source are
// ignored.
void ShadowCloneService::RegisterClone(const Engine::Handle<UnitFacade>& source)
{
    if (!source || !_unitPool || FindInstance(source) || source->ReplayPrefabKey().empty())
        return;
    const auto at = source->Owner().Transform().Position();
    auto clone = _unitPool->Spawn(source->ReplayPrefabKey(), at);
    if (!clone)
        return;
    clone->SetTint(ShadowCloneTint);
    clone->SetManaBarActive(false);
    clone->EnterReplayMode();
    auto& object = clone->Owner();
    // A view from the pool may still carry the group of an earlier use, because DespawnClone
    // disables it without removing it.
    auto group = object.GetComponent<Engine::SortingGroup>();
    if (!group)
        group = object.AddComponent<Engine::SortingGroup>();
    group->SetSortingOrder(CloneSortingOrder);
    group->SetEnabled(true);
    _clones.push_back(std::make_unique<CloneInstance>(source, clone));
}

void ShadowCloneService::UnregisterClone(const Engine::Handle<UnitFacade>& source)
{
    if (!source)
        return;
    for (std::size_t i = _clones.size(); i-- > 0;)
        if (_clones[i]->SourceFacade == source)
        {
            // Moved out and erased before the despawn, so a lookup made during the pool call no
            // longer finds this clone, while the instance itself lives to the end of the block.
            auto clone = std::move(_clones[i]);
            _clones.erase(_clones.begin() + static_cast<std::ptrdiff_t>(i));
            DespawnClone(*clone);
            return;
        }
}

void ShadowCloneService::DespawnClone(CloneInstance& clone)
{
    if (!clone.CloneFacade)
        return;
    // Switched off before the view goes back, so the clone's drawing order is not active in its
    // next use.
    if (auto group = clone.CloneFacade->Owner().GetComponent<Engine::SortingGroup>())
        group->SetEnabled(false);
    if (_unitPool)
        _unitPool->Despawn(clone.CloneFacade);
}

// Damage multiplier and delay are fixed here, when the source attacks, not when the copy throws.
// With the defaults, 40 base damage at time 2.0 is queued as 20 damage due at 2.3.
void ShadowCloneService::NotifyAttack(const Engine::Handle<UnitFacade>& source, Engine::Vector2 centerDirection,
                                      const DamagePayload& basePayload, std::optional<Engine::Color> damageTextColor,
                                      float skillRange, float projectileScale, std::int32_t count, float spreadDeg,
                                      float intervalSeconds)
{
    if (!source)
        return;
    auto* clone = FindInstance(source);
    if (!clone)
        return;
    const auto settings = ReadSettings();
    auto payload = basePayload;
    payload.BaseDamage *= settings.DamageMultiplier;
    clone->Enqueue(PendingAttack{.DueTime = _time + settings.MirrorDelay,
                                 .CenterDirection = centerDirection,
                                 .Payload = payload,
                                 .DamageTextColor = damageTextColor,
                                 .SkillRange = skillRange,
                                 .ProjectileScale = projectileScale,
                                 .Count = count,
                                 .SpreadDeg = spreadDeg,
                                 .IntervalSeconds = intervalSeconds});
}

void ShadowCloneService::Update(float deltaTime)
{
    RunUpdate(deltaTime);
}

void ShadowCloneService::UpdateInternal(float deltaTime)
{
    _time += deltaTime;
    if (_clones.empty())
        return;
    const auto settings = ReadSettings();
    // A fired star may end the run; the clear waits for this update and the walk stops.
    for (std::size_t i = 0; i < _clones.size() && !ClearPending(); ++i)
        _clones[i]->Tick(_time, deltaTime, settings.MirrorDelay, settings.PositionOffset, _projectileService, _run);
}

void ShadowCloneService::ClearAllInternal()
{
    // The list is emptied before the first despawn, so calls back into the service see no clones.
    auto clones = std::move(_clones);
    _clones.clear();
    for (auto& clone : clones)
        DespawnClone(*clone);
    *_run = false;
    // Fans in progress hold the old flag, which now reads false and stops them. The next run needs
    // a flag of its own, or its fans would be stopped from the start.
    _run = std::make_shared<bool>(true);
}

ShadowCloneService::CloneInstance::CloneInstance(Engine::Handle<UnitFacade> source, Engine::Handle<UnitFacade> clone)
    : SourceFacade(std::move(source))
    , CloneFacade(std::move(clone))
{}

void ShadowCloneService::CloneInstance::Enqueue(PendingAttack attack)
{
    _lastAttackDir = attack.CenterDirection;
    _attacks.push_back(std::move(attack));
}

void ShadowCloneService::CloneInstance::Tick(float now, float deltaTime, float mirrorDelay, float positionOffset,
                                             IProjectileService* projectiles, const std::shared_ptr<const bool>& run)
{
    if (!SourceFacade || !CloneFacade)
        return;
    // Recording comes first: the delay is above zero, so the new frame stays queued and gives the
    // interpolation below a frame to move towards.
    Record(now);
    Consume(now, mirrorDelay);
    if (_hasBaseFrame)
    {
        const float replayTime = now - mirrorDelay;
        auto position = _baseFrame.Position;
        float angle = _baseFrame.RotationZ;
        if (!_frames.empty())
        {
            const auto& next = _frames.front();
            // Two frames can share a time when a tick has no length, and the division below needs
            // a gap. A step longer than the snap distance counts as a teleport: the clone holds
            // the old place and then jumps.
            if (next.Time > _baseFrame.Time &&
                (next.Position - _baseFrame.Position).SqrLength() <= TeleportSnapDistanceSqr)
            {
                // With frames at 1.00 and 1.02, a delay of 0.3 and now at 1.31, the replay time is
                // 1.01 and u is 0.5. The clamp matters when the delay changes between ticks and
                // the replay time falls outside the two frames.
                const float u = std::clamp((replayTime - _baseFrame.Time) / (next.Time - _baseFrame.Time), 0.0f, 1.0f);
                position = _baseFrame.Position + (next.Position - _baseFrame.Position) * u;
                angle = _baseFrame.RotationZ + u * ShortestAngleDelta(_baseFrame.RotationZ, next.RotationZ);
            }
        }
        // Tiny steps keep the former direction, so a standing clone does not swing around its
        // source's path.
        if (_hasPrevBasePos && (position - _prevBasePos).SqrLength() > MoveDirEpsilonSqr)
            _lastMoveDir = (position - _prevBasePos).Normalized();
        // A unit that has not moved yet still needs a side to trail on, so its latest attack
        // direction stands in.
        if (_lastMoveDir.SqrLength() <= MoveDirEpsilonSqr && _lastAttackDir.SqrLength() > MoveDirEpsilonSqr)
            _lastMoveDir = _lastAttackDir.Normalized();
        _prevBasePos = position;
        _hasPrevBasePos = true;

        // Exponential easing, so the pace hardly depends on the frame rate: a tick of 0.15 seconds
        // closes about 63 percent of the gap. A tick without length takes the whole step.
        const float k = deltaTime <= 0 ? 1.0f : std::clamp(1 - std::exp(-deltaTime / MoveDirSmoothSeconds), 0.0f, 1.0f);
        _smoothMoveDir = _smoothMoveDir + (_lastMoveDir - _smoothMoveDir) * k;
        // The offset is subtracted, which puts the clone behind its direction of travel.
        CloneFacade->SetReplayState(position - _smoothMoveDir * positionOffset, angle, _baseFrame.ScaleX,
                                    _baseFrame.ScaleY);
    }
    while (!_attacks.empty() && _attacks.front().DueTime <= now)
    {
        // Copied and popped before the throw, so the queue is already consistent if firing calls
        // back into the service.
        const auto attack = _attacks.front();
        _attacks.pop_front();
        FireAttack(attack, projectiles, run);
        // The caller's conversion to a pointer to const bool made a separate pointer to the old
        // flag, so the end of the run shows here even after _run is replaced.
        if (!*run)
            return;
    }
}

void ShadowCloneService::CloneInstance::Record(float now)
{
    const auto& transform = SourceFacade->Owner().Transform();
    const auto scale = transform.LocalScale();
    _frames.push_back(CloneFrame{.Time = now,
                                 .Position = SourceFacade->Position(),
                                 .RotationZ = transform.Rotation(),
                                 .ScaleX = scale.X,
                                 .ScaleY = scale.Y,
                                 .Anim = SourceFacade->ReplayAnimState(),
                                 .AttackSeq = SourceFacade->ReplayAttackSeq(),
                                 .AttackSpeed = SourceFacade->ReplayAttackSpeed()});
}

// Takes as many frames as have come due, so after a long tick the animation changes are still
// applied in order and the last frame taken becomes the base.
void ShadowCloneService::CloneInstance::Consume(float now, float mirrorDelay)
{
    while (!_frames.empty() && _frames.front().Time <= now - mirrorDelay)
    {
        _baseFrame = _frames.front();
        _frames.pop_front();
        _hasBaseFrame = true;
        // Playing an unchanged state again would restart its animation on every frame. A new
        // attack number gets through even when the state is still Attack.
        if (_baseFrame.Anim == _lastAnim && _baseFrame.AttackSeq == _lastAttackSeq)
            continue;
        switch (_baseFrame.Anim)
        {
        case UnitAnimState::Idle: CloneFacade->PlayIdle(); break;
        case UnitAnimState::Move: CloneFacade->PlayMove(); break;
        case UnitAnimState::Attack: CloneFacade->PlayAttack(_baseFrame.AttackSpeed); break;
        default: break;
        }
        _lastAnim = _baseFrame.Anim;
        _lastAttackSeq = _baseFrame.AttackSeq;
    }
}

void ShadowCloneService::CloneInstance::FireAttack(const PendingAttack& attack, IProjectileService* projectiles,
                                                   const std::shared_ptr<const bool>& run)
{
    if (!projectiles || !CloneFacade)
        return;
    // The stars start where the clone stands now, but fly in the direction the source aimed when
    // it attacked.
    const auto origin = CloneFacade->FirePoint().Position().XY();
    if (attack.IntervalSeconds > 0)
        AssassinThrowingStars::SpawnThrowingStarFanSequentialAsync(
            projectiles, origin, attack.CenterDirection, attack.Count, attack.SpreadDeg, attack.Payload,
            attack.DamageTextColor, attack.SkillRange, attack.ProjectileScale, attack.IntervalSeconds, run);
    else
        AssassinThrowingStars::SpawnThrowingStarFan(*projectiles, origin, attack.CenterDirection, attack.Count,
                                                    attack.SpreadDeg, attack.Payload, attack.DamageTextColor,
                                                    attack.SkillRange, attack.ProjectileScale);
}

} // namespace Quellmark
