#pragma once

#include <tsl/ordered_map.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

namespace Tavrik::DataExtensions {

namespace Detail {

[[noreturn]] void ThrowIdNotFound(std::int32_t id);
[[noreturn]] void ThrowDuplicateId(std::int32_t id);

// One address per row type, which tells a table of that type from any other.
template <typename T>
const void* RowTag()
{
    static char tag = 0;
    return &tag;
}

} // namespace Detail

// One row type's table as the config store holds it, without its row type.
class IConfigTable
{
public:
    virtual ~IConfigTable() = default;

    virtual std::size_t Count() const = 0;
    virtual const void* RowTag() const = 0;
};

// The rows of one row type keyed by id, in the order in which they were added, never in id order. A
// table is complete once it is built and published as const; a newer table replaces it whole, so a
// view of it keeps showing the rows it had.
template <typename T>
class ConfigTable final : public IConfigTable
{
public:
    using Rows = tsl::ordered_map<std::int32_t, T>;
    using const_iterator = typename Rows::const_iterator;

    explicit ConfigTable(std::size_t capacity) { _rows.reserve(capacity); }

    std::size_t Count() const override { return _rows.size(); }
    const void* RowTag() const override { return Detail::RowTag<T>(); }

    bool Contains(std::int32_t id) const { return _rows.find(id) != _rows.end(); }
    // Null when the table has no such id.
    const T* Find(std::int32_t id) const
    {
        auto found = _rows.find(id);
        return found == _rows.end() ? nullptr : &found->second;
    }
    // Throws KeyNotFoundError naming the id.
    const T& At(std::int32_t id) const
    {
        if (const T* row = Find(id))
            return *row;
        Detail::ThrowIdNotFound(id);
    }

    // (id, row) pairs in table order.
    const_iterator begin() const { return _rows.begin(); }
    const_iterator end() const { return _rows.end(); }

    // While the table is built; throws DuplicateKeyError naming the id.
    void Add(std::int32_t id, T row)
    {
        if (!_rows.emplace(id, std::move(row)).second)
            Detail::ThrowDuplicateId(id);
    }

private:
    Rows _rows;
};

// Returns the table as a table of T, or null when it holds another row type.
template <typename T>
std::shared_ptr<const ConfigTable<T>> AsConfigTable(const std::shared_ptr<const IConfigTable>& table)
{
    if (!table || table->RowTag() != Detail::RowTag<T>())
        return nullptr;
    return std::shared_ptr<const ConfigTable<T>>(table, static_cast<const ConfigTable<T>*>(table.get()));
}

// The rows of a table in table order, without copying; it keeps the table alive.
template <typename T>
class ConfigRows final
{
public:
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        explicit Iterator(typename ConfigTable<T>::const_iterator position)
            : _position(position)
        {}

        const T& operator*() const { return _position->second; }
        const T* operator->() const { return &_position->second; }
        Iterator& operator++()
        {
            ++_position;
            return *this;
        }
        Iterator operator++(int)
        {
            auto before = *this;
            ++_position;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._position == b._position; }

    private:
        typename ConfigTable<T>::const_iterator _position;
    };

    explicit ConfigRows(std::shared_ptr<const ConfigTable<T>> table)
        : _table(std::move(table))
    {}

    Iterator begin() const { return Iterator(_table->begin()); }
    Iterator end() const { return Iterator(_table->end()); }
    std::size_t size() const { return _table->Count(); }

private:
    std::shared_ptr<const ConfigTable<T>> _table;
};

// The (id, row) pairs of a table in table order, without copying; it keeps the table alive.
template <typename T>
class ConfigEntries final
{
public:
    explicit ConfigEntries(std::shared_ptr<const ConfigTable<T>> table)
        : _table(std::move(table))
    {}

    typename ConfigTable<T>::const_iterator begin() const { return _table->begin(); }
    typename ConfigTable<T>::const_iterator end() const { return _table->end(); }
    std::size_t size() const { return _table->Count(); }

private:
    std::shared_ptr<const ConfigTable<T>> _table;
};

} // namespace Tavrik::DataExtensions
