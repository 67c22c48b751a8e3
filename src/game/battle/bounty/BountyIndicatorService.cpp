/*
 * Places, glides and retires one marker for each living enemy listed in the session's active
 * bounties. Each late update first drops markers whose enemy has left that list, then asks the
 * spawner for the others and either spawns a marker or moves the one it has. PlaceFor computes the
 * spot and angle for both cases, so a new marker starts exactly where a moving one would end up.
 * Nothing runs until Initialize subscribes to the tick service; Shutdown ends the subscription and
 * hands the markers back to the pool.
 */
#include "game/battle/bounty/BountyIndicatorService.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/bounty/BountyIndicatorView.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {

namespace {

// Against 0 the relative part can't match, as no value is below a millionth of itself, so just
// zero and a few of the tiniest floats pass. It serves to keep PlaceFor from dividing by zero.
bool Approximately(float value, float zero)
{
    return std::abs(value - zero) <
           std::max(1e-6f * std::max(std::abs(value), std::abs(zero)), 8 * std::numeric_limits<float>::denorm_min());
}

// The share of the remaining way to cover in `dt` seconds. Being exponential, it doesn't depend on
// the frame rate: two steps of 1/120 s leave the same rest as one of 1/60 s. At rate 16 and 1/60 s
// it is about 0.23.
float Smoothing(float rate, float dt)
{
    return std::clamp(1.0f - std::exp(-rate * dt), 0.0f, 1.0f);
}

} // namespace

BountyIndicatorService::BountyIndicatorService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                               GameSessionModel& session, IEnemySpawnerService& spawner,
                                               const CameraController* camera,
                                               Tavrik::Services::ITickService* tickService)
    : _session(session)
    , _spawner(spawner)
    , _camera(camera)
    , _tickService(tickService)
{
    try
    {
        for (const auto& row : configs.EnumerateConfigs<BountyConfig>())
            _headOffsetByBountyId[row.Id] = row.IndicatorYOffset;
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // Without the table every marker takes the default height.
    }
}

BountyIndicatorService::~BountyIndicatorService()
{
    // The tick service holds a pointer to this object, so the subscription must not outlive it.
    if (_subscribed && _tickService)
        _tickService->UnsubscribeOnLateUpdate({this, &BountyIndicatorService::OnLateUpdate});
}

void BountyIndicatorService::Initialize()
{
    if (_subscribed || !_tickService)
        return;
    _tickService->SubscribeOnLateUpdate({this, &BountyIndicatorService::OnLateUpdate}, 0.0f, false, true);
    _subscribed = true;
}

void BountyIndicatorService::Shutdown()
{
    if (_subscribed && _tickService)
        _tickService->UnsubscribeOnLateUpdate({this, &BountyIndicatorService::OnLateUpdate});
    _subscribed = false;
    // Despawn leaves the map alone, so the loop may run over it; the entries are cleared
    // afterwards.
    for (const auto& [id, marker] : _indicators)
        Despawn(marker);
    _indicators.clear();
}

float BountyIndicatorService::HeadOffsetOf(std::int32_t bountyId) const
{
    const auto found = _headOffsetByBountyId.find(bountyId);
    // An offset of zero or less counts as not set and gives the default.
    return found != _headOffsetByBountyId.end() && found->second > 0 ? found->second : DefaultHeadOffsetWorld;
}

Engine::Rect BountyIndicatorService::VisibleRect() const
{
    if (_camera)
        return _camera->ComputeViewportWorldRect(0);
    // Without a camera the rectangle is so large that enemies count as on screen and markers stay
    // over their heads.
    constexpr float Far = 1e9f;
    return {-Far, -Far, 2 * Far, 2 * Far};
}

BountyIndicatorService::Placement BountyIndicatorService::PlaceFor(Engine::Vector2 enemy, float headOffset,
                                                                   const Engine::Rect& visible)
{
    float left = visible.X + EdgeMarginWorld;
    float right = visible.XMax() - EdgeMarginWorld;
    float bottom = visible.Y + EdgeMarginWorld;
    float top = visible.YMax() - EdgeMarginWorld;
    // A view narrower than both margins would turn the rectangle inside out: from 0 to 1 it gives
    // left 0.7 and right 0.3, so both become 0.5. std::clamp and the edge test below rely on
    // ordered bounds.
    if (left > right)
        left = right = visible.Center().X;
    if (bottom > top)
        bottom = top = visible.Center().Y;

    Engine::Vector2 target;
    // On screen the marker sits over the head, but no higher than the inner top edge: with top
    // 9.3, an enemy at 9 and an offset of 1.1 give 9.3, not 10.1.
    if (left <= enemy.X && enemy.X <= right && bottom <= enemy.Y && enemy.Y <= top)
        target = {enemy.X, std::min(enemy.Y + headOffset, top)};
    else
    {
        // Where the line from the centre to the enemy leaves the inner rectangle.
        const Engine::Vector2 centre{(left + right) / 2, (bottom + top) / 2};
        const Engine::Vector2 d = enemy - centre;
        // The smaller share of the line wins, as that edge is met first. With an inner rectangle
        // of -4..4 by -8..8 and an enemy at (8, 4), X gives 0.5 and Y gives 2, so the target is
        // (4, 2).
        float t = 1.0f;
        if (!Approximately(d.X, 0))
            t = std::min(t, ((d.X > 0 ? right : left) - centre.X) / d.X);
        if (!Approximately(d.Y, 0))
            t = std::min(t, ((d.Y > 0 ? top : bottom) - centre.Y) / d.Y);
        t = std::clamp(t, 0.0f, 1.0f);
        target = centre + d * t;
    }

    const Engine::Vector2 v = enemy - target;
    const float lengthSquared = v.X * v.X + v.Y * v.Y;
    // An enemy right on the inner top edge has its marker on top of it; there is no direction to
    // normalize, so the pointer aims down.
    if (lengthSquared < 1e-6f)
        return {target, 0.0f};
    const Engine::Vector2 u = v.Normalized();
    // Swapping the arguments and negating Y puts 0 straight down: an enemy below gives 0 degrees,
    // one to the right 90, one above 180.
    return {target, std::atan2(u.X, -u.Y) * 57.29578f};
}

