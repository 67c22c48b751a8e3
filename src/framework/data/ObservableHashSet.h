#pragma once

#include "framework/data/CollectionErrors.h"
#include "framework/data/ObservableCore.h"
#include "framework/data/ObservableUpdateType.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ranges>
#include <unordered_set>
#include <utility>

namespace Tavrik::DataExtensions {

template <typename T>
class IObservableHashSetReader
{
public:
    using Observer = Engine::Callback<void(const T& item, ObservableUpdateType kind)>;

    virtual ~IObservableHashSetReader() = default;

    // Counts and Contains count as reads for a computed value running now.
    virtual std::int32_t Count() const = 0;
    virtual ObservableBatch BeginBatch() = 0;
    virtual bool Contains(const T& item) const = 0;
    virtual void Observe(Observer onUpdate) = 0;
    virtual void StopObserving(const Observer& onUpdate) = 0;
    virtual void StopObservingAll(const Engine::OwnerRef& subscriber = {}) = 0;
};

template <typename T>
class IObservableHashSet : public virtual IObservableHashSetReader<T>
{
public:
    // True, telling everyone (item, Added), when the item was not held yet.
    virtual bool Add(T item) = 0;
    // True, telling everyone (item, Removed), when the item was held.
    virtual bool Remove(const T& item) = 0;
    virtual void Clear() = 0;
};

// A set of distinct elements that tells its observers of each element added or removed, then the
// computed values that read it. When a batch ends, every element then held is announced once as Added.
// Walking the set while it changes throws InvalidOperationError at the next step.
template <typename T, typename Hash = std::hash<T>, typename Equal = std::equal_to<T>>
class ObservableHashSet final : public virtual IObservableHashSet<T>, public Detail::ObservableCore
{
    using Set = std::unordered_set<T, Hash, Equal>;

public:
    using Observer = typename IObservableHashSetReader<T>::Observer;
    class Iterator;

    ObservableHashSet() = default;

    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, T>
    explicit ObservableHashSet(const R& collection)
        : _hashSet(std::ranges::begin(collection), std::ranges::end(collection))
    {}

    // Elements compare by these instead of their own equality.
    ObservableHashSet(Hash hash, Equal equal)
        : _hashSet(0, std::move(hash), std::move(equal))
    {}

    std::int32_t Count() const override
    {
        ReportRead();
        return static_cast<std::int32_t>(_hashSet.size());
    }

    bool Contains(const T& item) const override
    {
        ReportRead();
        return _hashSet.contains(item);
    }

    Iterator begin() const { return Iterator(this, _hashSet.begin()); }
    Iterator end() const { return Iterator(this, _hashSet.end()); }

    ObservableBatch BeginBatch() override
    {
        ObservableBatch batch;
        batch.Add(*this);
        return batch;
    }

    bool Add(T item) override
    {
        auto [at, added] = _hashSet.insert(std::move(item));
        if (!added)
            return false;
        ++_version;
        const T element = *at;
        InvokeUpdate(element, ObservableUpdateType::Added);
        return true;
    }

    bool Remove(const T& item) override
    {
        auto found = _hashSet.find(item);
        if (found == _hashSet.end())
            return false;
        const T element = *found;
        _hashSet.erase(found);
        ++_version;
        InvokeUpdate(element, ObservableUpdateType::Removed);
        return true;
    }

    void Clear() override
    {
        if (!IsBatching())
        {
            // Everyone hears of every element while the set still holds them all.
            const auto observers = _updateActions.Snapshot();
            ForEachElement([&](const T& element) {
                for (const Observer& observer : observers)
                {
                    if (observer.IsAlive())
                        observer(element, ObservableUpdateType::Removed);
                }
            });
        }
        _hashSet.clear();
        ++_version;
        if (!IsBatching())
            CallDependencyHooks();
    }

    void Observe(Observer onUpdate) override { _updateActions.Add(std::move(onUpdate)); }
    void StopObserving(const Observer& onUpdate) override { _updateActions.RemoveFirst(onUpdate); }
    void StopObservingAll(const Engine::OwnerRef& subscriber = {}) override { _updateActions.RemoveAll(subscriber); }

    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;

        const T& operator*() const
        {
            Check();
            return *_at;
        }
        const T* operator->() const { return &**this; }
        Iterator& operator++()
        {
            Check();
            ++_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._at == b._at; }

    private:
        friend class ObservableHashSet;
        Iterator(const ObservableHashSet* set, typename Set::const_iterator at)
            : _set(set)
            , _at(at)
            , _version(set->_version)
        {}

        void Check() const
        {
            if (_set->_version != _version)
                Detail::ThrowCollectionChanged();
        }

        const ObservableHashSet* _set = nullptr;
        typename Set::const_iterator _at;
        std::uint64_t _version = 0;
    };

private:
    void InvokeUpdate(const T& item, ObservableUpdateType kind)
    {
        if (IsBatching())
            return;
        _updateActions.CallForward(item, kind);
        CallDependencyHooks();
    }

    // Calls `call` with a copy of each element in the set's own order, and stops with
    // InvalidOperationError before the next element once the set has changed.
    template <typename F>
    void ForEachElement(F&& call)
    {
        const std::uint64_t version = _version;
        for (auto at = _hashSet.begin(); at != _hashSet.end();)
        {
            const T element = *at;
            call(element);
            if (_version != version)
                Detail::ThrowCollectionChanged();
            ++at;
        }
    }

    void SuppressNotifications() override { SetBatching(true); }

    void ResumeNotifications() override
    {
        if (!IsBatching())
            return;
        SetBatching(false);
        // A set emptied during the batch still owes its computed values the change.
        if (_hashSet.empty())
        {
            CallDependencyHooks();
            return;
        }
        ForEachElement([&](const T& element) { InvokeUpdate(element, ObservableUpdateType::Added); });
    }

    Set _hashSet;
    Detail::ObserverList<const T&, ObservableUpdateType> _updateActions;
    std::uint64_t _version = 0;
};

} // namespace Tavrik::DataExtensions
