#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/services/ITickService.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Loop;
}

namespace Tavrik::Services {

class TickServiceHost;

// Keeps one subscription list per kind of call and calls the due entries from a host component on an
// object of its own that survives scene loads. A pass walks its list by index from the newest entry to
// the oldest, in place, so callbacks may subscribe and remove entries, their own included, while it
// runs; each entry is called at most once a pass, also when removals move it down the list.
class TickService final : public ITickService
{
public:
    static constexpr TypeDeclaration<TickService> Declared{"Tavrik.Services", "TickService"};

    struct TickData
    {
        int Id = 0;
        ITickService::Action Action;
        float DeltaTime = 0.0f;
        bool TimeOverflowToNextTick = false;
        bool RealTime = false;
        float LastTickTime = 0.0f;
        Engine::OwnerRef Subscriber;
        // The pass that last called the entry.
        std::uint64_t CalledInPass = 0;

        std::size_t Hash() const { return static_cast<std::size_t>(Id); }
        friend bool operator==(const TickData& a, const TickData& b) { return a.Id == b.Id; }
    };

    // Reads the game, real-time and fixed-step clocks of `loop`.
    explicit TickService(Engine::Loop& loop);
    TickService(const TickService&) = delete;
    TickService& operator=(const TickService&) = delete;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    void SubscribeOnUpdate(Action action, float deltaTime = 0.0f, bool timeOverflowToNextTick = false,
                           bool realTime = false) override;
    void SubscribeOnLateUpdate(Action action, float deltaTime = 0.0f, bool timeOverflowToNextTick = false,
                               bool realTime = false) override;
    void SubscribeOnFixedUpdate(Action action) override;

    void Unsubscribe(const Action& action) override;
    void UnsubscribeOnUpdate(const Action& action) override;
    void UnsubscribeOnFixedUpdate(const Action& action) override;
    void UnsubscribeOnLateUpdate(const Action& action) override;

    void UnsubscribeAllOnUpdate() override;
    void UnsubscribeAllOnUpdate(const Engine::OwnerRef& subscriber) override;
    void UnsubscribeAllOnFixedUpdate() override;
    void UnsubscribeAllOnFixedUpdate(const Engine::OwnerRef& subscriber) override;
    void UnsubscribeAllOnLateUpdate() override;
    void UnsubscribeAllOnLateUpdate(const Engine::OwnerRef& subscriber) override;
    void UnsubscribeAll() override;
    void UnsubscribeAll(const Engine::OwnerRef& subscriber) override;

    // Destroys the host object and empties the lists; no pass runs afterwards.
    void Dispose() override;

    const std::vector<TickData>& OnUpdateList() const { return _onUpdateList; }
    const std::vector<TickData>& OnFixedUpdateList() const { return _onFixedUpdateList; }
    const std::vector<TickData>& OnLateUpdateList() const { return _onLateUpdateList; }

private:
    void Subscribe(std::vector<TickData>& list, Action action, float deltaTime, bool timeOverflowToNextTick,
                   bool realTime);
    static void RemoveOne(std::vector<TickData>& list, const Action& action);
    static void RemoveOwner(std::vector<TickData>& list, const Engine::OwnerRef& subscriber);

    void OnUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();
    void RunPass(std::vector<TickData>& list);
    float ClockOf(bool realTime) const;

    Engine::Loop& _loop;
    Engine::Handle<TickServiceHost> _tickObject;
    std::vector<TickData> _onUpdateList;
    std::vector<TickData> _onFixedUpdateList;
    std::vector<TickData> _onLateUpdateList;
    int _tickDataIdRef = 0;
    std::uint64_t _passes = 0;
    Engine::LifetimeToken _lifetime;
};

} // namespace Tavrik::Services
