#pragma once

#include "framework/data/CollectionErrors.h"
#include "framework/data/ObservableCore.h"
#include "framework/data/ObservableUpdateType.h"
#include "framework/data/PositionIterator.h"

#include <tsl/ordered_map.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Tavrik::DataExtensions {

// Which observers a dictionary calls; the computed values that read it are told whatever it holds.
enum class ObservableUpdateFlag : std::int32_t
{
    // The dictionary-wide observers only.
    UpdateOnly = 0,
    // The observers of the changed key only.
    KeyUpdateOnly = 1,
    // The observers of the changed key, then the dictionary-wide ones.
    Both = 2,
};

template <typename TKey = void, typename TValue = void>
class IObservableDictionary;

// Any observable dictionary, whatever it holds.
template <>
class IObservableDictionary<void, void>
{
public:
    virtual ~IObservableDictionary() = default;
    // Counts as a read for a computed value running now.
    virtual std::int32_t Count() const = 0;
    virtual DataExtensions::ObservableUpdateFlag ObservableUpdateFlag() const = 0;
    virtual void SetObservableUpdateFlag(DataExtensions::ObservableUpdateFlag flag) = 0;
    virtual ObservableBatch BeginBatch() = 0;
};

template <typename TKey, typename TValue>
class IObservableDictionaryReader : public virtual IObservableDictionary<>
{
public:
    using Store = tsl::ordered_map<TKey, TValue>;
    using Entry = std::pair<TKey, TValue>;
    using Iterator = Detail::PositionIterator<IObservableDictionaryReader, Entry>;
    using Observer = Engine::Callback<void(const TKey& key, const TValue& previous, const TValue& current,
                                           ObservableUpdateType kind)>;

    // Reads that count for a computed value: operator[], TryGetValue, ContainsKey and Count.
    // Throws KeyNotFoundError for a key it does not hold.
    virtual TValue operator[](const TKey& key) const = 0;
    // The store itself, read-only: later changes show through it.
    virtual const Store& ReadOnlyDictionary() const = 0;
    virtual std::optional<TValue> TryGetValue(const TKey& key) const = 0;
    virtual bool ContainsKey(const TKey& key) const = 0;
    // Observes changes of any key.
    virtual void Observe(Observer onUpdate) = 0;
    // Observes changes of one key, held or not; the observers of a key outlive its entry.
    virtual void Observe(const TKey& key, Observer onUpdate) = 0;
    // Observes the key with onUpdate, then tells everyone (key, value, value, Updated).
    virtual void InvokeObserve(const TKey& key, Observer onUpdate) = 0;
    // Removes the latest observer equal to onUpdate from each key and once from the dictionary-wide ones.
    virtual void StopObserving(const Observer& onUpdate) = 0;
    // Removes the key with all its observers.
    virtual void StopObserving(const TKey& key) = 0;
    // Removes every observer of the subscriber, or every observer of every kind when none is given.
    virtual void StopObservingAll(const Engine::OwnerRef& subscriber = {}) = 0;

    // The entries in the store's order; not a read that a computed value records.
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, EnumeratedCount()); }

protected:
    friend Iterator;
    virtual std::size_t EnumeratedCount() const = 0;
    virtual const Entry& EnumeratedAt(std::size_t position) const = 0;
    virtual std::uint64_t EnumerationVersion() const = 0;
};

template <typename TKey, typename TValue>
class IObservableDictionary : public virtual IObservableDictionaryReader<TKey, TValue>
{
public:
    // Replaces the value of a key it holds (KeyNotFoundError otherwise) and notifies, even when equal.
    virtual void SetItem(const TKey& key, TValue value) = 0;
    // Throws DuplicateKeyError for a key it holds.
    virtual void Add(const TKey& key, TValue value) = 0;
    virtual bool Remove(const TKey& key) = 0;
    virtual void Clear() = 0;
    // Tells everyone (key, value, value, Updated).
    virtual void InvokeUpdate(const TKey& key) = 0;
};

// Keyed state over a store in insertion order, shared with whoever passed it in; changes made to the
// store directly reach nobody. Observers hear (key, previous, current, kind): additions and updates
// from the first subscriber to the last, removals from the last to the first, the key's own observers
// before the dictionary-wide ones as the flag says, then the computed values that read the dictionary.
// When a batch ends, every entry then held is announced once as Updated, with a default previous value.
//
// Walking the dictionary while it changes throws InvalidOperationError at the next step.
template <typename TKey, typename TValue>
class ObservableDictionary : public virtual IObservableDictionary<TKey, TValue>, public Detail::ObservableCore
{
public:
    using Store = typename IObservableDictionaryReader<TKey, TValue>::Store;
    using Observer = typename IObservableDictionaryReader<TKey, TValue>::Observer;
    using Entry = typename IObservableDictionaryReader<TKey, TValue>::Entry;

