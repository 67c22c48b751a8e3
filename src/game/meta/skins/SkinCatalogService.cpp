/*
 * Turns the skin rows into shared, immutable definitions once, in the constructor, and answers
 * every lookup from the resulting indexes. Build fills the two slot indexes, collects the groups
 * from them, then sorts each group and takes its lowest rank as head. Nothing changes afterwards,
 * so returned references and group pointers hold for as long as the catalogue lives.
 */
#include "game/meta/skins/SkinCatalogService.h"

#include "game/meta/skins/SkinServiceSupport.h"

#include <algorithm>

namespace Quellmark {

namespace {

using Data::Skins::SkinSlotType;

// Returned by reference for a slot that is neither body nor weapon, so it has to outlive the call.
const std::vector<Contracts::SkinDefinitionRef> NoSkins;

bool ById(const Contracts::SkinDefinitionRef& a, const Contracts::SkinDefinitionRef& b)
{
    return a->Id() < b->Id();
}

} // namespace

SkinCatalogService::SkinCatalogService(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    Build(SkinServiceSupport::RowsOrEmpty<SkinConfig>(configs));
}

void SkinCatalogService::Build(const std::vector<SkinConfig>& rows)
{
    for (const auto& row : rows)
    {
        // A hidden row is left out of every index, so a hidden rank is a gap in its group.
        if (row.Id < 1 || row.IsHidden)
            continue;
        auto& index = row.Slot == SkinSlotType::Weapon ? _weapon : _body;
        // The first row with an id wins within its slot; the other slot may still hold the same
        // id.
        if (index.ById.contains(row.Id))
            continue;
        auto definition = std::make_shared<const Contracts::SkinDefinition>(row);
        index.ById.emplace(row.Id, definition);
        index.All.push_back(std::move(definition));
    }
    for (const auto* index : {&_body, &_weapon})
        for (const auto& definition : index->All)
            if (!definition->GroupKey().empty())
                _groups[{static_cast<std::int32_t>(definition->Slot()), definition->GroupKey()}].push_back(definition);
    for (auto& [key, members] : _groups)
    {
        // Ascending rank makes front() the head and back() the highest rank that GetMaxRank reads.
        // Ranks 3, 1, 2 become 1, 2, 3, with head 1 and maximum 3.
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a->Rank() < b->Rank(); });
        (key.first == static_cast<std::int32_t>(SkinSlotType::Weapon) ? _weapon : _body)
            .Heads.push_back(members.front());
    }
    // The map hands out groups by slot and key text, so the heads are put in id order here.
    std::sort(_body.Heads.begin(), _body.Heads.end(), ById);
    std::sort(_weapon.Heads.begin(), _weapon.Heads.end(), ById);
}

Contracts::SkinDefinitionRef SkinCatalogService::GetBody(std::int32_t id) const
{
    auto found = id < 1 ? _body.ById.end() : _body.ById.find(id);
    return found == _body.ById.end() ? nullptr : found->second;
}

Contracts::SkinDefinitionRef SkinCatalogService::GetWeapon(std::int32_t id) const
{
    auto found = id < 1 ? _weapon.ById.end() : _weapon.ById.find(id);
    return found == _weapon.ById.end() ? nullptr : found->second;
}

const std::vector<Contracts::SkinDefinitionRef>& SkinCatalogService::GetAll(SkinSlotType slot) const
{
    if (slot == SkinSlotType::Body)
        return _body.All;
    return slot == SkinSlotType::Weapon ? _weapon.All : NoSkins;
}

const std::vector<Contracts::SkinDefinitionRef>& SkinCatalogService::GetGroupHeads(SkinSlotType slot) const
{
    if (slot == SkinSlotType::Body)
        return _body.Heads;
    return slot == SkinSlotType::Weapon ? _weapon.Heads : NoSkins;
}

const std::vector<Contracts::SkinDefinitionRef>* SkinCatalogService::FindGroup(SkinSlotType slot,
                                                                               std::string_view groupKey) const
{
    if (groupKey.empty())
        return nullptr;
    auto found = _groups.find({static_cast<std::int32_t>(slot), std::string(groupKey)});
    // A group is created only by adding a member, so a group found here is not empty.
    return found == _groups.end() ? nullptr : &found->second;
}

Contracts::SkinDefinitionRef SkinCatalogService::TryGetByGroupRank(SkinSlotType slot, std::string_view groupKey,
                                                                   std::int32_t rank) const
{
    const auto* group = rank < 1 ? nullptr : FindGroup(slot, groupKey);
    if (!group)
        return nullptr;
    // Matches the rank value, not the position: with ranks 1 and 3, asking for 2 gives null.
    auto found = std::find_if(group->begin(), group->end(), [rank](const auto& skin) { return skin->Rank() == rank; });
    return found == group->end() ? nullptr : *found;
}

std::int32_t SkinCatalogService::GetMaxRank(SkinSlotType slot, std::string_view groupKey) const
{
    const auto* group = FindGroup(slot, groupKey);
    return group ? group->back()->Rank() : 0;
}

} // namespace Quellmark
