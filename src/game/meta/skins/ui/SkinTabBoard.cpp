/*
 * Keeps one tab's grid of skin groups, with one cell per group, and the group selected in it.
 * Build creates the cells once; every later change of selection goes through Refresh, which sorts
 * the groups, moves and repaints the cells and then announces the selection. The selection is
 * stored as a group key and not as a position, so it survives a new sort order. For each group the
 * board shows the highest owned rank, or the first rank if none is owned.
 */
#include "game/meta/skins/ui/SkinTabBoard.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/meta/skins/ui/SkinIconCellView.h"
#include "game/meta/skins/ui/SkinTabPanelView.h"

#include <algorithm>

namespace Quellmark::Ui {

using Contracts::SkinDefinitionRef;

SkinTabBoard::SkinTabBoard(Data::Skins::SkinSlotType slot, Engine::Handle<SkinTabPanelView> panel,
                           const Contracts::ISkinCatalogService* catalog, Contracts::ISkinEquipService* equip)
    : _slot(slot)
    , _panel(std::move(panel))
    , _catalog(catalog)
    , _equip(equip)
{}

void SkinTabBoard::Build()
{
    // The flag is set only once all parts are there, so a Build that came too early can be
    // repeated, while later calls just refresh.
    if (!_built && _catalog && _panel && _panel->CellPrefab() && _panel->GridContent())
    {
        _built = true;
        for (const auto& head : _catalog->GetGroupHeads(_slot))
        {
            auto object =
                Engine::SceneObject::Clone(_panel->CellPrefab()->OwnerHandle(), _panel->GridContent()->OwnerHandle());
            // Scripts reach a group's cell by its first rank's id.
            object->SetId("skinCell" + std::to_string(head->Id()));
            object->SetActive(true);
            auto cell = object->GetComponent<SkinIconCellView>();
            // The callback is tied to the board's lifetime token, since it captures the board
            // itself.
            cell->Bind(*head, {_lifetime, [this](const std::string& key) { OnCellClicked(key); }});
            _cells[head->GroupKey()] = cell;
        }
    }
    Refresh();
}

Engine::Handle<SkinIconCellView> SkinTabBoard::CellOf(const std::string& groupKey) const
{
    const auto found = _cells.find(groupKey);
    return found == _cells.end() ? Engine::Handle<SkinIconCellView>() : found->second;
}

SkinDefinitionRef SkinTabBoard::GetDisplayed(const std::string& groupKey) const
{
    if (!_catalog)
        return nullptr;
    // Searches from the top rank down. With five ranks of which 1 and 3 are owned, it passes 5 and
    // 4 and returns 3; ranks missing from the catalogue are skipped.
    const auto maxRank = _catalog->GetMaxRank(_slot, groupKey);
    if (_equip)
        for (std::int32_t rank = maxRank; rank >= 1; --rank)
            if (auto skin = _catalog->TryGetByGroupRank(_slot, groupKey, rank); skin && _equip->IsOwned(skin->Id()))
                return skin;
    // Nothing owned, or no equip service: the first rank stands for the group, and may itself be
    // null.
    return _catalog->TryGetByGroupRank(_slot, groupKey, 1);
}

bool SkinTabBoard::CompareDisplayOrder(const SkinDefinitionRef& a, const SkinDefinitionRef& b) const
{
    // A group counts as owned when its displayed skin is, so heads are judged by any owned rank
    // and not only by the first. Owned groups sort as 0, before the others at 1.
    const auto ownedOrder = [this](const SkinDefinitionRef& head) {
        const auto shown = GetDisplayed(head->GroupKey());
        return shown && _equip && _equip->IsOwned(shown->Id()) ? 0 : 1;
    };
    if (const auto oa = ownedOrder(a), ob = ownedOrder(b); oa != ob)
        return oa < ob;
    // The higher rarity comes first, but only among groups equal in ownership: an owned skin of
    // low rarity still precedes an unowned one of high rarity.
    if (a->Rarity() != b->Rarity())
        return static_cast<std::int32_t>(a->Rarity()) > static_cast<std::int32_t>(b->Rarity());
    return a->Id() < b->Id();
}

void SkinTabBoard::RebuildOrder()
{
    _order.clear();
    if (_catalog)
        _order = _catalog->GetGroupHeads(_slot);
    // A total order: the ids tell every two heads apart.
    std::sort(_order.begin(), _order.end(),
              [this](const SkinDefinitionRef& a, const SkinDefinitionRef& b) { return CompareDisplayOrder(a, b); });
    // The first group in display order is selected only while no key is set; a later sort does not
    // move the selection.
    if (_selectedGroupKey.empty() && !_order.empty())
        _selectedGroupKey = _order.front()->GroupKey();
}

void SkinTabBoard::Refresh()
{
    // Must come first, as the selected index and the cells' sibling positions both refer to the
    // new order.
    RebuildOrder();
    const auto selected = SelectedIndex();
    for (std::size_t i = 0; i < _order.size(); ++i)
    {
        const auto cell = CellOf(_order[i]->GroupKey());
        // Groups have no cell until Build has made the grid.
        if (!cell)
            continue;
        cell->Owner().SetSiblingIndex(i);
        const auto shown = GetDisplayed(_order[i]->GroupKey());
        const bool owned = shown && _equip && _equip->IsOwned(shown->Id());
        const bool equipped = shown && _equip && _equip->IsEquipped(shown->Id());
        cell->SetState(shown ? shown->Rank() : 1, owned, i == selected, equipped);
    }
    // Fired after the cells are up to date, and on every refresh, even if the same group stays
    // selected.
    SelectionChanged.Invoke();
}

void SkinTabBoard::SelectGroup(const std::string& groupKey)
{
    if (groupKey.empty())
        return;
    // An unknown key is stored as well; SelectedIndex then falls back on the first group.
    _selectedGroupKey = groupKey;
    Refresh();
}

void SkinTabBoard::SelectOffset(int direction)
{
    if (_order.empty())
        return;
    const auto count = static_cast<std::int64_t>(_order.size());
    // Wraps round at both ends. With five groups, one step back from index 0 gives (-1 % 5 + 5) %
    // 5 = 4. The second addition is needed because % keeps the sign in C++, and the signed type
    // because an unsigned index could not go below zero.
    const auto next = ((static_cast<std::int64_t>(SelectedIndex()) + direction) % count + count) % count;
    _selectedGroupKey = _order[static_cast<std::size_t>(next)]->GroupKey();
    Refresh();
}

std::size_t SkinTabBoard::SelectedIndex() const
{
    const auto found = std::ranges::find(_order, _selectedGroupKey, &Contracts::SkinDefinition::GroupKey);
    // 0 stands both for the first group and for a key not found, so callers must rule out an empty
    // order before indexing.
    return found == _order.end() ? 0 : static_cast<std::size_t>(found - _order.begin());
}

SkinDefinitionRef SkinTabBoard::SelectedHead() const
{
    return _order.empty() ? nullptr : _order[SelectedIndex()];
}

SkinDefinitionRef SkinTabBoard::DisplayedDefinition() const
{
    // The head is the group's entry in the order; what the tab shows may be a higher rank of the
    // same group.
    const auto head = SelectedHead();
    return head ? GetDisplayed(head->GroupKey()) : nullptr;
}

void SkinTabBoard::OnCellClicked(const std::string& groupKey)
{
    SelectGroup(groupKey);
}

} // namespace Quellmark::Ui