    // Shares `dictionary` and calls the observers of the changed key only.
    explicit ObservableDictionary(std::shared_ptr<Store> dictionary)
        : _flag(DataExtensions::ObservableUpdateFlag::KeyUpdateOnly)
    {
        SetDictionary(Adopt(std::move(dictionary)));
    }

    // Replaces the store silently.
    void Rebind(std::shared_ptr<Store> dictionary) { SetDictionary(Adopt(std::move(dictionary))); }

    DataExtensions::ObservableUpdateFlag ObservableUpdateFlag() const final { return _flag; }
    void SetObservableUpdateFlag(DataExtensions::ObservableUpdateFlag flag) final { _flag = flag; }

    std::int32_t Count() const final
    {
        ReportRead();
        return static_cast<std::int32_t>(Items().size());
    }

    TValue operator[](const TKey& key) const final
    {
        ReportRead();
        return ValueOf(key);
    }

    const Store& ReadOnlyDictionary() const final { return Items(); }

    std::optional<TValue> TryGetValue(const TKey& key) const final
    {
        ReportRead();
        auto found = Items().find(key);
        if (found == Items().end())
            return std::nullopt;
        return found->second;
    }

    bool ContainsKey(const TKey& key) const final
    {
        ReportRead();
        return Items().contains(key);
    }

    ObservableBatch BeginBatch() final
    {
        ObservableBatch batch;
        batch.Add(*this);
        return batch;
    }

    void SetItem(const TKey& key, TValue value) final
    {
        auto found = Items().find(key);
        if (found == Items().end())
            Detail::ThrowKeyNotFound(Detail::KeyText(key));
        TValue previous = std::exchange(found.value(), std::move(value));
        InvokeUpdate(key, previous);
    }

    void Add(const TKey& key, TValue value) override { AddToStore(key, std::move(value)); }
    bool Remove(const TKey& key) override { return RemoveFromStore(key); }
    void Clear() override { ClearStore(); }

    void InvokeUpdate(const TKey& key) final
    {
        const TValue current = ValueOf(key);
        InvokeUpdate(key, current);
    }

    void Observe(Observer onUpdate) final { _updateActions.Add(std::move(onUpdate)); }

    void Observe(const TKey& key, Observer onUpdate) final
    {
        auto found = _keyUpdateActions.find(key);
        if (found == _keyUpdateActions.end())
            found = _keyUpdateActions.emplace(key, std::make_shared<KeyObservers>()).first;
        found->second->Add(std::move(onUpdate));
    }

    void InvokeObserve(const TKey& key, Observer onUpdate) final
    {
        Observe(key, std::move(onUpdate));
        InvokeUpdate(key);
    }

    void StopObserving(const Observer& onUpdate) final
    {
        for (auto& [key, observers] : _keyUpdateActions)
            observers->RemoveLast(onUpdate);
        _updateActions.RemoveLast(onUpdate);
    }

    void StopObserving(const TKey& key) final { _keyUpdateActions.erase(key); }

    void StopObservingAll(const Engine::OwnerRef& subscriber = {}) final
    {
        if (!subscriber.HasOwner())
        {
            _keyUpdateActions.clear();
            _updateActions.Clear();
            return;
        }
        for (auto& [key, observers] : _keyUpdateActions)
            observers->RemoveOwnedBy(subscriber.Identity());
        _updateActions.RemoveOwnedBy(subscriber.Identity());
    }

protected:
    // For derived dictionaries that set their store themselves before anything else.
    ObservableDictionary()
        : _flag(DataExtensions::ObservableUpdateFlag::UpdateOnly)
    {}

    virtual const std::shared_ptr<Store>& Dictionary() const { return _store; }
    virtual void SetDictionary(std::shared_ptr<Store> dictionary)
    {
        _store = std::move(dictionary);
        ++_version;
    }

    Store& Items() const { return *Dictionary(); }
    // For changes made to the store directly, so that walks in progress stop.
    void MarkChanged() { ++_version; }

    const TValue& ValueOf(const TKey& key) const
    {
        auto found = Items().find(key);
        if (found == Items().end())
            Detail::ThrowKeyNotFound(Detail::KeyText(key));
        return found->second;
    }

    // Tells the key's observers and the dictionary-wide ones, as the flag says, then the computed values.
    void InvokeUpdate(const TKey& key, const TValue& previousValue)
    {
        if (IsBatching())
            return;
        const TValue current = ValueOf(key);
        Notify(key, previousValue, current, ObservableUpdateType::Updated);
    }

    void AddToStore(const TKey& key, TValue value)
    {
        if (Items().contains(key))
            Detail::ThrowDuplicateKey(Detail::KeyText(key));
        const TValue added = value;
        Items().emplace(key, std::move(value));
        ++_version;
        if (IsBatching())
            return;
        Notify(key, TValue(), added, ObservableUpdateType::Added);
    }

