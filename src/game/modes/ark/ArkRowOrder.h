#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace Quellmark::Modes {

// Sorts config rows by id, rows of one id staying in table order.
template <typename Row>
void SortRowsById(std::vector<Row>& rows)
{
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, [&rows](std::size_t a, std::size_t b) {
        return rows[a].Id < rows[b].Id || (rows[a].Id == rows[b].Id && a < b);
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (auto index : order)
        sorted.push_back(std::move(rows[index]));
    rows = std::move(sorted);
}

} // namespace Quellmark::Modes
