/*
 * Calls subscribed actions from the host component's update, late update and fixed update, with
 * one list for each. The first two call an entry once its interval has gone by on the clock it
 * chose, while the fixed pass calls its entries at each step. The passes walk from the end of the
 * list to its start, so later subscribers run first. Actions may subscribe, unsubscribe or dispose
 * the service while a pass runs, which is why the passes work on copies and check the list again
 * after each call.
 */
#include "framework/services/TickService.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/TickServiceHost.h"

#include <algorithm>
#include <cmath>

namespace Tavrik::Services {

TickService::TickService(Engine::Loop& loop)
    : _loop(loop)
{
    auto host = Engine::SceneObject::Create("TickServiceHost");
    host->KeepAcrossLoads();
    _tickObject = host->AddComponent<TickServiceHost>();
    _tickObject->OnUpdate = {this, &TickService::OnUpdate};
    _tickObject->OnFixedUpdate = {this, &TickService::OnFixedUpdate};
    _tickObject->OnLateUpdate = {this, &TickService::OnLateUpdate};
}

void TickService::SubscribeOnUpdate(Action action, float deltaTime, bool timeOverflowToNextTick, bool realTime)
{
    Subscribe(_onUpdateList, std::move(action), deltaTime, timeOverflowToNextTick, realTime);
}

void TickService::SubscribeOnLateUpdate(Action action, float deltaTime, bool timeOverflowToNextTick, bool realTime)
{
    Subscribe(_onLateUpdateList, std::move(action), deltaTime, timeOverflowToNextTick, realTime);
}

void TickService::SubscribeOnFixedUpdate(Action action)
{
    if (!action)
        throw Engine::ArgumentNullError("action");
    TickData data;
    data.Id = ++_tickDataIdRef;
    // The owner is read before the move, which may leave action empty.
    data.Subscriber = action.Owner();
    data.Action = std::move(action);
    _onFixedUpdateList.push_back(std::move(data));
}

void TickService::Subscribe(std::vector<TickData>& list, Action action, float deltaTime, bool timeOverflowToNextTick,
                            bool realTime)
{
    if (!action)
        throw Engine::ArgumentNullError("action");
    TickData data;
    // A fresh id, even for the same action, lets RunPass tell an entry from one that took its
    // place during the call.
    data.Id = ++_tickDataIdRef;
    data.DeltaTime = deltaTime;
    data.TimeOverflowToNextTick = timeOverflowToNextTick;
    data.RealTime = realTime;
    // Starting from the current time makes the first call wait a full deltaTime.
    data.LastTickTime = ClockOf(realTime);
    data.Subscriber = action.Owner();
    data.Action = std::move(action);
    list.push_back(std::move(data));
}

void TickService::Unsubscribe(const Action& action)
{
    UnsubscribeOnUpdate(action);
    UnsubscribeOnFixedUpdate(action);
    UnsubscribeOnLateUpdate(action);
}

void TickService::UnsubscribeOnUpdate(const Action& action)
{
    RemoveOne(_onUpdateList, action);
}

void TickService::UnsubscribeOnFixedUpdate(const Action& action)
{
    RemoveOne(_onFixedUpdateList, action);
}

void TickService::UnsubscribeOnLateUpdate(const Action& action)
{
    RemoveOne(_onLateUpdateList, action);
}

void TickService::UnsubscribeAllOnUpdate()
{
    _onUpdateList.clear();
}

void TickService::UnsubscribeAllOnUpdate(const Engine::OwnerRef& subscriber)
{
    RemoveOwner(_onUpdateList, subscriber);
}

void TickService::UnsubscribeAllOnFixedUpdate()
{
    _onFixedUpdateList.clear();
}

void TickService::UnsubscribeAllOnFixedUpdate(const Engine::OwnerRef& subscriber)
{
    RemoveOwner(_onFixedUpdateList, subscriber);
}

void TickService::UnsubscribeAllOnLateUpdate()
{
    _onLateUpdateList.clear();
}

void TickService::UnsubscribeAllOnLateUpdate(const Engine::OwnerRef& subscriber)
{
    RemoveOwner(_onLateUpdateList, subscriber);
}

void TickService::UnsubscribeAll()
{
    UnsubscribeAllOnUpdate();
    UnsubscribeAllOnFixedUpdate();
    UnsubscribeAllOnLateUpdate();
}

void TickService::UnsubscribeAll(const Engine::OwnerRef& subscriber)
{
    UnsubscribeAllOnUpdate(subscriber);
    UnsubscribeAllOnFixedUpdate(subscriber);
    UnsubscribeAllOnLateUpdate(subscriber);
}

void TickService::Dispose()
{
    if (_tickObject)
    {
        // Destruction waits for the end of the frame; switched off, the host calls nothing before then.
        _tickObject->SetEnabled(false);
        _tickObject->Owner().Destroy();
    }
    // A pass that is still running finds the list empty and ends without further calls.
    _onUpdateList.clear();
    _onFixedUpdateList.clear();
    _onLateUpdateList.clear();
}

void TickService::RemoveOne(std::vector<TickData>& list, const Action& action)
{
    if (!action)
        return;
    // Takes out the oldest match alone, so an action subscribed twice needs two removals.
    auto found = std::find_if(list.begin(), list.end(), [&](const TickData& data) {
        return data.Action == action && data.Subscriber == action.Owner();
    });
    if (found != list.end())
        list.erase(found);
}

void TickService::RemoveOwner(std::vector<TickData>& list, const Engine::OwnerRef& subscriber)
{
    std::erase_if(list, [&](const TickData& data) { return data.Subscriber == subscriber; });
}

void TickService::OnUpdate()
{
    if (!_onUpdateList.empty())
        RunPass(_onUpdateList);
}

void TickService::OnLateUpdate()
{
    if (!_onLateUpdateList.empty())
        RunPass(_onLateUpdateList);
}

void TickService::RunPass(std::vector<TickData>& list)
{
    const std::uint64_t pass = ++_passes;
    for (std::size_t i = list.size(); i-- > 0;)
    {
        // Removals during the pass shorten the list and move entries down; one moved down onto an index
        // still to come has been called already.
        if (i >= list.size() || list[i].CalledInPass == pass)
            continue;
        // A copy, as the action may grow or shrink the list and leave a reference into it
        // dangling.
        TickData data = list[i];
        const float now = ClockOf(data.RealTime);
        if (now < data.LastTickTime + data.DeltaTime)
            continue;
        const float elapsed = now - data.LastTickTime;
        // Marked in the list before the call so that the mark moves with the entry. With A, B, C,
        // if C removes A, C slides to index 1 and is skipped there, and B still gets its turn at
        // index 0.
        list[i].CalledInPass = pass;
        data.CalledInPass = pass;
        data.Action(elapsed);
        // Written back only to the entry itself: the call may have removed it or moved another into its place.
        if (i < list.size() && list[i].Id == data.Id)
        {
            // With DeltaTime 0.5, a last tick at 10.0 and now at 11.25, the action is called once
            // with 1.25. The carry of 0.25 sets the last tick to 11.0, so the next call is due at
            // 11.5 rather than 11.75. The zero test keeps fmod from giving NaN.
            const float carry =
                data.TimeOverflowToNextTick && data.DeltaTime != 0.0f ? std::fmod(elapsed, data.DeltaTime) : 0.0f;
            data.LastTickTime = now - carry;
            list[i] = std::move(data);
        }
    }
}

void TickService::OnFixedUpdate()
{
    const std::uint64_t pass = ++_passes;
    for (std::size_t i = _onFixedUpdateList.size(); i-- > 0;)
    {
        if (i >= _onFixedUpdateList.size() || _onFixedUpdateList[i].CalledInPass == pass)
            continue;
        _onFixedUpdateList[i].CalledInPass = pass;
        // Copied so that the action outlives its own removal from the list.
        Action action = _onFixedUpdateList[i].Action;
        // Passes the fixed clock's time itself, not the time since the last call as RunPass does.
        action(_loop.FixedTime());
    }
}

float TickService::ClockOf(bool realTime) const
{
    return realTime ? _loop.UnscaledTime() : _loop.Time();
}

} // namespace Tavrik::Services
