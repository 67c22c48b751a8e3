/*
 * Holds the box tables and the player's picks in maps keyed by id, where a lookup that misses
 * gives an empty result instead of an error.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/ISkinSelectionBoxService.h"

#include <unordered_map>

namespace Quellmark {

namespace Contracts {
class ISkinShardService;
}

// Serves the skin selection boxes from their rows and remembers, per shop item, the candidate the
// player picked until the box is bought.
class SkinSelectionBoxService final : public Contracts::ISkinSelectionBoxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkinSelectionBoxService> Declared{"Quellmark.Skins",
                                                                                         "SkinSelectionBoxService"};

    static constexpr std::int32_t GrantShardAmount = 1;

    SkinSelectionBoxService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                            Contracts::ISkinShardService& shards);

    std::optional<SkinSelectionBoxConfig> TryGetBox(std::int32_t boxId) const override;
    // The reference stays valid as long as the service does, because the candidate lists change
    // only during construction; an unknown group gives an empty list.
    const std::vector<SkinSelectionGroupConfig>& GetCandidates(std::int32_t groupId) const override;
    void SetSelection(std::int32_t itemId, std::int32_t skinShardSkinId) override;
    std::optional<std::int32_t> TryGetSelection(std::int32_t itemId) const override;
    void ClearSelection(std::int32_t itemId) override;
    // False when no usable pick is stored for the item; after a successful grant a new
    // SetSelection is needed before the next.
    bool GrantSelected(std::int32_t itemId) override;

private:
    void Build(const Tavrik::DataExtensions::IConfigsProvider& configs);

    Contracts::ISkinShardService& _shards;
    std::unordered_map<std::int32_t, SkinSelectionBoxConfig> _boxes;
    std::unordered_map<std::int32_t, std::vector<SkinSelectionGroupConfig>> _candidates;
    // Shop item id to picked skin id; kept in memory only, so picks do not survive the service.
    std::unordered_map<std::int32_t, std::int32_t> _picks;
};

} // namespace Quellmark
