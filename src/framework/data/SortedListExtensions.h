#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <vector>

namespace Tavrik::DataExtensions {

// Inserts into a list that is already sorted in ascending order by the comparison used, by binary
// search. A value equal to an element that the search meets goes just before that element; among several
// equal elements which one that is, is not fixed. A comparison answers below 0, 0 or above 0 for the
// existing element against the new value.
class SortedListExtensions final
{
public:
    // By the elements' own ordering.
    template <typename T>
    static void InsertIntoSortedList(std::vector<T>& list, T value)
    {
        InsertAt(list, std::move(value), [](const T& a, const T& b) {
            auto order = a <=> b;
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        });
    }

    template <typename T>
    static void InsertIntoSortedList(std::vector<T>& list, T value,
                                     const std::function<int(const T&, const T&)>& comparison)
    {
        InsertAt(list, std::move(value), comparison);
    }

    // By a comparer object's Compare.
    template <typename T, typename Comparer>
        requires requires(const Comparer& comparer, const T& a) {
            { comparer.Compare(a, a) } -> std::convertible_to<int>;
        }
    static void InsertIntoSortedList(std::vector<T>& list, T value, const Comparer& comparer)
    {
        InsertAt(list, std::move(value), [&](const T& a, const T& b) { return comparer.Compare(a, b); });
    }

private:
    template <typename T, typename Compare>
    static void InsertAt(std::vector<T>& list, T value, const Compare& compare)
    {
        std::size_t lo = 0;
        std::size_t hi = list.size();
        while (lo < hi)
        {
            std::size_t mid = lo + (hi - lo) / 2;
            int order = compare(list[mid], value);
            if (order == 0)
            {
                lo = mid;
                break;
            }
            if (order < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(lo), std::move(value));
    }
};

} // namespace Tavrik::DataExtensions
