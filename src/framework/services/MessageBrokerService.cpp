/*
 * Delivers messages synchronously to handlers kept in one slot array per message type, with an
 * index from subscriber address to slot. Publish walks the slots in place and checks a version
 * number to notice changes, while PublishSafe calls copies. A Delivery marks a running Publish,
 * during which live subscribers can be neither added nor removed one by one, and the end of the
 * outermost one carries out the removals queued for ended subscribers. Nothing here takes a lock
 * and the buffer pool is shared, so calls belong on one thread.
 */
#include "framework/services/MessageBrokerService.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

namespace Tavrik::Services {

namespace {

constexpr const char* CollectionModified = "Collection was modified; enumeration operation may not execute.";

// The handler arrays that PublishSafe copies into, shared by every broker; each delivery, nested ones
// included, takes one of its own and gives it back cleared.
class HandlerBuffers final
{
public:
    using Buffer = std::vector<IMessageBrokerService::Handler>;

    // The buffer may be longer than asked: one that served 8 handlers and is then taken for 3
    // still has 8 elements. Callers must go by their own count, not by size().
    static Buffer Take(std::size_t count)
    {
        auto& pool = Pool();
        Buffer buffer;
        if (!pool.empty())
        {
            buffer = std::move(pool.back());
            pool.pop_back();
        }
        if (buffer.size() < count)
            buffer.resize(count);
        return buffer;
    }

