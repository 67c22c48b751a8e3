/*
 * Pins down how MessageBrokerService delivers messages: slot order, what may change during a
 * delivery, and how subscribers leave. Each message type has its own subscriber map, while one
 * publishing flag covers the whole broker. Publish walks the live map with that flag set and
 * refuses changes for live subscribers; PublishSafe walks a copy and lets them through. Handlers
 * write into a shared journal, so a test can compare the exact order of calls.
 */
#include "framework/services/MessageBrokerService.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tavrik::Services;

struct PingMessage : IMessage
{
    static constexpr std::string_view TypeName = "PingMessage";
    int Value = 0;
};

struct PongMessage : IMessage
{
    static constexpr std::string_view TypeName = "PongMessage";
};

using Journal = std::vector<std::string>;

// A subscriber that notes each message it hears under its name.
class Listener
{
public:
    Listener(Journal& journal, std::string name)
        : _journal(journal)
        , _name(std::move(name))
    {}

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }
    std::string ToString() const { return "Listener " + _name; }

    void Listen(IMessageBrokerService& broker) { broker.Subscribe<PingMessage>({this, &Listener::OnPing}); }
    void OnPing(const PingMessage& message) { _journal.push_back(_name + std::to_string(message.Value)); }

protected:
    Engine::LifetimeToken _lifetime;
    Journal& _journal;
    std::string _name;
};

class MessageBrokerTest : public testing::Test
{
protected:
    Listener& Make(const std::string& name)
    {
        // Each listener is allocated on its own, so references handed out earlier stay valid when
        // the vector grows.
        _listeners.push_back(std::make_unique<Listener>(_journal, name));
        return *_listeners.back();
    }
    Journal Heard(int value = 0)
    {
        // Cleared first, so the result holds this delivery alone. If a handler throws, nothing is
        // returned, but _journal keeps what was noted up to then.
        _journal.clear();
        _broker.Publish(PingMessage{.Value = value});
        return _journal;
    }
    // Turns a refusal into its text so that it can be noted inside a handler without ending the
    // delivery. Unrelated exception types pass through.
    template <typename F>
    static std::string RefusalOf(F&& action)
    {
        try
        {
            action();
        }
        catch (const Engine::InvalidOperationError& error)
        {
            return error.what();
        }
        return "accepted";
    }

    MessageBrokerService _broker;
    Journal _journal;
    // Declared last and so destroyed first, before the journal its listeners refer to.
    std::vector<std::unique_ptr<Listener>> _listeners;
};

TEST_F(MessageBrokerTest, PublishingATypeWithoutSubscribersTouchesNothing)
{
    _broker.Publish(PingMessage{});
    EXPECT_FALSE(_broker.IsPublishing());
    EXPECT_TRUE(_broker.Subscriptions().empty());
}

TEST_F(MessageBrokerTest, NewSubscribersTakeTheLastFreedSlot)
{
    auto& a = Make("A");
    auto& b = Make("B");
    auto& c = Make("C");
    auto& d = Make("D");
    for (auto* listener : {&a, &b, &c})
        listener->Listen(_broker);
    // B's slot 1 is freed between A and C. D takes it, so D is called before C though it
    // subscribed later.
    _broker.Unsubscribe<PingMessage>(&b);
    d.Listen(_broker);
    EXPECT_EQ(Heard(), (Journal{"A0", "D0", "C0"}));
}

TEST_F(MessageBrokerTest, AMapEmptiedByUnsubscribeAllKeepsItsFreedSlots)
{
    struct Case
    {
        bool ByType;
        Journal Expected;
    };
    // UnsubscribeAll leaves the empty map with free slots 0 and 1; the last freed goes first, so C
    // takes 1 and D takes 0, and D is called first. Removing by type drops the emptied map, so C
    // and D start a new one in order.
    for (const auto& [byType, expected] : {Case{false, {"D0", "C0"}}, Case{true, {"C0", "D0"}}})
    {
        MessageBrokerService broker;
        Journal journal;
        Listener a(journal, "A"), b(journal, "B"), c(journal, "C"), d(journal, "D");
        a.Listen(broker);
        b.Listen(broker);
        if (byType)
        {
            broker.Unsubscribe<PingMessage>(&a);
            broker.Unsubscribe<PingMessage>(&b);
        }
        else
        {
            broker.UnsubscribeAll(&a);
            broker.UnsubscribeAll(&b);
        }
        EXPECT_EQ(broker.Subscriptions().size(), byType ? 0u : 1u);
        c.Listen(broker);
        d.Listen(broker);
        broker.Publish(PingMessage{});
        EXPECT_EQ(journal, expected) << (byType ? "by type" : "all");
    }
}

