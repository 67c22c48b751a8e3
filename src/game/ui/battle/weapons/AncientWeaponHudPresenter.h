#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/ui/battle/weapons/AncientWeaponHudView.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Quellmark {
namespace Contracts {
class IAncientWeaponCombatService;
} // namespace Contracts
class SpriteHandleScope;
} // namespace Quellmark

namespace Quellmark::Ui {

class AncientWeaponHudCellView;

// The equipped weapons on the battle HUD: a cell for each equipped slot, right-aligned in slot order,
// whose cooldown fill, glow and badge follow the slot's weapon every frame. A tap on a cell opens the
// weapon's info box over the row, or hands an open one the tapped weapon. Built anew at each open of the
// battle HUD from the slots equipped then; it never changes weapon or combat state.
class AncientWeaponHudPresenter final : public Tavrik::UiService::ViewPart<AncientWeaponHudView>
{
public:
    static constexpr float CellSpacing = 165;

    void Initialize();
    void Cleanup();
    void OnTick(float deltaTime);
    void OpenOrUpdateInfoPopup(std::int32_t cellIndex);
    // The row stands above an open panel of the action bar of this height.
    void SetPanelOffset(float height);

    const std::vector<Engine::Handle<AncientWeaponHudCellView>>& Cells() const { return _cells; }
    const std::vector<std::int32_t>& SlotIndices() const { return _slotIndices; }

private:
    void BuildCells();
    static void PlaceCell(const Engine::Handle<AncientWeaponHudCellView>& cell, std::int32_t index, std::int32_t count);
    Engine::Task<> LoadAllIconsAsync(std::shared_ptr<SpriteHandleScope> sprites);
    void ApplyIcons();
    std::shared_ptr<Engine::Sprite> TryGetIconFor(std::int32_t weaponId) const;

    bool _initialized = false;
    std::shared_ptr<Contracts::IAncientWeaponService> _ancientWeaponService;
    std::shared_ptr<Contracts::IAncientWeaponCombatService> _combatService;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<Tavrik::Services::ITickService> _tickService;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::vector<Engine::Handle<AncientWeaponHudCellView>> _cells;
    std::vector<std::int32_t> _slotIndices;
    std::vector<std::int32_t> _weaponIds;
    std::shared_ptr<SpriteHandleScope> _sprites;
};

} // namespace Quellmark::Ui
