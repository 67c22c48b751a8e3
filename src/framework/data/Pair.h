#pragma once

#include <fmt/format.h>

#include <string>

namespace Tavrik::DataExtensions {

// A key with its value: the rows of keyed config assets are lists of these.
template <typename TKey, typename TValue>
struct Pair
{
    Pair() = default;
    Pair(TKey key, TValue value)
        : Key(std::move(key))
        , Value(std::move(value))
    {}

    // "[key,value]".
    std::string ToString() const { return fmt::format("[{},{}]", Key, Value); }

    TKey Key{};
    TValue Value{};

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("Key", Key);
        v("Value", Value);
    }
};

} // namespace Tavrik::DataExtensions