TEST_F(MessageBrokerTest, ASecondHandlerOfOneSubscriberReplacesTheFirstInItsSlot)
{
    auto& a = Make("A");
    auto& b = Make("B");
    a.Listen(_broker);
    b.Listen(_broker);
    // A subscriber has one handler per message type. The new one keeps slot 0, so it is still
    // called before B.
    _broker.Subscribe<PingMessage>({&a, [this](const PingMessage&) { _journal.push_back("A again"); }});
    EXPECT_EQ(Heard(), (Journal{"A again", "B0"}));
}

TEST_F(MessageBrokerTest, RefusesHandlersWithoutAnOwnerEvenWhilePublishing)
{
    // The plus sign turns the lambda into a plain function pointer, which has no object to act as
    // owner.
    auto subscribeStatic = [this] { _broker.Subscribe<PingMessage>(+[](const PingMessage&) {}); };
    EXPECT_THROW(subscribeStatic(), Engine::ArgumentError);

    auto& a = Make("A");
    _broker.Subscribe<PingMessage>({&a, [&](const PingMessage&) {
                                        try
                                        {
                                            // The missing owner is reported ahead of the
                                            // publishing refusal, so even here the error is an
                                            // ArgumentError and not an InvalidOperationError.
                                            subscribeStatic();
                                        }
                                        catch (const Engine::ArgumentError& error)
                                        {
                                            _journal.push_back(error.what());
                                        }
                                    }});
    EXPECT_EQ(Heard(), (Journal{"Subscribe static functions to a message is not supported!"}));
}

TEST_F(MessageBrokerTest, RefusesChangesOfLiveSubscribersInsideAPublishForEveryType)
{
    auto& a = Make("A");
    auto& b = Make("B");
    _broker.Subscribe<PingMessage>(
        {&a, [&](const PingMessage&) {
             // PongMessage is not being delivered, yet its subscriptions are refused too, because
             // the flag belongs to the broker and not to a type.
             _journal.push_back(RefusalOf([&] { _broker.Subscribe<PongMessage>({&b, [](const PongMessage&) {}}); }));
             _journal.push_back(RefusalOf([&] { _broker.Unsubscribe<PongMessage>(&b); }));
             _journal.push_back(RefusalOf([&] { _broker.UnsubscribeAll(&b); }));
         }});
    EXPECT_EQ(Heard(), (Journal{
                           "Cannot subscribe to PongMessage message while publishing PingMessage message. "
                           "Use PublishSafe instead!",
                           "Cannot unsubscribe to PongMessage message while publishing PingMessage message. "
                           "Use PublishSafe instead!",
                           "Cannot unsubscribe from Listener B message while publishing PingMessage message. "
                           "Use PublishSafe instead!",
                       }));
    EXPECT_EQ(_broker.Subscriptions().size(), 1u);
}

TEST_F(MessageBrokerTest, DroppingTheWalkedMapLetsTheDeliveryFinish)
{
    auto& a = Make("A");
    auto& b = Make("B");
    _broker.Subscribe<PingMessage>({&a, [&](const PingMessage&) {
                                        _journal.push_back("A drops all");
                                        // Dropping a whole type names no subscriber and is allowed
                                        // during a delivery. The walk goes on over the removed
                                        // map, so B still hears this message, and the next publish
                                        // finds no one.
                                        _broker.Unsubscribe<PingMessage>();
                                    }});
    b.Listen(_broker);
    EXPECT_EQ(Heard(), (Journal{"A drops all", "B0"}));
    EXPECT_EQ(Heard(), Journal{});
}

TEST_F(MessageBrokerTest, AFailingHandlerEndsTheDeliveryAndClearsTheFlag)
{
    auto& a = Make("A");
    auto& b = Make("B");
    _broker.Subscribe<PingMessage>({&a, [](const PingMessage&) { throw std::runtime_error("boom"); }});
    b.Listen(_broker);
    // Delivery stops at A, so B hears nothing, and the flag must be cleared on the way out; if it
    // stayed set, the Subscribe below would be refused.
    EXPECT_THROW(Heard(), std::runtime_error);
    EXPECT_TRUE(_journal.empty());
    EXPECT_FALSE(_broker.IsPublishing());
    EXPECT_NO_THROW(_broker.Subscribe<PongMessage>({&b, [](const PongMessage&) {}}));
}

TEST_F(MessageBrokerTest, PublishSafeDeliversFromItsCopy)
{
    auto& a = Make("A");
    auto& b = Make("B");
    auto& c = Make("C");
    _broker.Subscribe<PingMessage>({&a, [&](const PingMessage& message) {
                                        _journal.push_back("A" + std::to_string(message.Value));
                                        // With value 1 the copy still holds A and B, so B hears it
                                        // after being removed. In the live map C takes B's freed
                                        // slot, and the second publish reaches A and C.
                                        if (message.Value == 1)
                                        {
                                            _broker.Unsubscribe<PingMessage>(&b);
                                            c.Listen(_broker);
                                        }
                                    }});
    b.Listen(_broker);
    _broker.PublishSafe(PingMessage{.Value = 1});
    _broker.PublishSafe(PingMessage{.Value = 2});
    EXPECT_EQ(_journal, (Journal{"A1", "B1", "A2", "C2"}));
}

