/*
 * Notes each publication and then hands it to a real MessageBrokerService, so subscribers are
 * still called and a test can check the order afterwards. Names fills by itself, but Record copies
 * only what is published after its first call for a type, so that call must come before the action
 * under test.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/services/MessageBrokerService.h"

#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Testing {

// A broker that delivers as the game's does and writes down every publication in order, as the message's
// name with " (safe)" after it when it went through PublishSafe. Record<T>() keeps copies of T to read.
class MessageLog final : public Tavrik::Services::IMessageBrokerService
{
public:
    std::vector<std::string> Names;

    template <typename T>
    const std::vector<T>& Record()
    {
        auto& slot = _copies[Tavrik::Services::TypeKey::Of<T>()];
        if (!slot.has_value())
        {
            // Created once per type, so repeated calls read the same list and do not subscribe
            // twice, which would double each copy.
            slot = std::make_shared<std::vector<T>>();
            // The handler shares ownership of the list, so the pointer it captured stays valid
            // however the map rearranges its slots.
            auto copies = std::any_cast<std::shared_ptr<std::vector<T>>>(slot);
            Subscribe<T>({_lifetime, [copies](const T& message) { copies->push_back(message); }});
        }
        return *std::any_cast<std::shared_ptr<std::vector<T>>>(slot);
    }

    void PublishByKey(Tavrik::Services::TypeKey type, const void* message) override
    {
        // Written before delivery, so a message that a handler publishes in turn is listed after
        // the one that caused it.
        Names.emplace_back(type.SimpleName());
        _broker.PublishByKey(type, message);
    }
    void PublishSafeByKey(Tavrik::Services::TypeKey type, const void* message) override
    {
        Names.push_back(std::string(type.SimpleName()) + " (safe)");
        _broker.PublishSafeByKey(type, message);
    }
    void SubscribeByKey(Tavrik::Services::TypeKey type, Handler handler) override
    {
        _broker.SubscribeByKey(type, std::move(handler));
    }
    void UnsubscribeByKey(Tavrik::Services::TypeKey type, const Engine::OwnerRef& subscriber) override
    {
        _broker.UnsubscribeByKey(type, subscriber);
    }
    void UnsubscribeAllByOwner(const Engine::OwnerRef& subscriber, const std::string& subscriberText) override
    {
        _broker.UnsubscribeAllByOwner(subscriber, subscriberText);
    }

private:
    Tavrik::Services::MessageBrokerService _broker;
    Engine::LifetimeToken _lifetime;
    std::unordered_map<Tavrik::Services::TypeKey, std::any> _copies;
};

} // namespace Testing
