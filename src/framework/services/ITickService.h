#pragma once

#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"

namespace Tavrik::Services {

// The single source of repeated calls: each frame, after all updates of a frame, at each fixed step, or
// once per interval. A per-frame or after-frame subscription may ask for an interval (the least time
// between two calls), for the time beyond a whole interval to carry into the next, and for the
// real-time clock instead of the game clock, which stands still at time scale 0. Callbacks receive the
// time since their previous call (since subscribing, for the first); fixed-step callbacks receive the
// fixed-step clock. Due callbacks run newest subscription first.
class ITickService
{
public:
    static constexpr TypeDeclaration<ITickService> Declared{"Tavrik.Services", "ITickService"};

    using Action = Engine::Callback<void(float)>;

    virtual ~ITickService() = default;

    virtual void SubscribeOnUpdate(Action action, float deltaTime = 0.0f, bool timeOverflowToNextTick = false,
                                   bool realTime = false) = 0;
    virtual void SubscribeOnLateUpdate(Action action, float deltaTime = 0.0f, bool timeOverflowToNextTick = false,
                                       bool realTime = false) = 0;
    virtual void SubscribeOnFixedUpdate(Action action) = 0;

    // Each removes one subscription of `action` (the oldest) from its list.
    virtual void Unsubscribe(const Action& action) = 0;
    virtual void UnsubscribeOnUpdate(const Action& action) = 0;
    virtual void UnsubscribeOnFixedUpdate(const Action& action) = 0;
    virtual void UnsubscribeOnLateUpdate(const Action& action) = 0;

    // Without a subscriber each empties its list; with one, each removes every entry of that owner (an
    // empty owner matches the callbacks without one).
    virtual void UnsubscribeAllOnUpdate() = 0;
    virtual void UnsubscribeAllOnUpdate(const Engine::OwnerRef& subscriber) = 0;
    virtual void UnsubscribeAllOnFixedUpdate() = 0;
    virtual void UnsubscribeAllOnFixedUpdate(const Engine::OwnerRef& subscriber) = 0;
    virtual void UnsubscribeAllOnLateUpdate() = 0;
    virtual void UnsubscribeAllOnLateUpdate(const Engine::OwnerRef& subscriber) = 0;
    virtual void UnsubscribeAll() = 0;
    virtual void UnsubscribeAll(const Engine::OwnerRef& subscriber) = 0;

    virtual void Dispose() = 0;
};

} // namespace Tavrik::Services
