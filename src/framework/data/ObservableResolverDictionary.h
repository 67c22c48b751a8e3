#pragma once

#include "framework/data/ObservableDictionary.h"

#include <functional>

namespace Tavrik::DataExtensions {

template <typename TKey, typename TValue, typename TKeyOrigin, typename TValueOrigin>
class IObservableResolverDictionaryReader : public virtual IObservableDictionaryReader<TKey, TValue>
{
public:
    using OriginStore = tsl::ordered_map<TKeyOrigin, TValueOrigin>;

    // The origin itself, read-only.
    virtual const OriginStore& OriginDictionary() const = 0;
    // The origin's value under the origin key that belongs to `key`; KeyNotFoundError when it has none.
    virtual TValueOrigin GetOriginValue(const TKey& key) const = 0;
    virtual std::optional<TValueOrigin> TryGetOriginValue(const TKey& key) const = 0;
};

template <typename TKey, typename TValue, typename TKeyOrigin, typename TValueOrigin>
class IObservableResolverDictionary
    : public virtual IObservableResolverDictionaryReader<TKey, TValue, TKeyOrigin, TValueOrigin>,
      public virtual IObservableDictionary<TKey, TValue>
{
public:
    using OriginStore = tsl::ordered_map<TKeyOrigin, TValueOrigin>;
    using FromOrigin = std::function<std::pair<TKey, TValue>(const std::pair<TKeyOrigin, TValueOrigin>&)>;
    using ToOrigin = std::function<std::pair<TKeyOrigin, TValueOrigin>(const TKey&, const TValue&)>;

    // Stores the origin entry, adding or replacing, then updates the converted entry, which must be held.
    virtual void UpdateOrigin(const TKeyOrigin& key, TValueOrigin value) = 0;
    virtual void AddOrigin(const TKeyOrigin& key, TValueOrigin value) = 0;
    virtual bool RemoveOrigin(const TKeyOrigin& key) = 0;
    virtual void ClearOrigin() = 0;
    virtual void Rebind(std::shared_ptr<OriginStore> dictionary, FromOrigin fromOrignResolver,
                        ToOrigin toOrignResolver) = 0;
};

// An observable dictionary that mirrors an origin dictionary of other key and value types, such as a
// saved map of records, through a conversion each way. Adding, removing and clearing through it change
// both sides, the origin first; SetItem, InvokeUpdate and the single-store Rebind act on the mirror
// alone. The conversion to the origin must find the origin key from the mirror key alone, since look-ups
// pass it a default value.
template <typename TKey, typename TValue, typename TKeyOrigin, typename TValueOrigin>
class ObservableResolverDictionary final
    : public ObservableDictionary<TKey, TValue>,
      public virtual IObservableResolverDictionary<TKey, TValue, TKeyOrigin, TValueOrigin>
{
    using Base = ObservableDictionary<TKey, TValue>;
    using Contract = IObservableResolverDictionary<TKey, TValue, TKeyOrigin, TValueOrigin>;

public:
    using typename Contract::FromOrigin;
    using typename Contract::OriginStore;
    using typename Contract::ToOrigin;
    using Store = typename Base::Store;

    ObservableResolverDictionary(std::shared_ptr<OriginStore> dictionary, FromOrigin fromOrignResolver,
                                 ToOrigin toOrignResolver)
        : Base(std::make_shared<Store>())
    {
        Bind(std::move(dictionary), std::move(fromOrignResolver), std::move(toOrignResolver));
    }

    using Base::Rebind;

    void Rebind(std::shared_ptr<OriginStore> dictionary, FromOrigin fromOrignResolver,
                ToOrigin toOrignResolver) override
    {
        Bind(std::move(dictionary), std::move(fromOrignResolver), std::move(toOrignResolver));
    }

    const OriginStore& OriginDictionary() const override { return *_dictionary; }

    TValueOrigin GetOriginValue(const TKey& key) const override
    {
        const TKeyOrigin originKey = OriginKeyOf(key);
        auto found = _dictionary->find(originKey);
        if (found == _dictionary->end())
            Detail::ThrowKeyNotFound(Detail::KeyText(originKey));
        return found->second;
    }

    std::optional<TValueOrigin> TryGetOriginValue(const TKey& key) const override
    {
        auto found = _dictionary->find(OriginKeyOf(key));
        if (found == _dictionary->end())
            return std::nullopt;
        return found->second;
    }

    void Add(const TKey& key, TValue value) override
    {
        auto origin = _toOrignResolver(key, value);
        if (_dictionary->contains(origin.first))
            Detail::ThrowDuplicateKey(Detail::KeyText(origin.first));
        _dictionary->emplace(std::move(origin.first), std::move(origin.second));
        this->AddToStore(key, std::move(value));
    }

    bool Remove(const TKey& key) override
    {
        auto held = this->Items().find(key);
        if (held == this->Items().end())
            return false;
        _dictionary->erase(_toOrignResolver(key, held->second).first);
        return this->RemoveFromStore(key);
    }

    void Clear() override
    {
        _dictionary->clear();
        this->ClearStore();
    }

    void ClearOrigin() override { Clear(); }

    void AddOrigin(const TKeyOrigin& key, TValueOrigin value) override
    {
        auto converted = _fromOrignResolver({key, value});
        if (_dictionary->contains(key))
            Detail::ThrowDuplicateKey(Detail::KeyText(key));
        _dictionary->emplace(key, std::move(value));
        this->AddToStore(converted.first, std::move(converted.second));
    }

    void UpdateOrigin(const TKeyOrigin& key, TValueOrigin value) override
    {
        auto converted = _fromOrignResolver({key, value});
        (*_dictionary)[key] = std::move(value);
        this->SetItem(converted.first, std::move(converted.second));
    }

    bool RemoveOrigin(const TKeyOrigin& key) override
    {
        auto found = _dictionary->find(key);
        if (found == _dictionary->end())
            return false;
        const auto converted = _fromOrignResolver({found->first, found->second});
        _dictionary->erase(key);
        return this->RemoveFromStore(converted.first);
    }

private:
    TKeyOrigin OriginKeyOf(const TKey& key) const { return _toOrignResolver(key, TValue()).first; }

    void Bind(std::shared_ptr<OriginStore> dictionary, FromOrigin fromOrignResolver, ToOrigin toOrignResolver)
    {
        if (!dictionary)
            Detail::ThrowMissingCollection("dictionary");
        _dictionary = std::move(dictionary);
        _fromOrignResolver = std::move(fromOrignResolver);
        _toOrignResolver = std::move(toOrignResolver);
        Store& mirror = this->Items();
        mirror.clear();
        mirror.reserve(_dictionary->size());
        for (const auto& [key, value] : *_dictionary)
        {
            auto entry = _fromOrignResolver({key, value});
            if (mirror.contains(entry.first))
                Detail::ThrowDuplicateKey(Detail::KeyText(entry.first));
            mirror.emplace(std::move(entry.first), std::move(entry.second));
        }
        this->MarkChanged();
    }

    std::shared_ptr<OriginStore> _dictionary;
    FromOrigin _fromOrignResolver;
    ToOrigin _toOrignResolver;
};

} // namespace Tavrik::DataExtensions
