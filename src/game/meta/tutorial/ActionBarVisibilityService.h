#pragma once

#include "game/contracts/tutorial/IActionBarVisibilityService.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Quellmark {

// Remembers which action bar slots the tutorial wants shown and applies them to the action bar of each
// battle screen, in the order in which the slots were first set.
class ActionBarVisibilityService final : public Contracts::IActionBarVisibilityService
{
public:
    static constexpr std::array AllSlots{Contracts::ActionBarSlot::GachaCreate, Contracts::ActionBarSlot::Unit,
                                         Contracts::ActionBarSlot::Upgrade, Contracts::ActionBarSlot::Bounty,
                                         Contracts::ActionBarSlot::Craft};

    // The slot of that name, ignoring case.
    static std::optional<Contracts::ActionBarSlot> TryParseSlot(std::string_view name);

    void SetView(Contracts::IActionBarSlotView* view) override;
    void ClearView() override { _view = nullptr; }
    void SetSlotVisible(Contracts::ActionBarSlot slot, bool visible) override;
    void ShowAllSlots() override;
    void HideAllSlots() override;
    void ResetForTutorial() override;

private:
    std::vector<std::pair<Contracts::ActionBarSlot, bool>> _wanted;
    Contracts::IActionBarSlotView* _view = nullptr;
};

} // namespace Quellmark