float BountyIndicatorService::TurnTowards(float current, float target, float dt)
{
    float delta = target - current;
    // Wraps the difference into 0..360, then takes the short way: from 350 to 10 it is -340, which
    // becomes 20; from 10 to 350 it is 340, which becomes -20.
    delta = std::clamp(delta - 360.0f * std::floor(delta / 360.0f), 0.0f, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return current + Smoothing(AngleSmoothing, dt) * delta;
}

IPrefabPool<BountyIndicatorView>* BountyIndicatorService::Pool()
{
    // A failed lookup isn't remembered, so the next spawn tries again.
    if (!_pool)
        if (auto pool = Tavrik::Services::MainInstaller::TryResolve<IPrefabPool<BountyIndicatorView>>())
            _pool = pool->get();
    return _pool;
}

void BountyIndicatorService::Despawn(const Engine::Handle<BountyIndicatorView>& marker)
{
    // Uses the cached pool without a lookup, since a marker can exist only after Spawn has found
    // the pool.
    if (marker && _pool)
        _pool->Despawn(marker);
}

const Engine::Handle<BountyIndicatorView>* BountyIndicatorService::MarkerOf(std::int32_t instanceId) const
{
    const auto found = _indicators.find(instanceId);
    return found != _indicators.end() ? &found->second : nullptr;
}

void BountyIndicatorService::OnLateUpdate(float dt)
{
    const auto& active = _session.Bounty().ActiveBountyEnemies;
    // Ids are gathered first because erasing inside the loop would invalidate its iterator. This
    // comes before the early return, so the last marker goes too when the list is empty.
    _removalBuffer.clear();
    for (const auto& [id, marker] : _indicators)
        if (!active.contains(id))
            _removalBuffer.push_back(id);
    for (const auto id : _removalBuffer)
    {
        Despawn(_indicators[id]);
        _indicators.erase(id);
    }
    if (active.empty())
        return;

    for (const auto& [instanceId, bountyId] : active)
    {
        const auto enemy = _spawner.TryGetEnemy(instanceId);
        const bool alive = enemy && enemy->Model() && enemy->Model()->IsAlive.Value();
        const auto found = _indicators.find(instanceId);
        if (!alive)
        {
            if (found != _indicators.end())
            {
                Despawn(found->second);
                _indicators.erase(found);
            }
            continue;
        }
        const auto position = enemy->Owner().Transform().Position();
        const Engine::Vector2 at{position.X, position.Y};
        if (found != _indicators.end() && found->second)
            Move(*found->second, at, HeadOffsetOf(bountyId), dt);
        else
            Spawn(instanceId, at, HeadOffsetOf(bountyId));
    }
}

void BountyIndicatorService::Spawn(std::int32_t instanceId, Engine::Vector2 enemy, float headOffset)
{
    auto* pool = Pool();
    if (!pool)
        return;
    Engine::Handle<BountyIndicatorView> marker;
    // A failed spawn leaves no entry, so the next late update tries again.
    if (!pool->TrySpawn(BountyIndicatorView::PrefabKey, BountyIndicatorSpawnData{}, marker))
        return;
    const auto placement = PlaceFor(enemy, headOffset, VisibleRect());
    marker->Owner().Transform().SetPosition({placement.Target.X, placement.Target.Y, 0.0f});
    marker->SetPointerAngle(placement.Angle);
    _indicators[instanceId] = marker;
}

void BountyIndicatorService::Move(BountyIndicatorView& marker, Engine::Vector2 enemy, float headOffset, float dt)
{
    const auto placement = PlaceFor(enemy, headOffset, VisibleRect());
    auto& transform = marker.Owner().Transform();
    const auto position = transform.Position();
    const float k = Smoothing(PositionSmoothing, dt);
    transform.SetPosition({position.X + k * (placement.Target.X - position.X),
                           position.Y + k * (placement.Target.Y - position.Y), position.Z + k * (0.0f - position.Z)});
    marker.SetPointerAngle(TurnTowards(marker.CurrentAngle(), placement.Angle, dt));
}

} // namespace Quellmark
