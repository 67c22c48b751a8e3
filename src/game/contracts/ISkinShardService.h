#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The shards of the bunker skins, kept per skin group under the group's first rank: one unlocks a
// group not owned yet, one pays a rank-up, and a group owned at its highest rank turns new shards
// into rank-up stones of its slot.
class ISkinShardService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkinShardService> Declared{"Quellmark.Contracts",
                                                                                   "ISkinShardService"};

    virtual ~ISkinShardService() = default;

    virtual std::int32_t UnlockShardCost() const = 0;
    // The count of the skin's group, whatever rank of the group is named.
    virtual std::int32_t GetShardCount(std::int32_t skinId) const = 0;
    virtual bool CanUnlock(std::int32_t skinId) const = 0;
    // Grants the group's first rank for one shard.
    virtual bool TryUnlock(std::int32_t skinId) = 0;
    virtual void AddShards(std::int32_t skinId, std::int32_t amount) = 0;
    // Whether shards of the skin would come out as rank-up stones.
    virtual bool WillConvertToRankUpStone(std::int32_t skinId) const = 0;
    virtual bool TrySpendShards(std::int32_t skinId, std::int32_t amount) = 0;
};

} // namespace Quellmark::Contracts
