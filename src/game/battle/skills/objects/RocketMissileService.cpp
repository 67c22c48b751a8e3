/*
 * Moves curved rockets, the splits they release and giant rockets, and turns their arrivals and
 * touches into damage. Launch either explodes at once or adds to _active; Explode fills
 * _activeSplits, which StepSplits carries through fan-out, hover and dash until a touch or the end
 * of life sets off SplitExplosion. LaunchGiant feeds _activeGiants, where a timer per touched
 * enemy paces the hits. Rockets step before splits, so splits released by a landing rocket start
 * moving in the same update. Rockets and splits leave their lists before they deal damage, and the
 * passes stop once a clear is pending.
 */
#include "game/battle/skills/objects/RocketMissileService.h"

#include "engine/physics/PhysicsWorld.h"
#include "framework/services/PrivateSeeds.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/board/CollisionConfig.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/patterns/AoEDamageHelper.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/patterns/VectorMathUtil.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/models/EnemyModel.h"
#include "game/platform/audio/IAudioService.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quellmark {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float RadToDeg = 180.0f / Pi;

// Unit vector for an angle measured from the X axis: 0 gives (1, 0) and 90 gives about (0, 1).
Engine::Vector2 FromDegrees(float degrees)
{
    return {std::cos(degrees / RadToDeg), std::sin(degrees / RadToDeg)};
}

// Damage is a separate argument because the rocket's explosion, a split's contact and a split's
// explosion pass different amounts, while element, relic multiplier and targeting flags come from
// the same record.
DamagePayload PayloadOf(const RocketMissileSpawnData& data, std::int32_t damage)
{
    return DamagePayload::ForUnitAttack(static_cast<float>(damage), data.Element, data.RelicMultiplier,
                                        data.SourceUnitConfigId, data.CanSeeStealth, data.CanAttackAir, false);
}

// Quadratic Bezier from spawn to impact, bent by the control point, plus a sideways sine wobble.
// At p = 0.5 the weights are 0.25, 0.5 and 0.25, so the path bulges by half the control point's
// offset.
Engine::Vector2 CurvePoint(const RocketMissileService::ActiveMissile& missile, float p)
{
    const auto& spawn = missile.Data.SpawnPosition;
    const auto& impact = missile.Data.ImpactPosition;
    const auto q = 1 - p;
    // The sin(Pi * p) envelope is zero at p = 0 and about zero at p = 1, so whatever the seed, the
    // rocket leaves from its spawn point and ends on its impact point.
    const auto wobble = RocketMissileService::FlightWobbleAmplitude * std::sin(Pi * p) *
                        std::sin(RocketMissileService::FlightWobbleCycles * 2 * Pi * p + missile.WobbleSeed);
    return spawn * (q * q) + missile.ControlPoint * (2 * q * p) + impact * (p * p) + missile.ChordPerp * wobble;
}

// Half the Bezier derivative, which is enough because only its direction is used. The wobble is
// left out, so the sprite's facing follows the smooth arc and doesn't shake with it.
Engine::Vector2 CurveTangent(const RocketMissileService::ActiveMissile& missile, float p)
{
    const auto tangent = (missile.ControlPoint - missile.Data.SpawnPosition) * (1 - p) +
                         (missile.Data.ImpactPosition - missile.ControlPoint) * p;
    // A tangent close to zero has no usable direction, so the straight line from spawn to impact
    // replaces it.
    return tangent.SqrLength() <= 0.00000001f ? missile.Data.ImpactPosition - missile.Data.SpawnPosition : tangent;
}

} // namespace

RocketMissileService::RocketMissileService(ICombatService& combatService, Contracts::IDebuffService* debuffService,
                                           Tavrik::Services::IRngService& rngService,
                                           Contracts::IDamageTextService* damageTextService,
                                           Contracts::IVfxService* vfxService, IAudioService* audioService,
                                           IEnemySpawnerService* enemySpawnerService,
                                           const CameraController* cameraController)
    : ReentrantTickService("RocketMissileService")
    , _combatService(combatService)
    , _debuffService(debuffService)
    , _rngService(rngService)
    , _damageTextService(damageTextService)
    , _vfxService(vfxService)
    , _audioService(audioService)
    , _enemySpawnerService(enemySpawnerService)
    , _cameraController(cameraController)
    , _flightRng(Tavrik::Services::PrivateSeeds::For("RocketMissileService"))
{
    // These reserves only spare early reallocations; the lists can grow past them.
    _active.reserve(8);
    _activeSplits.reserve(16);
    _splitOrderBuffer.reserve(16);
    _activeGiants.reserve(2);
    _giantPool.reserve(2);
}

