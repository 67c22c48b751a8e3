#pragma once

#include "framework/data/CollectionErrors.h"
#include "framework/data/ObservableCore.h"
#include "framework/data/ObservableUpdateType.h"
#include "framework/data/PositionIterator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Tavrik::DataExtensions {

template <typename T = void>
class IObservableListReader;

// Any observable list, whatever it holds.
template <>
class IObservableListReader<void>
{
public:
    virtual ~IObservableListReader() = default;
    // Counts as a read for a computed value running now.
    virtual std::int32_t Count() const = 0;
};

// An ordered list that tells its observers (index, previous, current, kind) for every changed position.
template <typename T>
class IObservableListReader : public virtual IObservableListReader<>
{
public:
    using Observer =
        Engine::Callback<void(std::int32_t index, const T& previous, const T& current, ObservableUpdateType kind)>;
    using Iterator = Detail::PositionIterator<IObservableListReader, T>;

    // The elements from the first to the last; not a read that a computed value records.
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, EnumeratedCount()); }

    // Reads that count for a computed value: operator[], Count, Contains and IndexOf.
    virtual T operator[](std::int32_t index) const = 0;
    virtual ObservableBatch BeginBatch() = 0;
    // A copy of the elements; it never changes with the list.
    virtual std::vector<T> ReadOnlyList() const = 0;
    virtual bool Contains(const T& value) const = 0;
    // The first position holding an equal element, or -1.
    virtual std::int32_t IndexOf(const T& value) const = 0;
    virtual void Observe(Observer onUpdate) = 0;
    // Observes with onUpdate, then tells every observer (index, element, element, Updated).
    virtual void InvokeObserve(std::int32_t index, Observer onUpdate) = 0;
    virtual void StopObserving(const Observer& onUpdate) = 0;
    virtual void StopObservingAll(const Engine::OwnerRef& subscriber = {}) = 0;

protected:
    friend Iterator;
    virtual std::size_t EnumeratedCount() const = 0;
    virtual const T& EnumeratedAt(std::size_t position) const = 0;
    virtual std::uint64_t EnumerationVersion() const = 0;
};

template <typename T>
class IObservableList : public virtual IObservableListReader<T>
{
public:
    // Notifies (index, before, after, Updated), also when the element is the one already held.
    virtual void SetItem(std::int32_t index, T value) = 0;
    virtual void Add(T data) = 0;
    // Removes the first equal element; false, telling nobody, when there is none.
    virtual bool Remove(const T& data) = 0;
    virtual void RemoveAt(std::int32_t index) = 0;
    virtual void Clear() = 0;
    // Tells every observer (index, element, element, Updated).
    virtual void InvokeUpdate(std::int32_t index) = 0;
};

// An observable list over a backing std::vector, which it either shares with the caller (given as a
// shared_ptr) or copies. Additions and updates reach the observers in the order they subscribed,
// removals from the latest subscriber to the earliest; then the computed values that read the list are
// told. Changes made to a shared vector directly reach nobody. When a batch ends, every element then
// held is announced once as Updated, with a default previous value.
//
// Walking the list with begin() and end() while it changes throws InvalidOperationError at the next step.
template <typename T>
class ObservableList : public virtual IObservableList<T>, public Detail::ObservableCore
{
public:
    using Observer = typename IObservableListReader<T>::Observer;

    // Shares `list`; throws ArgumentNullError when it is missing.
    explicit ObservableList(std::shared_ptr<std::vector<T>> list) { SetList(Adopt(std::move(list))); }
    // Copies `elements`.
    explicit ObservableList(std::span<const T> elements) { SetList(Copy(elements)); }

    // Replaces the backing list silently, by the same rules as the constructors.
    void Rebind(std::shared_ptr<std::vector<T>> list) { SetList(Adopt(std::move(list))); }
    void Rebind(std::span<const T> elements) { SetList(Copy(elements)); }

    std::int32_t Count() const final
    {
        ReportRead();
        return static_cast<std::int32_t>(Items().size());
    }

    T operator[](std::int32_t index) const final
    {
        ReportRead();
        return At(index);
    }

    std::vector<T> ReadOnlyList() const final { return Items(); }

    bool Contains(const T& value) const final
    {
        ReportRead();
        return std::find(Items().begin(), Items().end(), value) != Items().end();
    }

    std::int32_t IndexOf(const T& value) const final
    {
        ReportRead();
        return Find(value);
    }

    ObservableBatch BeginBatch() final
    {
        ObservableBatch batch;
        batch.Add(*this);
        return batch;
    }

    void SetItem(std::int32_t index, T value) final
    {
        T previous = std::exchange(MutableAt(index), std::move(value));
        ++_version;
        InvokeUpdate(index, previous);
    }

