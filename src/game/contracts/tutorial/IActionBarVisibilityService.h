#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/tutorial/ActionBarSlot.h"

namespace Quellmark::Contracts {

// Which slots of the battle's action bar a tutorial lets the player see. The wanted states outlive the
// action bar and are applied to each new one.
class IActionBarVisibilityService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IActionBarVisibilityService> Declared{
        "Quellmark.Tutorial", "IActionBarVisibilityService"};

    virtual ~IActionBarVisibilityService() = default;

    // The view must stay alive until ClearView.
    virtual void SetView(IActionBarSlotView* view) = 0;
    virtual void ClearView() = 0;
    virtual void SetSlotVisible(ActionBarSlot slot, bool visible) = 0;
    virtual void ShowAllSlots() = 0;
    virtual void HideAllSlots() = 0;
    // Only the skill draw shows.
    virtual void ResetForTutorial() = 0;
};

} // namespace Quellmark::Contracts
