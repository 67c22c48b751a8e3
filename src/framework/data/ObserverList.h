#pragma once

#include "engine/core/Callback.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tavrik::DataExtensions::Detail {

// The observers of one observable, in the order they subscribed, duplicates allowed. The walks read the
// list afresh at every step and copy each observer before calling it, so an observer may subscribe or
// unsubscribe anyone, itself included, while the list is being walked. Observers whose owner is gone
// are never called and are dropped at the next subscription made while no walk runs.
template <typename... Args>
class ObserverList final
{
public:
    using Observer = Engine::Callback<void(Args...)>;

    void Add(Observer observer)
    {
        if (!observer)
            Engine::Detail::ThrowEmptyCallback();
        if (_walks == 0)
            std::erase_if(_entries, [](const Entry& entry) { return !entry.Call.IsAlive(); });
        _entries.push_back({_nextSerial++, std::move(observer)});
    }

    // Removes the earliest observer equal to `observer`.
    bool RemoveFirst(const Observer& observer)
    {
        auto found =
            std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.Call == observer; });
        if (found == _entries.end())
            return false;
        _entries.erase(found);
        return true;
    }

    // Removes the latest observer equal to `observer`.
    bool RemoveLast(const Observer& observer)
    {
        for (std::size_t i = _entries.size(); i-- > 0;)
        {
            if (_entries[i].Call == observer)
            {
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    // Removes every observer bound to the subscriber with this identity; the others keep their order.
    void RemoveOwnedBy(const void* identity)
    {
        for (std::size_t i = _entries.size(); i-- > 0;)
        {
            if (i < _entries.size() && _entries[i].Call.Owner().Identity() == identity)
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // With an owner, removes that owner's observers; without one, every observer.
    void RemoveAll(const Engine::OwnerRef& subscriber)
    {
        if (subscriber.HasOwner())
            RemoveOwnedBy(subscriber.Identity());
        else
            _entries.clear();
    }

    void Clear() { _entries.clear(); }
    std::size_t Count() const { return _entries.size(); }
    bool IsEmpty() const { return _entries.empty(); }

    // From the first position to the last, the count read again before every call: an observer added
    // during the walk is called in it, and one removed before the current position moves the later ones
    // down, so that the one taking its place waits for the next walk.
    template <typename F>
    void WalkForward(F&& call)
    {
        WalkGuard guard(*this);
        for (std::size_t i = 0; i < _entries.size(); ++i)
        {
            const Observer observer = _entries[i].Call;
            if (observer.IsAlive())
                call(observer);
        }
    }

    void CallForward(Args... args)
    {
        WalkForward([&](const Observer& observer) { observer(args...); });
    }

    // From the last observer to the first of those present when the walk began. After each call the walk
    // goes on below the observer just called, wherever it now stands, so that removals made by an
    // observer neither skip anyone still subscribed nor call anyone twice.
    template <typename F>
    void WalkBackward(F&& call)
    {
        WalkGuard guard(*this);
        std::uint64_t below = _nextSerial;
        while (true)
        {
            // Entries are appended only, so serials rise with position.
            auto next =
                std::lower_bound(_entries.begin(), _entries.end(), below,
                                 [](const Entry& entry, std::uint64_t serial) { return entry.Serial < serial; });
            if (next == _entries.begin())
                return;
            --next;
            below = next->Serial;
            const Observer observer = next->Call;
            if (observer.IsAlive())
                call(observer);
        }
    }

    void CallBackward(Args... args)
    {
        WalkBackward([&](const Observer& observer) { observer(args...); });
    }

    // The observers as they are now, for walks that must not see later changes.
    std::vector<Observer> Snapshot() const
    {
        std::vector<Observer> copy;
        copy.reserve(_entries.size());
        for (const Entry& entry : _entries)
            copy.push_back(entry.Call);
        return copy;
    }

private:
    struct Entry
    {
        std::uint64_t Serial;
        Observer Call;
    };

    struct WalkGuard
    {
        explicit WalkGuard(ObserverList& list)
            : List(list)
        {
            ++List._walks;
        }
        ~WalkGuard() { --List._walks; }
        ObserverList& List;
    };

    std::vector<Entry> _entries;
    std::uint64_t _nextSerial = 1;
    int _walks = 0;
};

} // namespace Tavrik::DataExtensions::Detail
