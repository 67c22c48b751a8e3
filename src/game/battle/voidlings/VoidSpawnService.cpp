/*
 * Runs the allied voidlings from summoning to removal around one list, _active. Spawn and the
 * chain spawn after a kill both go through Place, which fills the list up to its limit; each
 * update walks it, drops the dead and lets the living move or strike. The nearest-voidling search
 * reads the same list through two caches, the kept places and the box around them, checked against
 * counters of list, transform and doom changes. Code that alters _active therefore has to raise
 * _listChanges, or the search may answer from an old box.
 */
#include "game/battle/voidlings/VoidSpawnService.h"

#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "engine/scene/DoomCount.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/PrivateSeeds.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/damage/DamageCalculator.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemySpawnerService.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/EnemyModel.h"
#include "game/platform/pools/IPrefabPool.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>

namespace Quellmark {

// The service pointers may be null and each is tested before use: without the random service
// voidlings appear right at the origin and none is superior.
VoidSpawnService::VoidSpawnService(IPrefabPool<VoidlingFacade>& pool, IEnemySpawnerService& enemySpawnerService,
                                   ICombatService& combatService, Tavrik::Services::IRngService* rngService,
                                   Tavrik::Services::IMessageBrokerService* messageBroker,
                                   Contracts::IDamageTextService* damageTextService, CameraController* cameraController)
    : ReentrantTickService("VoidSpawnService")
    , _pool(pool)
    , _enemySpawnerService(enemySpawnerService)
    , _combatService(combatService)
    , _rngService(rngService)
    , _damageTextService(damageTextService)
    , _messageBroker(messageBroker)
    , _cameraController(cameraController)
    , _varianceRng(Tavrik::Services::PrivateSeeds::For("VoidSpawnService"))
{
    _searched.reserve(MaxActiveVoidlings);
}

// Only Spawn uses these values; a chain spawn hands Place its own position and distances. They are
// stored as given, since RandomRingOffset puts them in order.
void VoidSpawnService::SetSpawnPlacement(std::optional<Engine::Vector2> origin, float minDistance, float maxDistance)
{
    _hasSpawnOriginOverride = origin.has_value();
    _spawnOriginOverride = origin.value_or(Engine::Vector2{});
    _spawnMinDistance = minDistance;
    _spawnMaxDistance = maxDistance;
}

void VoidSpawnService::Spawn(Engine::Vector2 origin, std::int32_t count, const VoidlingStats& stats,
                             std::int32_t attackDamage, std::int32_t casterUnitConfigId)
{
    // An id of 0 or less keeps the caster set before. Strikes read this field at the moment of the
    // blow, so a new caster is also credited for voidlings already on the board.
    if (casterUnitConfigId > 0)
        _casterUnitConfigId = casterUnitConfigId;
    if (_hasSpawnOriginOverride)
        origin = _spawnOriginOverride;
    Place(origin, count, stats, attackDamage, _spawnMinDistance, _spawnMaxDistance);
}

void VoidSpawnService::SetChainSpawn(bool enabled, const VoidlingStats& stats, std::int32_t attackDamage,
                                     std::int32_t countPerKill)
{
    _chainSpawnEnabled = enabled;
    _chainSpawnStats = stats;
    _chainSpawnDamage = attackDamage;
    _chainSpawnCount = std::max(countPerKill, 1);
}

void VoidSpawnService::SetSuperiorVoidling(bool enabled, float chancePercent,
                                           const VoidlingStatMultipliers& multipliers, std::int32_t casterUnitConfigId)
{
    _superiorEnabled = enabled;
    _superiorChancePercent = chancePercent;
    _superiorMultipliers = multipliers;
    _superiorCasterUnitConfigId = casterUnitConfigId;
}

// A negative minimum counts as 0, and a maximum below the minimum is raised to it. A maximum of 0
// or less gives no offset.
Engine::Vector2 VoidSpawnService::RandomRingOffset(float minDistance, float maxDistance)
{
    if (maxDistance <= 0 || !_rngService)
        return {};
    const auto angle = static_cast<float>(_rngService->Range(0.0f, 2.0f * std::numbers::pi_v<float>));
    const float low = std::max(minDistance, 0.0f);
    const float high = std::max(maxDistance, low);
    // Drawn over the squared radius, so the ring's area is covered evenly.
    const auto radiusSq = static_cast<float>(_rngService->Range(low * low, high * high));
    // With distances 3 and 4.5 the draw runs from 9 to 20.25; its middle, 14.625, gives a radius
    // of about 3.82, a little outside the plain middle of 3.75.
    return Engine::Vector2{std::cos(angle), std::sin(angle)} * std::sqrt(radiusSq);
}

// Adds up to `count` voidlings but stops at the limit, which also counts dead ones that no update
// has removed yet: with 48 listed, a request for 5 places 2.
void VoidSpawnService::Place(Engine::Vector2 origin, std::int32_t count, const VoidlingStats& stats,
                             std::int32_t attackDamage, float minDistance, float maxDistance)
{
    if (count < 1)
        return;
    if (attackDamage < 1)
        attackDamage = DefaultVoidlingAttackDamage;
    bool superiorPlaced = false;
    for (std::int32_t placed = 0; placed < count && ActiveCount() < MaxActiveVoidlings; ++placed)
    {
        const auto offset = RandomRingOffset(minDistance, maxDistance);
        VoidlingSpawnData data{.Stats = stats, .AttackDamage = attackDamage, .SpawnPosition = origin + offset};
        auto key = PrefabKey;
        if (_superiorEnabled && _rngService &&
            Tavrik::Services::RngServiceExtensions::CheckChance(*_rngService, _superiorChancePercent))
        {
            const auto& mul = _superiorMultipliers;
            // Grown from the plain stats passed in, so one superior voidling does not affect the
            // next: 50 damage at a multiplier of 1.5 becomes 75. Health and damage stay at 1 or
            // more after rounding.
            data.Stats.MaxHp = std::max(1, Engine::RoundToInt(static_cast<float>(stats.MaxHp) * mul.HpMul));
            data.Stats.MoveSpeed = stats.MoveSpeed * mul.MoveSpeedMul;
            data.Stats.AttackSpeed = stats.AttackSpeed * mul.AttackSpeedMul;
            data.AttackDamage = std::max(1, Engine::RoundToInt(static_cast<float>(attackDamage) * mul.DamageMul));
            key = SuperiorPrefabKey;
            superiorPlaced = true;
        }
        Engine::Handle<VoidlingFacade> voidling;
        try
        {
            voidling = _pool.Spawn(key, data);
        }
        catch (const Engine::ArgumentError&)
        {
            // No template for the key: nobody more is summoned this time.
            break;
        }
        if (!voidling)
            break;
        // Ids start at 1, which leaves 0 free to mean no voidling in TryGetVoidlingById.
        voidling->SetInstanceId(++_nextInstanceId);
        _active.push_back(std::move(voidling));
        ++_listChanges;
    }
    if (superiorPlaced && _superiorCasterUnitConfigId != 0 && _messageBroker)
        _messageBroker->Publish(UnitSubSkillProcMessage{.UnitConfigId = _superiorCasterUnitConfigId,
                                                        .SubSkillId = UnitSubSkillIds::MindControlLv3SuperiorVoidling});
}

void VoidSpawnService::Update(float deltaTime)
{
    if (deltaTime > 0 && !_active.empty())
        RunUpdate(deltaTime);
}

// Moves the last voidling into the gap instead of shifting the rest. In UpdateInternal's backward
// walk that one has had its turn or arrived during the update, so none is skipped.
void VoidSpawnService::RemoveAt(std::size_t index)
{
    const auto voidling = _active[index];
    _active[index] = _active.back();
    _active.pop_back();
    ++_listChanges;
    if (voidling)
        _pool.Despawn(voidling);
}

void VoidSpawnService::UpdateInternal(float deltaTime)
{
    // The voidlings read the spawner's list in place until the first strike: a strike may kill, and a
    // chain spawn or a hit may change the list or clear the field, so it is copied, as it stands then,
    // into storage kept from the frame before, and read there for the rest of the update. Nothing before
    // a strike changes the list, and most frames have none: the copy of a thousand handles and their
    // release changed two counts each. An update within one (a strike's hit that asked for it) reads a
    // list of its own and leaves the outer one's as it found it.
    struct ReleaseCopy
    {
        VoidSpawnService& Service;
        const std::vector<Engine::Handle<EnemyFacade>>* Outer;
        std::vector<Engine::Handle<EnemyFacade>> OuterCopy;
        // Runs on each way out, early returns included. Clearing drops the enemy handles but keeps
        // the storage for the next frame; a nested update then puts the outer one's copy back.
        ~ReleaseCopy()
        {
            Service._enemiesSeen.clear();
            if (Outer)
                Service._enemiesSeen = std::move(OuterCopy);
            Service._enemies = Outer;
        }
    } release{*this, _enemies, {}};
    if (release.Outer)
        release.OuterCopy = std::move(_enemiesSeen);
    _enemies = &_enemySpawnerService.ActiveEnemies();
    std::optional<Engine::Rect> area;
    if (_cameraController)
    {
        const auto rect = _cameraController->ComputeViewportWorldRect(OnscreenTargetMargin);
        if (std::isfinite(rect.X) && std::isfinite(rect.Y) && std::isfinite(rect.Width) && std::isfinite(rect.Height))
            area = rect;
    }
    // Walked from the end, so voidlings added by a chain spawn land behind the walk and are not
    // reached by it.
    for (auto i = _active.size(); i-- > 0;)
    {
        // A strike by an earlier voidling may have asked for the field to be cleared; the rest
        // then get no turn.
        if (ClearPending())
            return;
        if (i >= _active.size())
            continue;
        // Held as a copy, because a chain spawn can make _active reallocate while RunBehaviour
        // still uses the handle.
        const auto voidling = _active[i];
        if (!voidling || !voidling->IsAlive())
        {
            RemoveAt(i);
            continue;
        }
        RunBehaviour(voidling, deltaTime, area ? &*area : nullptr);
    }
}

void VoidSpawnService::HoldEnemies()
{
    if (_enemies == &_enemiesSeen)
        return;
    _enemiesSeen.assign(_enemies->begin(), _enemies->end());
    _enemies = &_enemiesSeen;
}

// One voidling's turn: idle without a target, step towards one beyond attack range, or else try to
// strike. The target's place and model are taken before the strike, since the blow may kill it.
void VoidSpawnService::RunBehaviour(const Engine::Handle<VoidlingFacade>& voidling, float deltaTime,
                                    const Engine::Rect* targetArea)
{
    const auto& enemies = *_enemies;
    if (enemies.empty())
    {
        voidling->PlayIdleAnimation();
        return;
    }
    constexpr float AnyDistance = std::numeric_limits<float>::infinity();
    const auto from = voidling->Position();
    // The voidlings move after the crowd: while no enemy has been placed since, where the spawner kept
    // them is where they stand (asked again for each voidling, since a strike may change that).
    constexpr Engine::Rect Anywhere{-AnyDistance, -AnyDistance, AnyDistance, AnyDistance};
    const auto target = EnemySpawnerService::FindNearestHostileEnemyInRange(
        from, AnyDistance, enemies, targetArea ? *targetArea : Anywhere, _enemySpawnerService.KeptPlaces());
    if (!target || !target->Model())
    {
        voidling->PlayIdleAnimation();
        return;
    }
    const auto targetPosition = target->Position();
    const auto toTarget = targetPosition - from;
    const auto& model = *voidling->Model();
    if (toTarget.SqrLength() > model.AttackRange * model.AttackRange)
    {
        const float distance = toTarget.Length();
        if (distance > 0)
        {
            voidling->FaceTarget(targetPosition);
            voidling->UpdateMovement(deltaTime, BlendSeparation(*voidling, toTarget * (1 / distance)));
        }
        return;
    }
    voidling->FaceTarget(targetPosition);
    if (!voidling->TryAttack(deltaTime))
    {
        if (voidling->IsPlayingMoveAnimation())
            voidling->PlayIdleAnimation();
        return;
    }
    voidling->PlayAttackAnimation();
    HoldEnemies();
    const auto enemyModel = target->Model();
    // Tells a killing blow from a hit on an enemy already dead, so one death summons once.
    const bool wasAlive = enemyModel->IsAlive.Value();
    const auto instanceId = voidling->InstanceId();
    const auto dealt = _combatService.ApplyEnemyVsEnemyAttack(enemyModel, model.AttackDamage, _casterUnitConfigId);
    if (dealt > 0 && _damageTextService)
        _damageTextService->ShowDamageText(dealt, targetPosition, FloatingTextStyle::VoidDamage);
    // A boss is not turned on the voidling; another enemy gets the id of its latest striker, even
    // when the blow dealt nothing.
    if (!enemyModel->IsBoss)
        enemyModel->AggroVoidlingInstanceId = instanceId;
    if (ClearPending())
        return;
    if (wasAlive && _chainSpawnEnabled && !enemyModel->IsAlive.Value())
        Place(targetPosition, _chainSpawnCount, _chainSpawnStats, _chainSpawnDamage, ChainMinSpawnDistance,
              ChainMaxSpawnDistance);
}

// Sums a push away from each living neighbour within SeparationRadius, fading evenly from 1 at
// contact to 0 at the edge, and adds it to the unit direction `seek`. A neighbour 0.3 away pushes
// with 1 - 0.3 / 0.6 = 0.5, or 0.55 after the weight of 1.1. If push and seek cancel out, seek is
// kept.
Engine::Vector2 VoidSpawnService::BlendSeparation(const VoidlingFacade& self, Engine::Vector2 seek) const
{
    const auto position = self.Position();
    Engine::Vector2 separation;
    for (const auto& other : _active)
    {
        if (!other || other.TryGet() == &self || !other->IsAlive())
            continue;
        const auto away = position - other->Position();
        const float distanceSq = away.SqrLength();
        if (distanceSq >= SeparationRadius * SeparationRadius)
            continue;
        // Within 0.001 the offset is too short to give a direction, so a full push replaces it;
        // ids 1 and 2 head 2.399963 radians apart.
        if (distanceSq <= 0.000001f)
        {
            // On the same spot: each goes its own way, fixed by its id.
            const float angle = static_cast<float>(self.InstanceId()) * GoldenAngle;
            separation = separation + Engine::Vector2{std::cos(angle), std::sin(angle)};
            continue;
        }
        const float distance = std::sqrt(distanceSq);
        separation = separation + away * (1 / distance) * (1 - distance / SeparationRadius);
    }
    if (separation.SqrLength() < 1e-10f)
        return seek;
    const auto blended = seek + separation * SeparationWeight;
    const float length = blended.Length();
    return length > 0.0001f ? blended * (1 / length) : seek;
}

// First tries to rule out the whole list by the box, then measures each living voidling. A place
// exactly at maxRange counts, and of two equally near the one listed first wins.
Engine::Handle<VoidlingFacade> VoidSpawnService::TryGetNearestVoidling(Engine::Vector2 from, float maxRange) const
{
    if (maxRange <= 0 || _active.empty())
        return {};
    float bestSq = maxRange * maxRange;
    if (!SearchBoundHolds())
        DrawSearchBound();
    if (_bound.Usable)
    {
        // A squared distance never falls as the offset's sides grow, so the box's nearest point is no
        // farther, as worked out here, than any place in it: beyond the range from it, none is in range.
        // A place that is not a number is in no box and never in range.
        if (_bound.Empty)
            return {};
        // Zero while the point lies between the box's sides. With sides at 2 and 5, x = 9 gives 4,
        // and a range of 3 is ruled out, as 16 is more than 9.
        const float dx =
            from.X < _bound.Low.X ? _bound.Low.X - from.X : (from.X > _bound.High.X ? from.X - _bound.High.X : 0.0f);
        const float dy =
            from.Y < _bound.Low.Y ? _bound.Low.Y - from.Y : (from.Y > _bound.High.Y ? from.Y - _bound.High.Y : 0.0f);
        if (Engine::Vector2{dx, dy}.SqrLength() > bestSq)
            return {};
    }
    // Every enemy asks this every frame: each voidling is read through one look-up of its handle.
    const Engine::Handle<VoidlingFacade>* best = nullptr;
    for (const auto& handle : _active)
    {
        const auto* voidling = handle.TryGet();
        if (!voidling || !voidling->IsAlive())
            continue;
        const float distanceSq =
            (SearchedPlace(static_cast<std::size_t>(&handle - _active.data()), *voidling) - from).SqrLength();
        if (distanceSq <= bestSq && (!best || distanceSq < bestSq))
        {
            best = &handle;
            bestSq = distanceSq;
        }
    }
    return best ? *best : Engine::Handle<VoidlingFacade>();
}

// Slots go by list index, and RemoveAt may put another voidling there, hence the comparison with
// the kept pointer, which is never followed.
Engine::Vector2 VoidSpawnService::SearchedPlace(std::size_t index, const VoidlingFacade& voidling) const
{
    if (_searched.size() < _active.size())
        _searched.resize(_active.size());
    auto& kept = _searched[index];
    const auto now = Engine::Transform::ChangeCount();
    const auto dooms = Engine::DoomCount();
    if (kept.Voidling == &voidling && kept.Dooms == dooms &&
        (kept.At == now || voidling.Owner().Transform().LastChangeInHierarchy() <= kept.At))
    {
        // The place has just been shown to hold up to now, so moving the mark forward lets the
        // next look-up pass on the cheap equality alone.
        kept.At = now;
        return kept.Place;
    }
    kept = {&voidling, voidling.Position(), now, dooms};
    return kept.Place;
}

// Transform changes since the drawing have to equal enemy placements: 120 of each keep the box,
// while 121 changes against 120 placements mean something else moved. A box marked unusable is
// kept by the same test, which saves climbing the parents again.
bool VoidSpawnService::SearchBoundHolds() const
{
    const auto& bound = _bound;
    return bound.Drawn && bound.AtListChange == _listChanges && bound.Dooms == Engine::DoomCount() &&
           Engine::Transform::ChangeCount() - bound.AtChange == EnemyFacade::Placements() - bound.AtPlacements;
}

// Built aside and stored at the end with the counts that SearchBoundHolds compares. Dead voidlings
// still listed can widen the box, which costs only a missed shortcut, as the search itself skips
// them.
void VoidSpawnService::DrawSearchBound() const
{
    SearchBound bound;
    bound.Drawn = true;
    bound.Usable = true;
    for (std::size_t i = 0; i < _active.size(); ++i)
    {
        const auto* voidling = _active[i].TryGet();
        if (!voidling)
            continue;
        // Doomed components are still the objects' until the frame ends: they count as well.
        for (const auto* object = &voidling->Owner(); object && bound.Usable; object = object->ParentObject())
            for (std::size_t c = 0; c < object->ComponentCount(); ++c)
                if (dynamic_cast<const EnemyFacade*>(&object->ComponentInPlace(c)))
                {
                    bound.Usable = false;
                    break;
                }
        if (!bound.Usable)
            break;
        // A place that is not a number is never in range.
        const auto place = SearchedPlace(i, *voidling);
        if (std::isnan(place.X) || std::isnan(place.Y))
            continue;
        // The first place sets both corners, so the default corners never stretch the box. With no
        // place found it stays empty and the search returns at once.
        if (bound.Empty)
        {
            bound.Low = place;
            bound.High = place;
            bound.Empty = false;
            continue;
        }
        bound.Low = {std::min(bound.Low.X, place.X), std::min(bound.Low.Y, place.Y)};
        bound.High = {std::max(bound.High.X, place.X), std::max(bound.High.Y, place.Y)};
    }
    bound.AtChange = Engine::Transform::ChangeCount();
    bound.AtPlacements = EnemyFacade::Placements();
    bound.Dooms = Engine::DoomCount();
    bound.AtListChange = _listChanges;
    _bound = bound;
}

Engine::Handle<VoidlingFacade> VoidSpawnService::TryGetVoidlingById(std::int32_t instanceId) const
{
    if (instanceId == 0)
        return {};
    for (const auto& voidling : _active)
        if (voidling && voidling->IsAlive() && voidling->InstanceId() == instanceId)
            return voidling;
    return {};
}

void VoidSpawnService::ApplyDamageToVoidling(const Engine::Handle<VoidlingFacade>& target, std::int32_t damage)
{
    if (damage < 1 || !target || !target->IsAlive())
        return;
    // Both ends are included, so the percentage runs from 95 to 105. The draw comes from the
    // service's own generator and not from _rngService.
    std::uniform_int_distribution<std::int32_t> variance(VarianceMinPercent, VarianceMaxPercentExclusive - 1);
    const auto dealt = DamageCalculator::ApplyVariance(damage, variance(_varianceRng));
    target->ApplyDamage(dealt);
    if (dealt >= 1 && _damageTextService)
        _damageTextService->ShowDamageText(dealt, target->Position(), FloatingTextStyle::AllyDamage);
}

// Chain spawn, the superior form and the caster credit have to be set again afterwards. Numbering
// goes on from the last id, so one that an enemy still remembers does not match a newcomer.
void VoidSpawnService::ClearAllInternal()
{
    for (auto i = _active.size(); i-- > 0;)
        if (_active[i])
            _pool.Despawn(_active[i]);
    _active.clear();
    ++_listChanges;
    _chainSpawnEnabled = false;
    _superiorEnabled = false;
    _casterUnitConfigId = 0;
}

} // namespace Quellmark