RocketMissileService::~RocketMissileService() = default;

float RocketMissileService::Draw01()
{
    return std::uniform_real_distribution<float>(0, 1)(_flightRng);
}

void RocketMissileService::PlaySfx(const char* id)
{
    if (_audioService)
        _audioService->PlaySfx(id);
}

// Returns null without an effect service, so users of the result must check it before moving or
// despawning it.
std::shared_ptr<Contracts::IAttachedEffect> RocketMissileService::Attach(Engine::Vector2 position, const char* key,
                                                                         Engine::Vector2 direction)
{
    if (!_vfxService)
        return nullptr;
    return _vfxService->SpawnAttached(position, key, 0, VectorMathUtil::FacingRotation(direction), 1);
}

// Measures the angle from the dot product, takes its sign from the cross product and clamps it to
// the allowed turn. From (1, 0) towards (0, 1) the angle is +90; with a limit of 30 the turn is
// +30. The length of `desired` has no influence.
Engine::Vector2 RocketMissileService::RotateTowards(Engine::Vector2 current, Engine::Vector2 desired, float maxDeltaDeg)
{
    if (maxDeltaDeg <= 0)
        return current;
    const auto lengths = current.SqrLength() * desired.SqrLength();
    float angle = 0;
    // With a vector of almost no length the angle stays 0, which avoids dividing by zero.
    if (lengths >= 1e-30f)
    {
        // Rounding can push the quotient just past 1, where acos would return NaN.
        const auto cosine = std::clamp(Engine::Vector2::Dot(current, desired) / std::sqrt(lengths), -1.0f, 1.0f);
        angle = std::acos(cosine) * RadToDeg;
        if (current.X * desired.Y - current.Y * desired.X < 0)
            angle = -angle;
    }
    return VectorMathUtil::RotateDirection(current, std::clamp(angle, -maxDeltaDeg, maxDeltaDeg));
}

void RocketMissileService::Launch(const RocketMissileSpawnData& data)
{
    PlaySfx(LaunchSfx);
    const auto chord = data.ImpactPosition - data.SpawnPosition;
    const auto length = chord.Length();
    // A rocket with no distance to cover or no speed could never arrive by flying, so it explodes
    // inside this call. It also keeps the divisions by `length` here and by TotalDistance in
    // StepRockets away from zero.
    if (length <= ArrivalEpsilon || data.Speed <= 0)
    {
        Explode(data);
        return;
    }
    // The side and both draws are taken in separate statements, which fixes the order in which
    // they consume _flightRng. Reordering them changes each later flight for the same seed.
    const auto side = std::uniform_int_distribution<int>(0, 1)(_flightRng);
    const auto r1 = Draw01();
    const auto r2 = Draw01();
    const Engine::Vector2 perp{-chord.Y / length, chord.X / length};
    // The random factor runs from 0.7 to 1.3. A chord of 3 gives 0.9 and so an offset of 0.63 to
    // 1.17; a chord of 10 is capped at 1.2 and gives 0.84 to 1.56.
    auto offset = std::min(length * FlightArcRatio, FlightArcMaxOffset) * (0.7f + 0.6f * r1);
    if (side == 0)
        offset = -offset;
    ActiveMissile missile{.Data = data,
                          .ControlPoint = data.SpawnPosition + chord / 2 + perp * offset,
                          .ChordPerp = perp,
                          .WobbleSeed = r2 * 2 * Pi,
                          .TotalDistance = length,
                          .Traveled = 0,
                          .Age = 0,
                          .Vfx = nullptr};
    // The curve leaves its spawn point towards the control point, so the effect starts out facing
    // that way; the chord stands in when the two points nearly coincide.
    auto start = missile.ControlPoint - data.SpawnPosition;
    if (start.Length() < 0.0001f)
        start = chord;
    missile.Vfx = Attach(data.SpawnPosition, RocketVfxKey, start);
    _active.push_back(std::move(missile));
}

