#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace Quellmark::LuckyMinionOrder {

// Sorts the rows by the key, rows of equal keys staying in the order they came in.
template <typename T, typename Key>
void SortStably(std::vector<T>& rows, Key key)
{
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
        const auto keyA = key(rows[a]);
        const auto keyB = key(rows[b]);
        return keyA < keyB || (!(keyB < keyA) && a < b);
    });
    std::vector<T> sorted;
    sorted.reserve(rows.size());
    for (auto index : order)
        sorted.push_back(std::move(rows[index]));
    rows = std::move(sorted);
}

} // namespace Quellmark::LuckyMinionOrder
