#pragma once

#include "framework/services/IMessageBrokerService.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tavrik::Services {

// The broker. Each message type has a map of subscribers kept in numbered slots: deliveries visit the
// slots in ascending order, a new subscriber takes the slot freed last (or the next unused one), and a
// replaced handler keeps its slot. Brokers share nothing, so an owner that wants its own set of
// subscriptions makes its own broker.
//
// The publishing flag is one flag, not a count: a Publish inside a handler of another clears it when it
// ends, and from then on the outer delivery accepts subscription changes, but stops with an error as
// soon as its own map has changed.
class MessageBrokerService final : public IMessageBrokerService
{
public:
    static constexpr TypeDeclaration<MessageBrokerService> Declared{"Tavrik.Services", "MessageBrokerService"};

    struct SubscriberMap
    {
        struct Slot
        {
            const void* Subscriber = nullptr;
            Handler Call;
        };

        std::vector<Slot> Slots;
        std::unordered_map<const void*, std::size_t> SlotOf;
        // Freed slots, the last freed at the back.
        std::vector<std::size_t> FreeSlots;
        // Raised by every change, so that a delivery can tell that its map changed under it.
        std::uint64_t Version = 0;

        std::size_t Count() const { return SlotOf.size(); }
    };
    using SubscriptionMap = std::unordered_map<TypeKey, std::shared_ptr<SubscriberMap>>;

    MessageBrokerService() = default;

    const SubscriptionMap& Subscriptions() const { return _subscriptions; }
    bool IsPublishing() const { return _isPublishing; }

    void PublishByKey(TypeKey type, const void* message) override;
    void PublishSafeByKey(TypeKey type, const void* message) override;
    void SubscribeByKey(TypeKey type, Handler handler) override;
    void UnsubscribeByKey(TypeKey type, const Engine::OwnerRef& subscriber) override;
    void UnsubscribeAllByOwner(const Engine::OwnerRef& subscriber, const std::string& subscriberText) override;

private:
    struct PendingRemoval
    {
        // Empty for every type.
        TypeKey Type;
        const void* Subscriber;
    };
    class Delivery;

    bool DeferIfEnded(TypeKey type, const Engine::OwnerRef& subscriber);
    static bool Remove(SubscriberMap& map, const void* subscriber, bool onlyEnded = false);
    void RemoveFromType(TypeKey type, const void* subscriber, bool onlyEnded = false);
    void RemoveEverywhere(const void* subscriber, bool onlyEnded = false);
    void RunPendingRemovals();

    SubscriptionMap _subscriptions;
    bool _isPublishing = false;
    TypeKey _publishingType;
    // Publish deliveries under way, however nested; the flag above may be clear while some run.
    int _deliveries = 0;
    std::vector<PendingRemoval> _pendingRemovals;
};

} // namespace Tavrik::Services