void RocketMissileService::LaunchGiant(const RocketGiantSpawnData& data)
{
    // A giant without speed, lifetime or contact radius is dropped before any sound, effect or
    // pool entry is used.
    if (data.Speed <= 0 || data.Lifetime <= 0 || data.ContactRadius <= 0)
        return;
    auto record = data;
    // The direction is normalised so that Speed alone sets the distance per second; a nearly zero
    // direction can't be normalised and becomes straight up.
    record.Direction =
        data.Direction.SqrLength() <= GiantMinSqrDirection ? Engine::Vector2::Up() : data.Direction.Normalized();
    PlaySfx(LaunchSfx);
    std::unique_ptr<ActiveGiant> giant;
    // A pooled giant still carries the state of its last flight, so each field has to be set again
    // below. Any field added to ActiveGiant needs the same.
    if (_giantPool.empty())
        giant = std::make_unique<ActiveGiant>();
    else
    {
        giant = std::move(_giantPool.back());
        _giantPool.pop_back();
    }
    giant->Data = record;
    giant->Position = record.SpawnPosition;
    giant->LifeRemaining = record.Lifetime;
    giant->Contacts.clear();
    giant->Contacts.reserve(8);
    giant->Vfx = nullptr;
    if (_vfxService)
        giant->Vfx = _vfxService->SpawnAttached(record.SpawnPosition, GiantVfxKey, 0,
                                                VectorMathUtil::FacingRotation(record.Direction), 1);
    // Handle 0 stands for no loop, and ReleaseGiant skips the stop call for it.
    giant->LoopSfxHandle = _audioService ? _audioService->PlaySfxLoop(GiantLoopSfx) : 0;
    _activeGiants.push_back(std::move(giant));
}

void RocketMissileService::UpdateInternal(float deltaTime)
{
    // Damage dealt in a step can lead to a clear request, so each later step runs only if none is
    // pending.
    StepRockets(deltaTime);
    if (ClearPending())
        return;
    StepSplits(deltaTime);
    if (ClearPending())
        return;
    if (!_activeGiants.empty())
        StepGiants(deltaTime);
}

void RocketMissileService::StepRockets(float deltaTime)
{
    // Walking from the back lets the current entry be erased without skipping one. Rockets
    // appended meanwhile land at or behind this index and wait for the next update.
    for (auto i = _active.size(); i-- > 0;)
    {
        auto& missile = _active[i];
        // Speed grows with age up to the cap. At an age of 0.5 s after this step the factor is 1 +
        // 1.8 * 0.5 = 1.9, and it stays at 3.5 from about 1.39 s on.
        const auto factor =
            std::min(1 + FlightAccelPerSecondRatio * (missile.Age + deltaTime), FlightMaxSpeedMultiplier);
        missile.Traveled += missile.Data.Speed * factor * deltaTime;
        missile.Age += deltaTime;
        // Progress is measured against the straight chord, not the longer curve, so the arc and
        // the wobble don't delay the arrival.
        if (missile.Traveled >= missile.TotalDistance)
        {
            // The rocket is moved out and erased before it explodes: the damage calls may reach
            // Launch, and growing _active would invalidate a reference into it. From here on
            // `missile` must not be used.
            const auto done = std::move(_active[i]);
            _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(i));
            if (done.Vfx)
                done.Vfx->Despawn();
            Explode(done.Data);
            if (ClearPending())
                return;
            continue;
        }
        const auto p = missile.Traveled / missile.TotalDistance;
        if (missile.Vfx)
        {
            missile.Vfx->SetPosition(CurvePoint(missile, p));
            missile.Vfx->SetRotation(VectorMathUtil::FacingRotation(CurveTangent(missile, p)));
        }
    }
}

// Shows the blast, releases the splits, then damages each eligible enemy in the radius once. The
// splits come before the damage checks, so a rocket with no damage or radius of its own still
// releases them.
void RocketMissileService::Explode(const RocketMissileSpawnData& data)
{
    const auto centre = data.ImpactPosition;
    if (_vfxService)
        _vfxService->SpawnEffect(centre, ExplosionVfxKey, data.ExplosionRadius);
    PlaySfx(ExplosionSfx);
    ReleaseSplits(data);
    if (data.ExplosionRadius <= 0 || data.Damage < 1)
        return;
    _explosionHitBuffer.clear();
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(centre, data.ExplosionRadius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, data.CanSeeStealth, data.CanAttackAir);
        // One enemy can appear in several hits of the query, so its instance id is recorded and
        // only the first one counts.
        if (!enemy || !_explosionHitBuffer.insert(enemy->InstanceId()).second)
            continue;
        // Position and model are read before the damage, since a killed enemy's view may go back
        // to its pool; the text, the effect and the scorch then still use the right place and
        // model.
        const auto position = enemy->Position();
        const auto model = enemy->Model();
        if (const auto dealt = _combatService.ApplyDirectDamage(model, PayloadOf(data, data.Damage)); dealt > 0)
        {
            DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, position, data.Element, false,
                                                data.DamageTextColor);
            if (_vfxService)
                _vfxService->SpawnEffect(position, HitVfxKey);
        }
        // Scorch is rolled even when the hit dealt no damage.
        ScorchRoll(data, *model, position);
    }
}

