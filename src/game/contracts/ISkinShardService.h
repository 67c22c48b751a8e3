#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The shards of the bunker skins: gathered towards a skin group's next rank, or paid out as rank-up
// stones once the group stands at its highest rank.
class ISkinShardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkinShardService> Declared{"Quellmark.Contracts",
                                                                                   "ISkinShardService"};

    virtual ~ISkinShardService() = default;

    // Whether shards of the skin would come out as rank-up stones.
    virtual bool WillConvertToRankUpStone(std::int32_t skinId) const = 0;
    virtual void AddShards(std::int32_t skinId, std::int32_t amount) = 0;
};

} // namespace Quellmark::Contracts
