/*
 * Runs registered callbacks once when work is to be cancelled. A source and its tokens share one
 * state, while a registration refers to it weakly by id and so may outlive it. Registering adds an
 * entry, Cancel() walks the entries in order, and resetting a registration takes its entry out
 * again.
 */
#include "engine/async/Cancellation.h"

#include "engine/core/Error.h"

namespace Engine {
namespace Detail {

class CancellationState final
{
public:
    bool IsCancelled() const { return _cancelled; }

    std::uint64_t Add(std::function<void()> callback)
    {
        const auto id = _nextId++;
        _entries.push_back({id, std::move(callback)});
        return id;
    }

    void Remove(std::uint64_t id)
    {
        for (auto& entry : _entries)
        {
            if (entry.Id == id)
            {
                // During a walk the entry is only emptied, since erasing it would shift the
                // entries behind it and the loop in Cancel() would skip one.
                entry.Call = nullptr;
                break;
            }
        }
        std::erase_if(_entries, [&](const Entry& entry) { return !entry.Call && !_walking; });
    }

    void Cancel()
    {
        if (_cancelled)
            return;
        // Set before the walk, so that a callback that registers another has it run at once
        // instead of added to the list, and a nested Cancel() returns.
        _cancelled = true;
        _walking = true;
        for (std::size_t i = 0; i < _entries.size(); ++i)
        {
            // Moved out first, so that a callback that removes its own registration does not
            // destroy the function that is running.
            auto call = std::move(_entries[i].Call);
            _entries[i].Call = nullptr;
            if (call)
                call();
        }
        _walking = false;
        _entries.clear();
    }

private:
    struct Entry
    {
        std::uint64_t Id;
        std::function<void()> Call;
    };

    std::vector<Entry> _entries;
    // Starts at 1, because a registration uses 0 for holding nothing.
    std::uint64_t _nextId = 1;
    bool _cancelled = false;
    bool _walking = false;
};

} // namespace Detail

bool CancellationToken::IsCancellationRequested() const
{
    return _state && _state->IsCancelled();
}

void CancellationToken::ThrowIfCancellationRequested() const
{
    if (IsCancellationRequested())
        throw CancelledError();
}

CancellationRegistration CancellationToken::Register(Callback<void()> callback) const
{
    return RegisterInternal([callback = std::move(callback)] { callback(); });
}

CancellationRegistration CancellationToken::RegisterInternal(std::function<void()> callback) const
{
    if (!_state)
        return {};
    if (_state->IsCancelled())
    {
        callback();
        return {};
    }
    return CancellationRegistration(_state, _state->Add(std::move(callback)));
}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state))
    , _id(std::exchange(other._id, 0))
{}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept
{
    if (this != &other)
    {
        // Takes the callback held so far out of its own token before the new one replaces it.
        Reset();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void CancellationRegistration::Reset()
{
    if (auto state = _state.lock(); state && _id != 0)
        state->Remove(_id);
    _state.reset();
    _id = 0;
}

CancellationSource::CancellationSource()
    : _state(std::make_shared<Detail::CancellationState>())
{}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> parents)
{
    CancellationSource source;
    std::weak_ptr<Detail::CancellationState> weak = source._state;
    for (const auto& parent : parents)
    {
        // The callback holds the state and not `source`, which may move on return. A parent that
        // is already cancelled calls it here, so the new source then comes back cancelled.
        source._parentRegistrations.push_back(parent.RegisterInternal([weak] {
            if (auto state = weak.lock())
                state->Cancel();
        }));
    }
    return source;
}

bool CancellationSource::IsCancellationRequested() const
{
    return _state && _state->IsCancelled();
}

void CancellationSource::Cancel()
{
    // A callback may destroy this source; the state lives on until the walk ends.
    if (auto state = _state)
        state->Cancel();
}

} // namespace Engine