    // Clearing the used elements keeps the pool from holding on to handlers and what they capture;
    // the array keeps its length for the next delivery.
    static void Give(Buffer buffer, std::size_t used)
    {
        for (std::size_t i = 0; i < used; ++i)
            buffer[i] = {};
        Pool().push_back(std::move(buffer));
    }

private:
    static std::vector<Buffer>& Pool()
    {
        static std::vector<Buffer> pool;
        return pool;
    }
};

} // namespace

// Sets the publishing state for one Publish and clears it however the delivery ends.
class MessageBrokerService::Delivery final
{
public:
    Delivery(MessageBrokerService& broker, TypeKey type)
        : _broker(broker)
    {
        _broker._isPublishing = true;
        _broker._publishingType = type;
        // Counts nesting, so that queued removals wait for the outermost Publish: a handler that
        // publishes again takes this from 1 to 2, and the drop back to 1 runs nothing.
        ++_broker._deliveries;
    }
    ~Delivery()
    {
        _broker._isPublishing = false;
        _broker._publishingType = {};
        if (--_broker._deliveries == 0)
            _broker.RunPendingRemovals();
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

private:
    MessageBrokerService& _broker;
};

void MessageBrokerService::PublishByKey(TypeKey type, const void* message)
{
    auto found = _subscriptions.find(type);
    if (found == _subscriptions.end())
        return;
    // Held here, so that dropping the map from the broker lets the walk go on over it.
    std::shared_ptr<SubscriberMap> map = found->second;
    // Each subscribe and each removal of a held subscriber raises the version, so a later mismatch
    // means that this map changed during the walk. Dropping the whole map does not raise it.
    const std::uint64_t version = map->Version;
    Delivery delivery(*this, type);
    for (std::size_t i = 0; i < map->Slots.size(); ++i)
    {
        if (map->Version != version)
            throw Engine::InvalidOperationError(CollectionModified);
        // A freed slot stays in the array with a null subscriber until it is reused.
        if (!map->Slots[i].Subscriber)
            continue;
        // Called through a copy, because the call may lead to Slots being reallocated or this slot
        // overwritten while the handler is still running.
        Handler call = map->Slots[i].Call;
        call(message);
    }
    // Catches a change made by the last handler, after which the loop makes no further check.
    if (map->Version != version)
        throw Engine::InvalidOperationError(CollectionModified);
}

void MessageBrokerService::PublishSafeByKey(TypeKey type, const void* message)
{
    auto found = _subscriptions.find(type);
    if (found == _subscriptions.end())
        return;
    // Used only until the handlers are copied; a handler may drop the map after that.
    const SubscriberMap& map = *found->second;
    // Must equal the number of occupied slots: it sizes the buffer, which is filled without a
    // bounds check, and it bounds the calls.
    const std::size_t count = map.Count();
    auto buffer = HandlerBuffers::Take(count);
    std::size_t filled = 0;
    for (const auto& slot : map.Slots)
    {
        if (slot.Subscriber)
            buffer[filled++] = slot.Call;
    }

    // Returns the buffer even when a handler throws, which also ends the delivery for the handlers
    // after it.
    struct GiveBack
    {
        HandlerBuffers::Buffer& Buffer;
        std::size_t Used;
        ~GiveBack() { HandlerBuffers::Give(std::move(Buffer), Used); }
    } giveBack{buffer, count};

    // A live subscriber that an earlier handler removes is still called, from the copy.
    for (std::size_t i = 0; i < count; ++i)
        buffer[i](message);
}

void MessageBrokerService::SubscribeByKey(TypeKey type, Handler handler)
{
    // The owner's address is the key by which a handler is replaced or removed, so a handler
    // without an owner could not be found again.
    if (!handler || !handler.Owner().HasOwner())
        throw Engine::ArgumentError("Subscribe static functions to a message is not supported!");
    if (_isPublishing)
        throw Engine::InvalidOperationError(
            fmt::format("Cannot subscribe to {0} message while publishing {1} message. Use PublishSafe instead!",
                        type.SimpleName(), _publishingType.SimpleName()));

    auto& slot = _subscriptions[type];
    if (!slot)
        slot = std::make_shared<SubscriberMap>();
    SubscriberMap& map = *slot;
    const void* subscriber = handler.Owner().Identity();
    // Raised before the branch, so that replacing a handler counts as a change too.
    ++map.Version;
    if (auto held = map.SlotOf.find(subscriber); held != map.SlotOf.end())
    {
        // The new handler takes over the old one's slot and so its place in the delivery order.
        map.Slots[held->second].Call = std::move(handler);
        return;
    }
    std::size_t index = map.Slots.size();
    // Reuse means that delivery need not follow subscription order: with A, B and C in slots 0 to
    // 2, removing B and adding D delivers to A, D, C.
    if (!map.FreeSlots.empty())
    {
        index = map.FreeSlots.back();
        map.FreeSlots.pop_back();
    }
    else
    {
        map.Slots.emplace_back();
    }
    map.Slots[index] = {subscriber, std::move(handler)};
    map.SlotOf.emplace(subscriber, index);
}

void MessageBrokerService::UnsubscribeByKey(TypeKey type, const Engine::OwnerRef& subscriber)
{
    if (!subscriber.HasOwner())
    {
        _subscriptions.erase(type);
        return;
    }
    // Has to precede the publishing check, so that an ended subscriber is queued instead of
    // reaching the throw.
    if (DeferIfEnded(type, subscriber))
        return;
    if (_isPublishing)
        throw Engine::InvalidOperationError(
            fmt::format("Cannot unsubscribe to {0} message while publishing {1} message. Use PublishSafe instead!",
                        type.SimpleName(), _publishingType.SimpleName()));
    RemoveFromType(type, subscriber.Identity());
}

void MessageBrokerService::UnsubscribeAllByOwner(const Engine::OwnerRef& subscriber, const std::string& subscriberText)
{
    if (!subscriber.HasOwner())
    {
        _subscriptions.clear();
        return;
    }
    // The empty type key marks a removal from all types, which RunPendingRemovals tells apart by
    // IsEmpty.
    if (DeferIfEnded({}, subscriber))
        return;
    if (_isPublishing)
        throw Engine::InvalidOperationError(
            fmt::format("Cannot unsubscribe from {0} message while publishing ", subscriberText) +
            std::string(_publishingType.SimpleName()) + " message. Use PublishSafe instead!");
    RemoveEverywhere(subscriber.Identity());
}

// Returns true when the removal was queued and the caller is done; false tells the caller to go
// on, which includes an ended subscriber while no delivery runs.
bool MessageBrokerService::DeferIfEnded(TypeKey type, const Engine::OwnerRef& subscriber)
{
    // A subscriber that has ended is being torn down, often from a destructor, which must not throw. Any
    // Publish still walking (the flag may have been cleared by a nested one) would stop on a changed
    // map, so the removal waits for the last delivery to end.
    if (subscriber.IsAlive() || _deliveries == 0)
        return false;
    _pendingRemovals.push_back({type, subscriber.Identity()});
    return true;
}

bool MessageBrokerService::Remove(SubscriberMap& map, const void* subscriber, bool onlyEnded)
{
    auto held = map.SlotOf.find(subscriber);
    if (held == map.SlotOf.end())
        return false;
    // A late removal leaves alone a new subscriber that came to live at the same address.
    if (onlyEnded && map.Slots[held->second].Call.Owner().IsAlive())
        return false;
    const std::size_t index = held->second;
    map.SlotOf.erase(held);
    // Blanked rather than erased, since erasing would shift the later slots away from the indexes
    // in SlotOf.
    map.Slots[index] = {};
    map.FreeSlots.push_back(index);
    ++map.Version;
    return true;
}

void MessageBrokerService::RemoveFromType(TypeKey type, const void* subscriber, bool onlyEnded)
{
    auto found = _subscriptions.find(type);
    if (found == _subscriptions.end())
        return;
    Remove(*found->second, subscriber, onlyEnded);
    if (found->second->Count() == 0)
        _subscriptions.erase(found);
}

void MessageBrokerService::RemoveEverywhere(const void* subscriber, bool onlyEnded)
{
    // Maps emptied here stay, with their freed slots.
    for (auto& [type, map] : _subscriptions)
        Remove(*map, subscriber, onlyEnded);
}

void MessageBrokerService::RunPendingRemovals()
{
    // Moved to a local, so that a removal queued meanwhile lands in the emptied member and not in
    // the list being walked.
    auto pending = std::move(_pendingRemovals);
    _pendingRemovals.clear();
    for (const auto& removal : pending)
    {
        if (removal.Type.IsEmpty())
            RemoveEverywhere(removal.Subscriber, true);
        else
            RemoveFromType(removal.Type, removal.Subscriber, true);
    }
}

} // namespace Tavrik::Services
