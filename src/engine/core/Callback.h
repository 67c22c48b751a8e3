#pragma once

#include "engine/core/Lifetime.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {

[[noreturn]] void ThrowEmptyCallback();
[[noreturn]] void ThrowCallbackOwnerGone();
void LogCallbackFailure(std::string_view context);

template <typename T>
inline constexpr char CallbackKindTag = 0;

template <typename R, typename... Args>
struct CallbackBody
{
    explicit CallbackBody(const void* kind)
        : Kind(kind)
    {}
    virtual ~CallbackBody() = default;
    virtual R Call(Args... args) const = 0;
    virtual bool SameFunction(const CallbackBody& other) const = 0;

    const void* Kind;
};

template <typename F, typename R, typename... Args>
struct CallbackBodyOf final : CallbackBody<R, Args...>
{
    explicit CallbackBodyOf(F function)
        : CallbackBody<R, Args...>(&CallbackKindTag<F>)
        , Function(std::move(function))
    {}

    R Call(Args... args) const override { return Function(std::forward<Args>(args)...); }

    // Two bodies of one kind are the same function when their captures are equal: compared with ==
    // where the type has it, bit by bit where every bit is value, and otherwise only as one copy.
    bool SameFunction(const CallbackBody<R, Args...>& other) const override
    {
        if (other.Kind != this->Kind)
            return false;
        const auto& that = static_cast<const CallbackBodyOf&>(other).Function;
        if constexpr (std::equality_comparable<F>)
            return Function == that;
        else if constexpr (std::has_unique_object_representations_v<F>)
            return std::memcmp(static_cast<const void*>(&Function), static_cast<const void*>(&that), sizeof(F)) == 0;
        else
            return this == &other;
    }

    F Function;
};

template <typename O, typename M>
struct MemberCall
{
    O* Object;
    M Method;

    template <typename... Args>
    decltype(auto) operator()(Args&&... args) const
    {
        return (Object->*Method)(std::forward<Args>(args)...);
    }
    friend bool operator==(const MemberCall& a, const MemberCall& b)
    {
        return a.Object == b.Object && a.Method == b.Method;
    }
};

} // namespace Detail

template <typename Signature>
class Callback;

// A function together with its owner. Two callbacks are equal when they have the same owner and the
// same function: one member function, or one lambda expression with equal captures. A callback whose
// owner is gone is skipped when called (see OwnerRef for what can own one); a lambda always names its
// owner, and only a free function or a lambda that captures nothing may go without.
//
//     Callback<void(int)>(this, &Foo::OnHit)
//     Callback<void()>(this, [this] { Refresh(); })
//     Callback<void()>(&FreeFunction)
template <typename R, typename... Args>
class Callback<R(Args...)> final
{
public:
    Callback() = default;

    template <typename F>
        requires std::is_convertible_v<F, R (*)(Args...)>
    Callback(F function)
        : _body(MakeBody(static_cast<R (*)(Args...)>(function)))
    {}

    template <typename O, typename C, typename M>
        requires std::is_function_v<M> && std::is_base_of_v<C, std::remove_const_t<O>>
    Callback(O* owner, M C::* method)
        : _owner(owner)
        , _body(MakeBody(Detail::MemberCall<O, M C::*>{owner, method}))
    {}

    template <typename F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>>) && std::is_invocable_r_v<R, const F&, Args...>
    Callback(OwnerRef owner, F function)
        : _owner(std::move(owner))
        , _body(MakeBody(std::move(function)))
    {}

    explicit operator bool() const { return _body != nullptr; }
    const OwnerRef& Owner() const { return _owner; }
    // True for a callback that is set and whose owner, if it has one, lives.
    bool IsAlive() const { return _body && _owner.IsAlive(); }

    // Calls the function while its owner is kept alive. A callback whose owner is gone does nothing when
    // it returns nothing, and throws InvalidOperationError when a result is expected.
    R operator()(Args... args) const
    {
        if (!_body)
            Detail::ThrowEmptyCallback();
        std::shared_ptr<const void> pin;
        if (_owner.HasOwner())
        {
            pin = _owner.Pin();
            if (!pin)
            {
                if constexpr (std::is_void_v<R>)
                    return;
                else
                    Detail::ThrowCallbackOwnerGone();
            }
        }
        auto body = _body;
        return body->Call(std::forward<Args>(args)...);
    }

    friend bool operator==(const Callback& a, const Callback& b)
    {
        if (a._body == b._body)
            return a._owner == b._owner;
        return a._body && b._body && a._owner == b._owner && a._body->SameFunction(*b._body);
    }