    bool RemoveFromStore(const TKey& key)
    {
        auto found = Items().find(key);
        if (found == Items().end())
            return false;
        const TValue removed = found->second;
        if (Items().erase(key) == 0)
            return false;
        ++_version;
        if (IsBatching())
            return true;
        if (_flag != DataExtensions::ObservableUpdateFlag::UpdateOnly)
        {
            if (auto observers = KeyObserversOf(key))
                observers->CallBackward(key, removed, TValue(), ObservableUpdateType::Removed);
        }
        if (_flag != DataExtensions::ObservableUpdateFlag::KeyUpdateOnly)
            _updateActions.CallBackward(key, removed, TValue(), ObservableUpdateType::Removed);
        CallDependencyHooks();
        return true;
    }

    void ClearStore()
    {
        if (IsBatching())
        {
            Items().clear();
            ++_version;
            return;
        }
        // Everyone hears of every entry while the store still holds them all.
        if (_flag != DataExtensions::ObservableUpdateFlag::UpdateOnly)
        {
            std::vector<std::pair<TKey, std::shared_ptr<KeyObservers>>> keys(_keyUpdateActions.begin(),
                                                                             _keyUpdateActions.end());
            for (const auto& [key, list] : keys)
            {
                const auto observers = list->Snapshot();
                for (const Observer& observer : observers)
                {
                    auto found = Items().find(key);
                    if (found == Items().end() || !observer.IsAlive())
                        continue;
                    const TValue value = found->second;
                    observer(key, value, TValue(), ObservableUpdateType::Removed);
                }
            }
        }
        if (_flag != DataExtensions::ObservableUpdateFlag::KeyUpdateOnly)
        {
            ForEachEntry([&](const TKey& key, const TValue& value) {
                for (const Observer& observer : _updateActions.Snapshot())
                {
                    if (observer.IsAlive())
                        observer(key, value, TValue(), ObservableUpdateType::Removed);
                }
            });
        }
        Items().clear();
        ++_version;
        CallDependencyHooks();
    }

private:
    using KeyObservers = Detail::ObserverList<const TKey&, const TValue&, const TValue&, ObservableUpdateType>;

    static std::shared_ptr<Store> Adopt(std::shared_ptr<Store> dictionary)
    {
        if (!dictionary)
            Detail::ThrowMissingCollection("dictionary");
        return dictionary;
    }

    // Held by shared_ptr so that a list being walked survives its key's removal or the map's growth.
    std::shared_ptr<KeyObservers> KeyObserversOf(const TKey& key) const
    {
        auto found = _keyUpdateActions.find(key);
        return found == _keyUpdateActions.end() ? nullptr : found->second;
    }

    void Notify(const TKey& key, const TValue& previous, const TValue& current, ObservableUpdateType kind)
    {
        if (_flag != DataExtensions::ObservableUpdateFlag::UpdateOnly)
        {
            if (auto observers = KeyObserversOf(key))
                observers->CallForward(key, previous, current, kind);
        }
        if (_flag != DataExtensions::ObservableUpdateFlag::KeyUpdateOnly)
            _updateActions.CallForward(key, previous, current, kind);
        CallDependencyHooks();
    }

    // Calls `call` with a copy of each entry in the store's order, and stops with InvalidOperationError
    // before the next entry once the store has changed.
    template <typename F>
    void ForEachEntry(F&& call)
    {
        const std::uint64_t version = _version;
        const std::size_t count = Items().size();
        for (std::size_t position = 0; position < Items().size(); ++position)
        {
            const Entry entry = Items().values_container()[position];
            call(entry.first, entry.second);
            if (_version != version || Items().size() != count)
                Detail::ThrowCollectionChanged();
        }
    }

    std::size_t EnumeratedCount() const final { return Items().size(); }
    const Entry& EnumeratedAt(std::size_t position) const final { return Items().values_container()[position]; }
    std::uint64_t EnumerationVersion() const final { return _version; }

    void SuppressNotifications() final { SetBatching(true); }

    void ResumeNotifications() final
    {
        if (!IsBatching())
            return;
        SetBatching(false);
        // A dictionary emptied during the batch still owes its computed values the change.
        if (Items().empty())
        {
            CallDependencyHooks();
            return;
        }
        ForEachEntry([&](const TKey& key, const TValue&) { InvokeUpdate(key, TValue()); });
    }

    tsl::ordered_map<TKey, std::shared_ptr<KeyObservers>> _keyUpdateActions;
    KeyObservers _updateActions;
    std::shared_ptr<Store> _store;
    DataExtensions::ObservableUpdateFlag _flag;
    std::uint64_t _version = 0;
};

} // namespace Tavrik::DataExtensions
