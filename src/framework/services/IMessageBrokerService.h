#pragma once

#include "engine/core/Callback.h"
#include "framework/services/ObjectText.h"
#include "framework/services/TypeKey.h"

#include <concepts>
#include <string>
#include <type_traits>

namespace Tavrik::Services {

// The mark of a message: a struct that derives from it, declares its name and travels by value.
struct IMessage
{};

template <typename T>
concept Message = std::derived_from<T, IMessage> && std::copy_constructible<T>;

// Synchronous publish and subscribe of messages keyed by their type. Publishing calls every current
// handler of the type, one after the other, before it returns. A subscriber holds at most one handler
// per message type; handlers must be bound to an owner, which is the subscriber.
//
//     broker.Subscribe<GoldChangedMessage>({this, &WalletView::OnGoldChanged});
//     broker.Publish(GoldChangedMessage{.Gold = 120});
//     broker.UnsubscribeAll(this);
//
// While a Publish delivery runs, subscribing and removing a live subscriber are refused; PublishSafe
// delivers from a copy and allows both. A subscriber that has already ended (a destroyed component, or
// an owner whose lifetime token has ended) may always be removed, so that teardown never throws: its
// removal is carried out once the delivery is over, and its handlers are skipped until then.
class IMessageBrokerService
{
public:
    static constexpr TypeDeclaration<IMessageBrokerService> Declared{"Tavrik.Services", "IMessageBrokerService"};

    using Handler = Engine::Callback<void(const void*)>;

    virtual ~IMessageBrokerService() = default;

    template <Message T>
    void Publish(T message)
    {
        PublishByKey(TypeKey::Of<T>(), &message);
    }

    template <Message T>
    void PublishSafe(T message)
    {
        PublishSafeByKey(TypeKey::Of<T>(), &message);
    }

    template <Message T>
    void Subscribe(Engine::Callback<void(const T&)> action)
    {
        auto owner = action.Owner();
        SubscribeByKey(TypeKey::Of<T>(), Handler(std::move(owner), Forward<T>{std::move(action)}));
    }

    // Removes the subscriber's handler for T. The subscriber is the owner of its handlers: a pointer to
    // it, a scene handle, or an OwnerRef kept from when it lived (what an object held by shared_ptr
    // passes from its destructor).
    template <Message T, typename S>
    void Unsubscribe(const S& subscriber)
    {
        UnsubscribeByKey(TypeKey::Of<T>(), Engine::OwnerRef(subscriber));
    }

    // Without a subscriber: drops every handler of T, also while publishing.
    template <Message T>
    void Unsubscribe()
    {
        UnsubscribeByKey(TypeKey::Of<T>(), {});
    }

    // Removes the subscriber's handlers of every message type.
    template <typename S>
    void UnsubscribeAll(const S& subscriber)
    {
        UnsubscribeAllByOwner(Engine::OwnerRef(subscriber), SubscriberText(subscriber));
    }

    // Without a subscriber: drops every handler of every type, also while publishing.
    void UnsubscribeAll() { UnsubscribeAllByOwner({}, {}); }

    // The core, over type keys and handlers that take the message by address. An empty owner means no
    // subscriber.
    virtual void PublishByKey(TypeKey type, const void* message) = 0;
    virtual void PublishSafeByKey(TypeKey type, const void* message) = 0;
    virtual void SubscribeByKey(TypeKey type, Handler handler) = 0;
    virtual void UnsubscribeByKey(TypeKey type, const Engine::OwnerRef& subscriber) = 0;
    virtual void UnsubscribeAllByOwner(const Engine::OwnerRef& subscriber, const std::string& subscriberText) = 0;

private:
    // The subscriber's text form for a refusal; a kept OwnerRef has none of its own.
    template <typename S>
    static std::string SubscriberText(const S& subscriber)
    {
        if constexpr (std::is_same_v<S, Engine::OwnerRef>)
            return "the subscriber";
        else if constexpr (requires { subscriber.Raw(); })
            return ObjectText(subscriber.Raw());
        else
            return ObjectText(subscriber);
    }

    template <typename T>
    struct Forward
    {
        Engine::Callback<void(const T&)> Action;
        void operator()(const void* message) const { Action(*static_cast<const T*>(message)); }
    };
};

} // namespace Tavrik::Services
