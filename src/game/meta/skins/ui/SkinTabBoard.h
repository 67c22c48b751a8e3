#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ISkinCatalogService.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quellmark::Ui {

class SkinIconCellView;
class SkinTabPanelView;

// The grid of one tab of the skin collection: a cell a skin group, owned groups first, then the rarer,
// then by id, and the group chosen, which follows its key as the order changes.
class SkinTabBoard final
{
public:
    SkinTabBoard(Data::Skins::SkinSlotType slot, Engine::Handle<SkinTabPanelView> panel,
                 const Contracts::ISkinCatalogService* catalog, Contracts::ISkinEquipService* equip);
    SkinTabBoard(const SkinTabBoard&) = delete;
    SkinTabBoard& operator=(const SkinTabBoard&) = delete;

    // Makes the cells the first time, then refreshes.
    void Build();
    void Refresh();
    void SelectGroup(const std::string& groupKey);
    void SelectOffset(int direction);

    std::size_t SelectedIndex() const;
    Contracts::SkinDefinitionRef SelectedHead() const;
    Contracts::SkinDefinitionRef DisplayedDefinition() const;
    // The highest rank owned, else the first rank; none for a group without one.
    Contracts::SkinDefinitionRef GetDisplayed(const std::string& groupKey) const;

    Data::Skins::SkinSlotType Slot() const { return _slot; }
    const Engine::Handle<SkinTabPanelView>& Panel() const { return _panel; }
    const std::vector<Contracts::SkinDefinitionRef>& Order() const { return _order; }
    Engine::Handle<SkinIconCellView> CellOf(const std::string& groupKey) const;

    Engine::CallbackList<void()> SelectionChanged;

private:
    void RebuildOrder();
    bool CompareDisplayOrder(const Contracts::SkinDefinitionRef& a, const Contracts::SkinDefinitionRef& b) const;
    void OnCellClicked(const std::string& groupKey);

    Data::Skins::SkinSlotType _slot;
    Engine::Handle<SkinTabPanelView> _panel;
    const Contracts::ISkinCatalogService* _catalog;
    Contracts::ISkinEquipService* _equip;
    std::map<std::string, Engine::Handle<SkinIconCellView>, std::less<>> _cells;
    std::vector<Contracts::SkinDefinitionRef> _order;
    std::string _selectedGroupKey;
    bool _built = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Ui