void RocketMissileService::ScorchRoll(const RocketMissileSpawnData& data, EnemyModel& model, Engine::Vector2 position)
{
    // The chance is tested last, so no number is drawn from _rngService when scorch can't be
    // applied anyway.
    if (data.ScorchDuration <= 0 || !_debuffService ||
        !Tavrik::Services::RngServiceExtensions::CheckChance(_rngService, data.ScorchProbability))
        return;
    _debuffService->ApplyDebuff(model, DebuffType::Scorch, data.ScorchDuration, data.ScorchFireMultiplier, position);
}

// Spreads the splits evenly around the impact point with some jitter and gives them a shuffled
// order of departure. A split without count, speed or lifetime releases nothing.
void RocketMissileService::ReleaseSplits(const RocketMissileSpawnData& data)
{
    const auto& split = data.Split;
    if (split.Count < 1 || split.Speed <= 0 || split.Lifetime <= 0)
        return;
    _splitOrderBuffer.clear();
    for (std::int32_t i = 0; i < split.Count; ++i)
        _splitOrderBuffer.push_back(i);
    // Fisher-Yates shuffle: each pass swaps a random entry into the last open place, so neighbours
    // in the fan don't dash one after another in a fixed circle.
    for (auto m = split.Count; m >= 2; --m)
    {
        const auto j = std::uniform_int_distribution<std::int32_t>(0, m - 1)(_flightRng);
        std::swap(_splitOrderBuffer[static_cast<std::size_t>(j)], _splitOrderBuffer[static_cast<std::size_t>(m - 1)]);
    }
    const auto impact = data.ImpactPosition;
    for (std::int32_t i = 0; i < split.Count; ++i)
    {
        const auto a = Draw01();
        const auto b = Draw01();
        const auto c = Draw01();
        const auto d = Draw01();
        // With 4 splits, number 1 points to 90 degrees plus a jitter of -16 to +16, so between 74
        // and 106. The hover distance below varies from 0.775 to 1.175.
        const auto direction = FromDegrees(360.0f / static_cast<float>(split.Count) * static_cast<float>(i) +
                                           (2 * SplitDeployAngleJitterDeg * a - SplitDeployAngleJitterDeg));
        const auto hover = SplitDeployRadius + 2 * SplitDeployRadiusJitter * b - SplitDeployRadiusJitter;
        const auto place = static_cast<float>(_splitOrderBuffer[static_cast<std::size_t>(i)]);
        // Each split keeps its own copy of the rocket's record, because the rocket is already gone
        // when the split hits.
        _activeSplits.push_back({.Source = data,
                                 .Origin = impact,
                                 .Anchor = impact + direction * hover,
                                 .Position = impact,
                                 .Direction = direction,
                                 .Age = 0,
                                 .DashDelay = std::max(split.LaunchDuration, 0.0f) + SplitDeployDuration +
                                              place * SplitStaggerInterval + SplitStaggerJitter * c,
                                 .BobSeed = d * 2 * Pi,
                                 .LifeRemaining = split.Lifetime,
                                 .Target = {},
                                 .TargetInstanceId = 0,
                                 .Vfx = Attach(impact, RocketVfxKey, direction)});
    }
}

bool RocketMissileService::IsValidTarget(const ActiveSplit& split) const
{
    const auto& target = split.Target;
    // A pooled view may return for another enemy, so a live handle isn't enough: the instance id
    // must still match the one stored when the target was chosen.
    if (!target || target->InstanceId() != split.TargetInstanceId || !target->IsAlive())
        return false;
    // An enemy under mind control stops being a target, which makes Steer look for another one.
    if (const auto& model = target->Model(); model && model->Debuffs.Has(DebuffType::MindControl))
        return false;
    return (!target->IsStealthed() || split.Source.CanSeeStealth) && (!target->IsAir() || split.Source.CanAttackAir);
}

