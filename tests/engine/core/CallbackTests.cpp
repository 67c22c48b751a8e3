/*
 * Checks callbacks that are tied to an owner, and lists of them. A callback notices the end of its
 * owner either through a lifetime token or through shared ownership, and what a call then does
 * depends on whether it has to return a value. Equality is what lets a list find the entry to
 * remove. The list tests change the list in the middle of a pass, let an owner die and let a
 * callback throw.
 */
#include "engine/core/Callback.h"
#include "engine/core/Error.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Callback;
using Engine::CallbackList;
using Engine::LifetimeToken;

// An owner that is not shared: it offers a lifetime token, through which a callback can tell that
// it has been destroyed.
struct Listener
{
    const LifetimeToken& Lifetime() const { return _lifetime; }
    void OnHit(int amount) { Total += amount; }
    void OnOther(int) {}

    int Total = 0;
    LifetimeToken _lifetime;
};

// Has no token, so a callback can follow it just while a shared_ptr manages it.
struct SharedListener : std::enable_shared_from_this<SharedListener>
{
    void OnHit(int amount) { Total += amount; }
    int Total = 0;
};

void FreeHandler(int)
{}

TEST(Callback, EqualByOwnerAndFunction)
{
    Listener a;
    Listener b;
    // Both calls use one closure type whose captures are two pointers, so equality comes down to
    // the owner and the captured values.
    auto lambda = [](Listener* owner, Listener* other) {
        return Callback<void(int)>(owner, [owner, other](int amount) { owner->Total += other->Total + amount; });
    };

    EXPECT_EQ(Callback<void(int)>(&a, &Listener::OnHit), Callback<void(int)>(&a, &Listener::OnHit));
    EXPECT_NE(Callback<void(int)>(&a, &Listener::OnHit), Callback<void(int)>(&b, &Listener::OnHit));
    EXPECT_NE(Callback<void(int)>(&a, &Listener::OnHit), Callback<void(int)>(&a, &Listener::OnOther));
    EXPECT_EQ(lambda(&a, &b), lambda(&a, &b));
    EXPECT_NE(lambda(&a, &b), lambda(&a, &a));
    EXPECT_NE(lambda(&b, &b), lambda(&a, &b));
    EXPECT_EQ(Callback<void(int)>(&FreeHandler), Callback<void(int)>(&FreeHandler));
    // Captures with padding or floats compare only as copies of one callback.
    auto withFloat = [&] {
        double scale = 0.5;
        return Callback<void(int)>(&a, [scale](int) { (void)scale; });
    };
    auto floatCallback = withFloat();
    EXPECT_EQ(floatCallback, Callback<void(int)>(floatCallback));
    // The same owner, closure type and value, yet unequal, because the two were built separately.
    EXPECT_NE(withFloat(), withFloat());
    // The owner's identity does not depend on the function that is called.
    EXPECT_EQ(Callback<void(int)>(&a, &Listener::OnHit).Owner().Identity(),
              Callback<void(int)>(&a, [](int) {}).Owner().Identity());
}

TEST(Callback, OwnerGoneIsSkipped)
{
    auto shared = std::make_shared<SharedListener>();
    // Built from the raw pointer, and it does not keep the object alive: the reset below leaves
    // the callback without an owner.
    Callback<void(int)> sharedHit(shared.get(), &SharedListener::OnHit);
    auto listener = std::make_unique<Listener>();
    Callback<void(int)> hit(listener.get(), &Listener::OnHit);
    Callback<int()> answer(listener.get(), [] { return 42; });

    sharedHit(2);
    hit(3);
    EXPECT_EQ(shared->Total, 2);
    EXPECT_EQ(listener->Total, 3);
    EXPECT_EQ(answer(), 42);

    shared.reset();
    listener.reset();
    EXPECT_FALSE(hit.IsAlive());
    // Without a result to give, a call to a dead owner does nothing. The callback returning int
    // has no value to offer and throws, as does an empty callback.
    sharedHit(2);
    hit(3);
    EXPECT_THROW(answer(), Engine::InvalidOperationError);
    EXPECT_THROW(Callback<void()>()(), Engine::InvalidOperationError);
}

TEST(Callback, OwnerMustBeReachable)
{
    // Lives on the stack without a shared_ptr, so there is nothing through which its end could be
    // noticed.
    SharedListener notShared;
    EXPECT_THROW(Callback<void(int)>(&notShared, &SharedListener::OnHit), Engine::InvalidOperationError);
    Listener* none = nullptr;
    EXPECT_THROW(Callback<void(int)>(none, &Listener::OnHit), Engine::ArgumentNullError);
}

// A list walked by a callback that changes it: each entry present at the start runs at most once.
TEST(CallbackList, ChangesDuringAPassAreSafe)
{
    Listener owner;
    CallbackList<void()> list;
    std::vector<std::string> calls;
    Callback<void()> second(&owner, [&] { calls.push_back("second"); });
    Callback<void()> late(&owner, [&] { calls.push_back("late"); });
    // Declared empty first, because the lambda captures it by reference in order to remove itself.
    // It holds the finished callback by the time the list runs.
    Callback<void()> self;
    self = Callback<void()>(&owner, [&] {
        calls.push_back("self");
        list.Remove(self);
    });
    list.Add(Callback<void()>(&owner, [&] {
        calls.push_back("first");
        list.Add(late);
    }));
    list.Add(self);
    list.Add(Callback<void()>(&owner, [&] {
        calls.push_back("remover");
        list.Remove(second);
    }));
    list.Add(second);
    // Added last, but its order of -1 puts it ahead of the entries added without one.
    list.Add(Callback<void()>(&owner, [&] { calls.push_back("last"); }), -1);

    list.Invoke();
    // "late" was added during this pass and waits for the next; "second" was removed before its
    // turn came.
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "first", "self", "remover"}));
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "first", "remover", "late"}));
}

TEST(CallbackList, DeadOwnersAreDroppedAndFailuresCanBeLogged)
{
    CallbackList<void(int)> list;
    auto gone = std::make_unique<Listener>();
    Listener kept;
    list.Add(Callback<void(int)>(gone.get(), &Listener::OnHit));
    list.Add(Callback<void(int)>(&kept, [](int) { throw Engine::InvalidOperationError("boom"); }));
    list.Add(Callback<void(int)>(&kept, &Listener::OnHit));
    gone.reset();

    // The exception ends the pass before OnHit is reached, so the total stays 0. The entry of the
    // dead owner has been dropped, which leaves two.
    EXPECT_THROW(list.Invoke(1), Engine::InvalidOperationError);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(kept.Total, 0);
    {
        Testing::ExpectLogError expected("hit: boom");
        // Here the failure is logged under the given name and the pass goes on, so OnHit adds its
        // 1.
        list.InvokeLoggingFailures("hit", 1);
        EXPECT_EQ(expected.Count(), 1);
    }
    EXPECT_EQ(kept.Total, 1);
    // Removes both entries of this owner, whatever function they call.
    list.RemoveOwner(Engine::OwnerRef(&kept));
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
