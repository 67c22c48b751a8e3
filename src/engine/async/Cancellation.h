#pragma once

#include "engine/core/Callback.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Engine {

namespace Detail {
class CancellationState;
}

class CancellationRegistration;

// Asks the work that holds it to stop. A default token is never cancelled. Waits that take a token
// throw CancelledError when it is cancelled while they wait, or was already.
class CancellationToken final
{
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCancelled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const;

    // Calls `callback` when the token is cancelled, or at once if it already is. The registration
    // undoes this when it is destroyed.
    [[nodiscard]] CancellationRegistration Register(Callback<void()> callback) const;
    // The engine's own form, for waits that hold no owner of their own.
    [[nodiscard]] CancellationRegistration RegisterInternal(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) { return a._state == b._state; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state)
        : _state(std::move(state))
    {}

    std::shared_ptr<Detail::CancellationState> _state;
};

// Removes its callback from the token when destroyed or reset.
class CancellationRegistration final
{
public:
    CancellationRegistration() = default;
    ~CancellationRegistration() { Reset(); }
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;

    void Reset();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state))
        , _id(id)
    {}

    std::weak_ptr<Detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

// Cancels its token once. Callbacks run inline, in the order they were registered; one that is
// removed by an earlier one does not run. A linked source is cancelled with any of its parents.
class CancellationSource final
{
public:
    CancellationSource();
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;
    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&&) noexcept = default;

    static CancellationSource Linked(std::initializer_list<CancellationToken> parents);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;
    void Cancel();

private:
    std::shared_ptr<Detail::CancellationState> _state;
    std::vector<CancellationRegistration> _parentRegistrations;
};

} // namespace Engine