// Keeps the current target while it is valid and otherwise picks the nearest enemy from the
// split's position. With no target the direction stays as it was, so the split flies straight on
// and searches again at the next step.
void RocketMissileService::Steer(ActiveSplit& split, float maxTurnDeg)
{
    if (!IsValidTarget(split))
    {
        split.Target = {};
        if (_enemySpawnerService && !_enemySpawnerService->ActiveEnemies().empty())
            split.Target = TargetSelector::SelectNearestEnemy(split.Position, _enemySpawnerService->ActiveEnemies(),
                                                              SplitSearchRange, {}, split.Source.CanSeeStealth,
                                                              split.Source.CanAttackAir);
        split.TargetInstanceId = split.Target ? split.Target->InstanceId() : 0;
    }
    if (!split.Target)
        return;
    const auto toTarget = split.Target->Position() - split.Position;
    // On top of the target there is no meaningful direction to turn to, so the old one is kept.
    if (toTarget.SqrLength() > SplitMinSqrDistance)
        split.Direction = RotateTowards(split.Direction, toTarget, maxTurnDeg);
}

// Before DashDelay a split fans out, hovers and aims; after it the split flies, loses lifetime and
// can touch enemies. Reaching either end removes it from the list and explodes it.
void RocketMissileService::StepSplits(float deltaTime)
{
    for (auto i = _activeSplits.size(); i-- > 0;)
    {
        auto& split = _activeSplits[i];
        split.Age += deltaTime;
        if (split.Age < split.DashDelay)
        {
            if (split.Age < SplitDeployDuration)
            {
                // Quadratic ease-out: halfway through the fan-out, 1 - 0.5 * 0.5 = 0.75 of the way
                // is already covered.
                const auto eased = 1 - (1 - split.Age / SplitDeployDuration) * (1 - split.Age / SplitDeployDuration);
                split.Position = split.Origin + (split.Anchor - split.Origin) * std::clamp(eased, 0.0f, 1.0f);
            }
            else
                split.Position =
                    split.Anchor +
                    Engine::Vector2{std::sin(SplitHoverBobFrequency * split.Age + split.BobSeed),
                                    std::cos(0.8f * SplitHoverBobFrequency * split.Age + 1.7f * split.BobSeed)} *
                        SplitHoverBobAmplitude;
            // Only the last 0.24 s before the dash are used for aiming; until then the split keeps
            // facing outwards.
            if (split.Age >= split.DashDelay - SplitAimDuration)
                Steer(split, SplitAimTurnRateDeg * deltaTime);
        }
        else
        {
            // Lifetime runs only during the dash, so a split late in the order flies as long as
            // the first.
            split.LifeRemaining -= deltaTime;
            if (split.LifeRemaining <= 0)
            {
                // As with rockets, the split leaves the list before its explosion deals damage;
                // `split` is dangling after the erase.
                const auto done = std::move(_activeSplits[i]);
                _activeSplits.erase(_activeSplits.begin() + static_cast<std::ptrdiff_t>(i));
                if (done.Vfx)
                    done.Vfx->Despawn();
                SplitExplosion(done.Source, done.Position);
                if (ClearPending())
                    return;
                continue;
            }
            Steer(split, split.Source.Split.TurnRateDeg * deltaTime);
            split.Position += split.Direction * (split.Source.Split.Speed * SplitDashSpeedMultiplier * deltaTime);
        }
        if (split.Vfx)
        {
            split.Vfx->SetPosition(split.Position);
            split.Vfx->SetRotation(VectorMathUtil::FacingRotation(split.Direction));
        }
        // A waiting split touches nothing, even when an enemy stands on it.
        if (split.Age < split.DashDelay)
            continue;
        Engine::Handle<EnemyFacade> touched;
        {
            const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(split.Position, SplitContactRadius,
                                                                            CollisionConfig::AreaEffectQueryFilter);
            // The first eligible hit is enough, as a split ends at its first touch.
            for (const auto& hit : hits)
                if ((touched =
                         AoEDamageHelper::TryGetHittable(hit, split.Source.CanSeeStealth, split.Source.CanAttackAir)))
                    break;
        }
        if (!touched)
            continue;
        const auto done = std::move(_activeSplits[i]);
        _activeSplits.erase(_activeSplits.begin() + static_cast<std::ptrdiff_t>(i));
        if (done.Vfx)
            done.Vfx->Despawn();
        ContactHit(done, touched);
        if (ClearPending())
            return;
    }
}

