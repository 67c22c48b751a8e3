#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/SkinConfigs.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// The skin selection boxes: a box names a candidate group, the player picks one candidate for a shop
// item before buying, and the bought box grants a shard of the pick. Picks are kept in memory only.
class ISkinSelectionBoxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkinSelectionBoxService> Declared{"Quellmark.Contracts",
                                                                                          "ISkinSelectionBoxService"};

    virtual ~ISkinSelectionBoxService() = default;

    virtual std::optional<SkinSelectionBoxConfig> TryGetBox(std::int32_t boxId) const = 0;
    // In Order; empty for a group without rows.
    virtual const std::vector<SkinSelectionGroupConfig>& GetCandidates(std::int32_t groupId) const = 0;
    // Stores or replaces the pick of the shop item.
    virtual void SetSelection(std::int32_t itemId, std::int32_t skinShardSkinId) = 0;
    virtual std::optional<std::int32_t> TryGetSelection(std::int32_t itemId) const = 0;
    virtual void ClearSelection(std::int32_t itemId) = 0;
    // Grants a shard of the pick and forgets it; false without a pick.
    virtual bool GrantSelected(std::int32_t itemId) = 0;
};

} // namespace Quellmark::Contracts
