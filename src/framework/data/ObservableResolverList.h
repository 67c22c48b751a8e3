#pragma once

#include "framework/data/ObservableList.h"

#include <functional>

namespace Tavrik::DataExtensions {

template <typename T, typename TOrigin>
class IObservableResolverListReader : public virtual IObservableListReader<T>
{
public:
    // A copy of the origin list.
    virtual std::vector<TOrigin> OriginList() const = 0;
};

template <typename T, typename TOrigin>
class IObservableResolverList : public virtual IObservableResolverListReader<T, TOrigin>,
                                public virtual IObservableList<T>
{
public:
    using FromOrigin = std::function<T(const TOrigin&)>;
    using ToOrigin = std::function<TOrigin(const T&)>;

    // Replaces position index in both lists.
    virtual void UpdateOrigin(TOrigin value, std::int32_t index) = 0;
    virtual void AddOrigin(TOrigin value) = 0;
    // Removes the first equal origin element, then the first element equal to its conversion; true when
    // the latter was found.
    virtual bool RemoveOrigin(const TOrigin& value) = 0;
    virtual void ClearOrigin() = 0;
    virtual void Rebind(std::shared_ptr<std::vector<TOrigin>> originList, FromOrigin fromOrignResolver,
                        ToOrigin toOrignResolver) = 0;
};

// An observable list kept position by position in step with an origin list of another element type,
// such as a saved list of records, through a conversion each way. Adding, removing and clearing through
// it change both lists; SetItem and the single-list Rebind change this list alone. The origin list is
// shared with its owner, and changes made to it directly are not seen.
template <typename T, typename TOrigin>
class ObservableResolverList final : public ObservableList<T>, public virtual IObservableResolverList<T, TOrigin>
{
public:
    using typename IObservableResolverList<T, TOrigin>::FromOrigin;
    using typename IObservableResolverList<T, TOrigin>::ToOrigin;

    ObservableResolverList(std::shared_ptr<std::vector<TOrigin>> originList, FromOrigin fromOrignResolver,
                           ToOrigin toOrignResolver)
    {
        Bind(std::move(originList), std::move(fromOrignResolver), std::move(toOrignResolver));
    }

    using ObservableList<T>::Rebind;

    void Rebind(std::shared_ptr<std::vector<TOrigin>> originList, FromOrigin fromOrignResolver,
                ToOrigin toOrignResolver) override
    {
        Bind(std::move(originList), std::move(fromOrignResolver), std::move(toOrignResolver));
    }

    std::vector<TOrigin> OriginList() const override { return *_originList; }

    void Add(T data) override
    {
        _originList->push_back(_toOrignResolver(data));
        this->AddToList(std::move(data));
    }

    void RemoveAt(std::int32_t index) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= _originList->size())
            Detail::ThrowIndexOutOfRange();
        _originList->erase(_originList->begin() + index);
        this->RemoveFromList(index);
    }

    void Clear() override
    {
        _originList->clear();
        ObservableList<T>::Clear();
    }

    void ClearOrigin() override { Clear(); }

    void UpdateOrigin(TOrigin value, std::int32_t index) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= _originList->size())
            Detail::ThrowIndexOutOfRange();
        TOrigin& origin = (*_originList)[static_cast<std::size_t>(index)];
        origin = std::move(value);
        this->SetItem(index, _fromOrignResolver(origin));
    }

    void AddOrigin(TOrigin value) override
    {
        _originList->push_back(std::move(value));
        this->AddToList(_fromOrignResolver(_originList->back()));
    }

    bool RemoveOrigin(const TOrigin& value) override
    {
        // `value` may be the very element about to leave the origin list.
        const TOrigin removed = value;
        auto origin = std::find(_originList->begin(), _originList->end(), removed);
        if (origin != _originList->end())
            _originList->erase(origin);
        const T converted = _fromOrignResolver(removed);
        const std::int32_t index = this->Find(converted);
        if (index < 0)
            return false;
        this->RemoveFromList(index);
        return true;
    }

private:
    void Bind(std::shared_ptr<std::vector<TOrigin>> originList, FromOrigin fromOrignResolver, ToOrigin toOrignResolver)
    {
        if (!originList)
            Detail::ThrowMissingCollection("originList");
        _originList = std::move(originList);
        _fromOrignResolver = std::move(fromOrignResolver);
        _toOrignResolver = std::move(toOrignResolver);
        if (!this->List())
            this->SetList(std::make_shared<std::vector<T>>());
        auto& items = this->Items();
        items.clear();
        items.reserve(_originList->size());
        for (const TOrigin& element : *_originList)
            items.push_back(_fromOrignResolver(element));
        this->MarkChanged();
    }

    std::shared_ptr<std::vector<TOrigin>> _originList;
    FromOrigin _fromOrignResolver;
    ToOrigin _toOrignResolver;
};

} // namespace Tavrik::DataExtensions