    void Add(T data) override
    {
        Items().push_back(data);
        ++_version;
        if (IsBatching())
            return;
        _updateActions.WalkForward([&](const Observer& observer) {
            observer(static_cast<std::int32_t>(Items().size()) - 1, T(), data, ObservableUpdateType::Added);
        });
        CallDependencyHooks();
    }

    bool Remove(const T& data) final
    {
        const std::int32_t index = Find(data);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }

    void RemoveAt(std::int32_t index) override { RemoveFromList(index); }

    void Clear() override
    {
        if (!IsBatching())
        {
            // Everyone hears of every element while the list still holds them all.
            const auto observers = _updateActions.Snapshot();
            for (std::size_t k = observers.size(); k-- > 0;)
            {
                if (!observers[k].IsAlive())
                    continue;
                for (std::size_t position = 0; position < Items().size(); ++position)
                {
                    const T element = Items()[position];
                    observers[k](static_cast<std::int32_t>(position), element, T(), ObservableUpdateType::Removed);
                }
            }
        }
        Items().clear();
        ++_version;
        if (!IsBatching())
            CallDependencyHooks();
    }

    void InvokeUpdate(std::int32_t index) final
    {
        const T current = At(index);
        InvokeUpdate(index, current);
    }

    void Observe(Observer onUpdate) final { _updateActions.Add(std::move(onUpdate)); }

    void InvokeObserve(std::int32_t index, Observer onUpdate) final
    {
        Observe(std::move(onUpdate));
        InvokeUpdate(index);
    }

    void StopObserving(const Observer& onUpdate) final { _updateActions.RemoveFirst(onUpdate); }
    void StopObservingAll(const Engine::OwnerRef& subscriber = {}) final { _updateActions.RemoveAll(subscriber); }

protected:
    // For derived lists that set their backing list themselves before anything else.
    ObservableList() = default;

    virtual const std::shared_ptr<std::vector<T>>& List() const { return _list; }
    virtual void SetList(std::shared_ptr<std::vector<T>> list)
    {
        _list = std::move(list);
        ++_version;
    }

    std::vector<T>& Items() const { return *List(); }
    // For changes made to the backing list directly, so that walks in progress stop.
    void MarkChanged() { ++_version; }

    // Tells the observers (index, previousValue, element at index, Updated), then the computed values.
    void InvokeUpdate(std::int32_t index, const T& previousValue)
    {
        if (IsBatching())
            return;
        const T current = At(index);
        _updateActions.CallForward(index, previousValue, current, ObservableUpdateType::Updated);
        CallDependencyHooks();
    }

    // Removes the position from the backing list alone and tells everyone.
    void RemoveFromList(std::int32_t index)
    {
        T removed = std::move(MutableAt(index));
        Items().erase(Items().begin() + index);
        ++_version;
        if (IsBatching())
            return;
        _updateActions.CallBackward(index, removed, T(), ObservableUpdateType::Removed);
        CallDependencyHooks();
    }

    // Appends to the backing list alone and tells everyone.
    void AddToList(T data) { ObservableList::Add(std::move(data)); }

    std::int32_t Find(const T& value) const
    {
        auto found = std::find(Items().begin(), Items().end(), value);
        return found == Items().end() ? -1 : static_cast<std::int32_t>(found - Items().begin());
    }

    const T& At(std::int32_t index) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= Items().size())
            Detail::ThrowIndexOutOfRange();
        return Items()[static_cast<std::size_t>(index)];
    }

    T& MutableAt(std::int32_t index) { return const_cast<T&>(At(index)); }

    static std::shared_ptr<std::vector<T>> Adopt(std::shared_ptr<std::vector<T>> list)
    {
        if (!list)
            Detail::ThrowMissingCollection("list");
        return list;
    }

    static std::shared_ptr<std::vector<T>> Copy(std::span<const T> elements)
    {
        return std::make_shared<std::vector<T>>(elements.begin(), elements.end());
    }

private:
    std::size_t EnumeratedCount() const final { return Items().size(); }
    const T& EnumeratedAt(std::size_t position) const final { return Items()[position]; }
    std::uint64_t EnumerationVersion() const final { return _version; }

    void SuppressNotifications() final { SetBatching(true); }

    void ResumeNotifications() final
    {
        if (!IsBatching())
            return;
        SetBatching(false);
        // A list emptied during the batch still owes its computed values the change.
        if (Items().empty())
        {
            CallDependencyHooks();
            return;
        }
        for (std::size_t position = 0; position < Items().size(); ++position)
            InvokeUpdate(static_cast<std::int32_t>(position), T());
    }

    Detail::ObserverList<std::int32_t, const T&, const T&, ObservableUpdateType> _updateActions;
    std::shared_ptr<std::vector<T>> _list;
    std::uint64_t _version = 0;
};

} // namespace Tavrik::DataExtensions