void RocketMissileService::ContactHit(const ActiveSplit& split, const Engine::Handle<EnemyFacade>& enemy)
{
    // Read before the contact damage, which may kill the enemy; the effect and the explosion both
    // need the place of the touch.
    const auto position = enemy->Position();
    SplitHit(split.Source, enemy, split.Source.Split.Damage, false);
    if (_vfxService)
        _vfxService->SpawnEffect(position, HitVfxKey, SplitHitVfxScale);
    // The touched enemy can be hit again here: contact damage first, then the explosion damage if
    // it is still eligible. Only the explosion rolls for scorch.
    SplitExplosion(split.Source, position);
}

void RocketMissileService::SplitExplosion(const RocketMissileSpawnData& source, Engine::Vector2 centre)
{
    const auto& split = source.Split;
    // Without a radius there is neither effect nor damage; with a radius but less than 1 damage
    // the effect alone is shown.
    if (split.ExplosionRadius <= 0)
        return;
    if (_vfxService)
        _vfxService->SpawnEffect(centre, ExplosionVfxKey, split.ExplosionRadius);
    if (split.ExplosionDamage < 1)
        return;
    _explosionHitBuffer.clear();
    const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(centre, split.ExplosionRadius,
                                                                    CollisionConfig::AreaEffectQueryFilter);
    for (const auto& hit : hits)
    {
        const auto enemy = AoEDamageHelper::TryGetHittable(hit, source.CanSeeStealth, source.CanAttackAir);
        if (enemy && _explosionHitBuffer.insert(enemy->InstanceId()).second)
            SplitHit(source, enemy, split.ExplosionDamage, true);
    }
}

void RocketMissileService::SplitHit(const RocketMissileSpawnData& source, const Engine::Handle<EnemyFacade>& enemy,
                                    std::int32_t damage, bool scorch)
{
    if (damage < 1 || !enemy)
        return;
    const auto position = enemy->Position();
    const auto model = enemy->Model();
    if (const auto dealt = _combatService.ApplyDirectDamage(model, PayloadOf(source, damage)); dealt > 0)
        DamageTextStyleResolver::ShowDamage(_damageTextService, dealt, position, source.Element, false,
                                            source.DamageTextColor);
    if (scorch)
        ScorchRoll(source, *model, position);
}

void RocketMissileService::StepGiants(float deltaTime)
{
    // The view is computed once per update and shared by the giants. Without a camera only the
    // lifetime ends them.
    std::optional<Engine::Rect> visible;
    if (_cameraController)
        visible = _cameraController->ComputeViewportWorldRect(0);
    for (auto i = _activeGiants.size(); i-- > 0;)
    {
        auto& giant = *_activeGiants[i];
        giant.LifeRemaining -= deltaTime;
        giant.Position += giant.Data.Direction * (giant.Data.Speed * deltaTime);
        if (giant.Vfx)
            giant.Vfx->SetPosition(giant.Position);
        bool gone = giant.LifeRemaining <= 0;
        if (visible)
        {
            // The margin lets a giant leave the screen fully before it goes: with a right edge at
            // 5 it is released once X passes 6.5.
            const auto min = visible->Min() - Engine::Vector2{GiantScreenExitMargin, GiantScreenExitMargin};
            const auto max = visible->Max() + Engine::Vector2{GiantScreenExitMargin, GiantScreenExitMargin};
            gone = gone || giant.Position.X < min.X || giant.Position.Y < min.Y || giant.Position.X > max.X ||
                   giant.Position.Y > max.Y;
        }
        if (gone)
        {
            // A giant that ends in this step makes no further contact; the release also shifts
            // later entries, which this backward walk has already visited.
            ReleaseGiant(i);
            continue;
        }
        UpdateGiantContacts(giant, deltaTime);
        if (ClearPending())
            return;
    }
}

