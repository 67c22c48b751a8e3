#pragma once

#include "framework/data/CollectionErrors.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace Tavrik::DataExtensions::Detail {

// Walks an observable collection by position. Before each step it checks that the collection has not
// changed through its own operations since the walk began, and throws InvalidOperationError if it has,
// so that a walk never reads past a change. The collection gives EnumeratedCount(), EnumeratedAt(i)
// and EnumerationVersion(), and befriends this class.
template <typename Collection, typename Element>
class PositionIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Element;
    using difference_type = std::ptrdiff_t;
    using pointer = const Element*;
    using reference = const Element&;

    PositionIterator() = default;
    PositionIterator(const Collection* collection, std::size_t position)
        : _collection(collection)
        , _position(position)
        , _version(collection->EnumerationVersion())
    {}

    const Element& operator*() const
    {
        Check();
        if (_position >= _collection->EnumeratedCount())
            ThrowIndexOutOfRange();
        return _collection->EnumeratedAt(_position);
    }
    const Element* operator->() const { return &**this; }
    PositionIterator& operator++()
    {
        Check();
        ++_position;
        return *this;
    }
    PositionIterator operator++(int)
    {
        PositionIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const PositionIterator& a, const PositionIterator& b) { return a._position == b._position; }

private:
    void Check() const
    {
        if (_collection->EnumerationVersion() != _version)
            ThrowCollectionChanged();
    }

    const Collection* _collection = nullptr;
    std::size_t _position = 0;
    std::uint64_t _version = 0;
};

} // namespace Tavrik::DataExtensions::Detail
