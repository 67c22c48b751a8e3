#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Quellmark {

class BountyIndicatorView;
class CameraController;
class GameSessionModel;
class IEnemySpawnerService;

// Keeps a marker on every living bounty enemy: over its head, pointing down at it, while it is on
// screen; on the inner edge of the visible board, pointing out towards it, while it is not. Markers
// glide to their places and turn the short way round, after every frame's moves and in real time, so
// they keep pace at any battle speed.
class IBountyIndicatorService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IBountyIndicatorService> Declared{"Quellmark.Battle",
                                                                                         "IBountyIndicatorService"};

    virtual ~IBountyIndicatorService() = default;

    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
};

class BountyIndicatorService final : public IBountyIndicatorService
{
public:
    static constexpr float EdgeMarginWorld = 0.7f;
    static constexpr float DefaultHeadOffsetWorld = 1.1f;
    static constexpr float PositionSmoothing = 16.0f;
    static constexpr float AngleSmoothing = 12.0f;

    struct Placement
    {
        Engine::Vector2 Target;
        float Angle = 0.0f;
    };

    BountyIndicatorService(const Tavrik::DataExtensions::IConfigsProvider& configs, GameSessionModel& session,
                           IEnemySpawnerService& spawner, const CameraController* camera,
                           Tavrik::Services::ITickService* tickService);
    ~BountyIndicatorService() override;
    BountyIndicatorService(const BountyIndicatorService&) = delete;
    BountyIndicatorService& operator=(const BountyIndicatorService&) = delete;

    void Initialize() override;
    void Shutdown() override;

    // Where a marker belongs for an enemy at `enemy` with its head `headOffset` above, inside the
    // visible rectangle `visible`, and which way its pointer aims.
    static Placement PlaceFor(Engine::Vector2 enemy, float headOffset, const Engine::Rect& visible);
    // The angle a step of `dt` seconds turns from `current` towards `target`, the short way round.
    static float TurnTowards(float current, float target, float dt);

    float HeadOffsetOf(std::int32_t bountyId) const;
    void OnLateUpdate(float dt);
    const Engine::Handle<BountyIndicatorView>* MarkerOf(std::int32_t instanceId) const;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    Engine::Rect VisibleRect() const;
    void Spawn(std::int32_t instanceId, Engine::Vector2 enemy, float headOffset);
    void Move(BountyIndicatorView& marker, Engine::Vector2 enemy, float headOffset, float dt);
    void Despawn(const Engine::Handle<BountyIndicatorView>& marker);
    IPrefabPool<BountyIndicatorView>* Pool();

    GameSessionModel& _session;
    IEnemySpawnerService& _spawner;
    const CameraController* _camera;
    Tavrik::Services::ITickService* _tickService;
    std::map<std::int32_t, Engine::Handle<BountyIndicatorView>> _indicators;
    std::vector<std::int32_t> _removalBuffer;
    std::map<std::int32_t, float> _headOffsetByBountyId;
    IPrefabPool<BountyIndicatorView>* _pool = nullptr;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