// Hits an enemy at once on first touch, then again each TickInterval while it stays in the radius.
// Contacts not seen in this pass are closed and forgotten, so an enemy that leaves and returns is
// hit at once again.
void RocketMissileService::UpdateGiantContacts(ActiveGiant& giant, float deltaTime)
{
    _giantContactBuffer.clear();
    const auto& data = giant.Data;
    {
        const auto hits = Engine::PhysicsWorld::Current().OverlapCircle(giant.Position, data.ContactRadius,
                                                                        CollisionConfig::AreaEffectQueryFilter);
        for (const auto& hit : hits)
        {
            const auto enemy = AoEDamageHelper::TryGetHittable(hit, data.CanSeeStealth, data.CanAttackAir);
            if (!enemy || !_giantContactBuffer.insert(enemy->InstanceId()).second)
                continue;
            const auto id = enemy->InstanceId();
            auto found = std::find_if(giant.Contacts.begin(), giant.Contacts.end(),
                                      [id](const GiantContact& contact) { return contact.InstanceId == id; });
            if (found == giant.Contacts.end())
            {
                giant.Contacts.push_back({.InstanceId = id, .TickRemaining = data.TickInterval, .TextHandle = {}});
                // GiantHit gets a reference into Contacts, so nothing may be added to that vector
                // during the call.
                GiantHit(giant, giant.Contacts.back(), enemy);
            }
            else
            {
                found->TickRemaining -= deltaTime;
                if (found->TickRemaining > 0)
                    continue;
                // The timer restarts in full and drops any overshoot. With an interval of 0.5 and
                // steps of 0.2, it falls to 0.3, 0.1 and -0.1, so hits come every third step, 0.6
                // s apart.
                found->TickRemaining = data.TickInterval;
                GiantHit(giant, *found, enemy);
            }
            if (ClearPending())
                return;
        }
    }
    // Closes the texts of enemies out of reach. On an early return above this is skipped, and
    // ReleaseGiant closes whatever contacts remain.
    for (auto i = giant.Contacts.size(); i-- > 0;)
    {
        if (_giantContactBuffer.contains(giant.Contacts[i].InstanceId))
            continue;
        if (_damageTextService)
            _damageTextService->CloseAccumulatedText(giant.Contacts[i].TextHandle);
        giant.Contacts.erase(giant.Contacts.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void RocketMissileService::GiantHit(ActiveGiant& giant, GiantContact& contact, const Engine::Handle<EnemyFacade>& enemy)
{
    const auto& data = giant.Data;
    const auto position = enemy->Position();
    const auto payload =
        DamagePayload::ForUnitAttack(static_cast<float>(data.TickDamage), data.Element, data.RelicMultiplier,
                                     data.SourceUnitConfigId, data.CanSeeStealth, data.CanAttackAir, false);
    const auto dealt = _combatService.ApplyDirectDamage(enemy->Model(), payload);
    if (dealt < 1)
        return;
    // AccumulateDamage returns false when the contact has no text that can take the amount, as on
    // its first hit; a new one is then opened and given the same damage, so none is lost from the
    // number.
    if (_damageTextService && !_damageTextService->AccumulateDamage(contact.TextHandle, dealt, position))
    {
        contact.TextHandle = _damageTextService->OpenAccumulatedText(position, FloatingTextStyle::FireDamage);
        _damageTextService->AccumulateDamage(contact.TextHandle, dealt, position);
    }
    if (_vfxService)
        _vfxService->SpawnEffect(position, HitVfxKey, GiantHitVfxScale);
}

// Ends a giant's texts, effect and loop sound, then keeps the object for reuse. The pointer is
// moved out first, because the erase destroys its slot.
void RocketMissileService::ReleaseGiant(std::size_t index)
{
    auto giant = std::move(_activeGiants[index]);
    _activeGiants.erase(_activeGiants.begin() + static_cast<std::ptrdiff_t>(index));
    if (_damageTextService)
        for (const auto& contact : giant->Contacts)
            _damageTextService->CloseAccumulatedText(contact.TextHandle);
    giant->Contacts.clear();
    if (giant->Vfx)
        giant->Vfx->Despawn();
    giant->Vfx = nullptr;
    if (giant->LoopSfxHandle != 0 && _audioService)
        _audioService->StopSfxLoop(giant->LoopSfxHandle);
    giant->LoopSfxHandle = 0;
    _giantPool.push_back(std::move(giant));
}

// Ends everything in flight without explosions or damage. Giants go through ReleaseGiant from the
// back, as each call erases its entry.
void RocketMissileService::ClearAllInternal()
{
    for (auto& missile : _active)
        if (missile.Vfx)
            missile.Vfx->Despawn();
    _active.clear();
    for (auto& split : _activeSplits)
        if (split.Vfx)
            split.Vfx->Despawn();
    _activeSplits.clear();
    for (auto i = _activeGiants.size(); i-- > 0;)
        ReleaseGiant(i);
}

} // namespace Quellmark