private:
    using Body = Detail::CallbackBody<R, Args...>;

    template <typename F>
    static std::shared_ptr<const Body> MakeBody(F function)
    {
        return std::make_shared<const Detail::CallbackBodyOf<F, R, Args...>>(std::move(function));
    }

    OwnerRef _owner;
    std::shared_ptr<const Body> _body;
};

template <typename Signature>
class CallbackList;

// An ordered list of callbacks that is safe to change while it is being called. Each pass calls every
// entry that was in the list when the pass began and is still in it, at most once, in order (lower
// `order` first, then oldest first); an entry added during a pass waits for the next one. Entries whose
// owner is gone are skipped and dropped. The same callback may be added more than once.
template <typename... Args>
class CallbackList<void(Args...)> final
{
public:
    using Entry = Callback<void(Args...)>;

    void Add(Entry callback, int order = 0)
    {
        if (!callback)
            Detail::ThrowEmptyCallback();
        Item item{order, _nextId++, std::move(callback)};
        auto at = _items.end();
        while (at != _items.begin() && (at - 1)->Order > order)
            --at;
        _items.insert(at, std::move(item));
    }

    // Removes the oldest entry equal to `callback`; false when there is none.
    bool Remove(const Entry& callback)
    {
        for (std::size_t i = 0; i < _items.size(); ++i)
        {
            if (_items[i].Call == callback)
            {
                _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    // Removes every entry whose owner is `owner`.
    void RemoveOwner(const OwnerRef& owner)
    {
        std::erase_if(_items, [&](const Item& item) { return item.Call.Owner() == owner; });
    }

    void Clear() { _items.clear(); }
    std::size_t Count() const { return _items.size(); }
    bool IsEmpty() const { return _items.empty(); }

    // A failure leaves the pass and reaches the caller; entries not yet reached wait for the next pass.
    void Invoke(Args... args)
    {
        Walk([&](const Entry& call) { call(args...); });
    }

    // Each failure is written to the log under `context`, and the pass goes on.
    void InvokeLoggingFailures(std::string_view context, Args... args)
    {
        Walk([&](const Entry& call) {
            try
            {
                call(args...);
            }
            catch (...)
            {
                Detail::LogCallbackFailure(context);
            }
        });
    }

private:
    struct Item
    {
        int Order;
        std::uint64_t Id;
        Entry Call;
    };

    // Finds the next entry after (order, id) by position, so that removals and additions during a call
    // neither skip an entry nor repeat one.
    template <typename F>
    void Walk(F&& call)
    {
        const std::uint64_t limit = _nextId;
        int lastOrder = INT_MIN;
        std::uint64_t lastId = 0;
        std::size_t i = 0;
        while (true)
        {
            while (i > 0 && i <= _items.size() && After(_items[i - 1], lastOrder, lastId))
                --i;
            while (i < _items.size() && !After(_items[i], lastOrder, lastId))
                ++i;
            while (i < _items.size() && _items[i].Id >= limit)
                ++i;
            if (i >= _items.size())
                return;
            Item item = _items[i];
            lastOrder = item.Order;
            lastId = item.Id;
            if (!item.Call.IsAlive())
            {
                _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            call(item.Call);
        }
    }

    static bool After(const Item& item, int order, std::uint64_t id)
    {
        return item.Order > order || (item.Order == order && item.Id > id);
    }

    std::vector<Item> _items;
    std::uint64_t _nextId = 1;
};

} // namespace Engine
