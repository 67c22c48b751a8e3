#pragma once

#include "framework/data/CollectionErrors.h"
#include "framework/data/ObservableCore.h"
#include "framework/data/ObservableUpdateType.h"
#include "framework/data/PositionIterator.h"

#include <tsl/ordered_set.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <ranges>
#include <utility>

namespace Tavrik::DataExtensions {

template <typename T>
class IObservableHashSetReader
{
public:
    using Observer = Engine::Callback<void(const T& item, ObservableUpdateType kind)>;
    using Iterator = Detail::PositionIterator<IObservableHashSetReader, T>;

    virtual ~IObservableHashSetReader() = default;

    // The elements in the order they were added; not a read that a computed value records.
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, EnumeratedCount()); }

    // Counts and Contains count as reads for a computed value running now.
    virtual std::int32_t Count() const = 0;
    virtual ObservableBatch BeginBatch() = 0;
    virtual bool Contains(const T& item) const = 0;
    virtual void Observe(Observer onUpdate) = 0;
    virtual void StopObserving(const Observer& onUpdate) = 0;
    virtual void StopObservingAll(const Engine::OwnerRef& subscriber = {}) = 0;

protected:
    friend Iterator;
    virtual std::size_t EnumeratedCount() const = 0;
    virtual const T& EnumeratedAt(std::size_t position) const = 0;
    virtual std::uint64_t EnumerationVersion() const = 0;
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

// A set of distinct elements, kept in the order they were added, that tells its observers of each
// element added or removed, then the computed values that read it. When a batch ends, every element then held is
// announced once as Added. Walking the set while it changes throws InvalidOperationError at the next step.
template <typename T, typename Hash = std::hash<T>, typename Equal = std::equal_to<T>>
class ObservableHashSet final : public virtual IObservableHashSet<T>, public Detail::ObservableCore
{
    using Set = tsl::ordered_set<T, Hash, Equal>;

public:
    using Observer = typename IObservableHashSetReader<T>::Observer;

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

private:
    void InvokeUpdate(const T& item, ObservableUpdateType kind)
    {
        if (IsBatching())
            return;
        _updateActions.CallForward(item, kind);
        CallDependencyHooks();
    }

    // Calls `call` with a copy of each element in order, and stops with
    // InvalidOperationError before the next element once the set has changed.
    template <typename F>
    void ForEachElement(F&& call)
    {
        const std::uint64_t version = _version;
        for (std::size_t position = 0; position < _hashSet.size(); ++position)
        {
            const T element = _hashSet.values_container()[position];
            call(element);
            if (_version != version)
                Detail::ThrowCollectionChanged();
        }
    }

    std::size_t EnumeratedCount() const override { return _hashSet.size(); }
    const T& EnumeratedAt(std::size_t position) const override { return _hashSet.values_container()[position]; }
    std::uint64_t EnumerationVersion() const override { return _version; }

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
