#pragma once

#include <cstdint>
#include <string>

namespace Quellmark::Server {

// One item that a server answer grants or changes; the item id names a reward kind.
struct ServerRewardItem
{
    std::string ItemId;
    std::int32_t ItemCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("item_id", ItemId);
        v("item_count", ItemCount);
    }
};

} // namespace Quellmark::Server
