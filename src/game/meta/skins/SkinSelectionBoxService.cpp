/*
 * Loads selection boxes and their candidate skins from config tables once, at construction, and
 * afterwards answers lookups from memory. The one thing that changes later is the pick per shop
 * item: SetSelection stores it, and GrantSelected turns it into shards through the shard service
 * and forgets it.
 */
#include "game/meta/skins/SkinSelectionBoxService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/ISkinShardService.h"

#include <algorithm>

namespace Quellmark {

namespace {

// Returned by reference for unknown groups, so it has to outlive the call and cannot be a local.
const std::vector<SkinSelectionGroupConfig> NoCandidates;

} // namespace

SkinSelectionBoxService::SkinSelectionBoxService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                                 Contracts::ISkinShardService& shards)
    : _shards(shards)
{
    // A table the store does not hold ends the build with what was read so far.
    try
    {
        Build(configs);
    }
    catch (const Engine::KeyNotFoundError&)
    {}
}

void SkinSelectionBoxService::Build(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    // Boxes are read first, so if only the candidate table is missing the boxes remain available.
    // A repeated box id keeps the last row.
    for (auto& box : configs.GetConfigsList<SkinSelectionBoxConfig>())
        _boxes.insert_or_assign(box.Id, std::move(box));
    for (auto& row : configs.GetConfigsList<SkinSelectionGroupConfig>())
        _candidates[row.GroupId].push_back(std::move(row));
    // Candidates end up ascending by Order, so rows with 3, 1, 2 come out as 1, 2, 3; rows with
    // equal Order have no guaranteed sequence.
    for (auto& [group, rows] : _candidates)
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Order < b.Order; });
}

std::optional<SkinSelectionBoxConfig> SkinSelectionBoxService::TryGetBox(std::int32_t boxId) const
{
    auto found = _boxes.find(boxId);
    return found == _boxes.end() ? std::nullopt : std::optional(found->second);
}

const std::vector<SkinSelectionGroupConfig>& SkinSelectionBoxService::GetCandidates(std::int32_t groupId) const
{
    auto found = _candidates.find(groupId);
    return found == _candidates.end() ? NoCandidates : found->second;
}

void SkinSelectionBoxService::SetSelection(std::int32_t itemId, std::int32_t skinShardSkinId)
{
    _picks.insert_or_assign(itemId, skinShardSkinId);
}

std::optional<std::int32_t> SkinSelectionBoxService::TryGetSelection(std::int32_t itemId) const
{
    auto found = _picks.find(itemId);
    return found == _picks.end() ? std::nullopt : std::optional(found->second);
}

void SkinSelectionBoxService::ClearSelection(std::int32_t itemId)
{
    _picks.erase(itemId);
}

bool SkinSelectionBoxService::GrantSelected(std::int32_t itemId)
{
    auto pick = TryGetSelection(itemId);
    // A stored pick of zero or below grants nothing and stays stored.
    if (!pick || *pick <= 0)
        return false;
    _shards.AddShards(*pick, GrantShardAmount);
    _picks.erase(itemId);
    return true;
}

} // namespace Quellmark