TEST_F(MessageBrokerTest, ANestedPublishClearsTheFlagAndAChangedWalkStops)
{
    auto& a = Make("A");
    auto& b = Make("B");
    auto& c = Make("C");
    _broker.Subscribe<PongMessage>({&c, [this](const PongMessage&) { _journal.push_back("pong"); }});
    _broker.Subscribe<PingMessage>({&a, [&](const PingMessage&) {
                                        _broker.Publish(PongMessage{});
                                        // The nested delivery left the flag clear: another type's map
                                        // may change, and so may this one, which ends this delivery.
                                        _broker.Subscribe<PongMessage>({&a, [](const PongMessage&) {}});
                                        // Adding C alters the map being walked. The walk finds the
                                        // change after this handler returns and throws, so B is
                                        // not called.
                                        c.Listen(_broker);
                                    }});
    b.Listen(_broker);
    try
    {
        Heard();
        ADD_FAILURE() << "the delivery went on";
    }
    catch (const Engine::InvalidOperationError& error)
    {
        EXPECT_STREQ(error.what(), "Collection was modified; enumeration operation may not execute.");
    }
    EXPECT_EQ(_journal, Journal{"pong"});
    EXPECT_FALSE(_broker.IsPublishing());
    // The Subscribe that broke the walk still took effect: A, B and C are all in the map.
    EXPECT_EQ(_broker.Subscriptions().at(Tavrik::Services::TypeKey::Of<PingMessage>())->Count(), 3u);
}

// Ends its lifetime and then leaves the broker, as a destructor must.
class Leaver final : public Listener
{
public:
    Leaver(Journal& journal, IMessageBrokerService& broker)
        : Listener(journal, "L")
        , _broker(broker)
    {}
    ~Leaver()
    {
        // The order matters. During a publish UnsubscribeAll refuses a live subscriber by
        // throwing, and an exception leaving this destructor would end the program. With the
        // lifetime ended first, the removal is let through.
        _lifetime.End();
        _broker.UnsubscribeAll(this);
    }

private:
    IMessageBrokerService& _broker;
};

TEST_F(MessageBrokerTest, ASubscriberDestroyedDuringAPublishLeavesWithoutThrowing)
{
    auto& a = Make("A");
    auto leaver = std::make_unique<Leaver>(_journal, _broker);
    _broker.Subscribe<PingMessage>({&a, [&](const PingMessage&) {
                                        _journal.push_back("A destroys L");
                                        // L is destroyed while the delivery stands at A, before
                                        // its own slot is reached. Its removal neither stops the
                                        // walk with an error nor lets L be called.
                                        leaver.reset();
                                    }});
    leaver->Listen(_broker);

    EXPECT_EQ(Heard(), Journal{"A destroys L"});
    const auto& map = *_broker.Subscriptions().at(Tavrik::Services::TypeKey::Of<PingMessage>());
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_EQ(Heard(), Journal{"A destroys L"});
}

// Held by shared_ptr: in its destructor it can no longer name itself, so it leaves by the owner it kept.
class SharedListener final : public std::enable_shared_from_this<SharedListener>
{
public:
    SharedListener(Journal& journal, IMessageBrokerService& broker)
        : _journal(journal)
        , _broker(broker)
    {}
    ~SharedListener() { _broker.UnsubscribeAll(_self); }

    void Listen()
    {
        // Taken here and not in the constructor, because enable_shared_from_this can name the
        // object only once a shared_ptr owns it. Listen must therefore be called on a shared
        // instance.
        _self = Engine::OwnerRef(this);
        _broker.Subscribe<PingMessage>({this, &SharedListener::OnPing});
    }

private:
    void OnPing(const PingMessage&) { _journal.push_back("S"); }

    Journal& _journal;
    IMessageBrokerService& _broker;
    Engine::OwnerRef _self;
};

TEST_F(MessageBrokerTest, ASharedSubscriberLeavesByItsKeptOwnerDuringAPublish)
{
    auto& a = Make("A");
    auto shared = std::make_shared<SharedListener>(_journal, _broker);
    shared->Listen();
    _broker.Subscribe<PingMessage>({&a, [&](const PingMessage&) {
                                        _journal.push_back("A drops S");
                                        // Drops the test's reference, so the destructor runs
                                        // inside the delivery and removes the subscription through
                                        // _self. S has the earlier slot and has already heard the
                                        // message.
                                        shared.reset();
                                    }});
    EXPECT_EQ(Heard(), (Journal{"S", "A drops S"}));
    EXPECT_EQ(_broker.Subscriptions().at(Tavrik::Services::TypeKey::Of<PingMessage>())->Count(), 1u);
}

} // namespace
