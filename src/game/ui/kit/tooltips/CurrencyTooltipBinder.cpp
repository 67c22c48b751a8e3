/*
 * Toggles a text bubble that belongs to an interface element. One function-local state holds the
 * popup slot and the element it was opened for, and the static methods all work on it. Show closes
 * what is open, then opens for the new element unless it was the same one.
 */
#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/kit/tooltips/GlossaryTooltipController.h"
#include "game/ui/kit/tooltips/TooltipPopupSlot.h"

namespace Quellmark {

namespace {

struct CurrencyBubble
{
    TooltipPopupSlot Popup;
    Engine::Handle<Engine::Ui::RectTransform> ActiveOwner;
};

CurrencyBubble& State()
{
    static CurrencyBubble state;
    return state;
}

} // namespace

void CurrencyTooltipBinder::Show(const Engine::Handle<Engine::Ui::RectTransform>& anchorRect, std::string description)
{
    auto& state = State();
    if (!anchorRect || !state.Popup.Ui())
        return;
    GlossaryTooltipController::ForceClose();
    // Compared before the owner is cleared below. The result counts only if the popup is open: a
    // tap on its background closes it without clearing ActiveOwner, and the next call for that
    // element must open it again.
    const bool same = state.ActiveOwner == anchorRect;
    if (state.Popup.IsOpen())
    {
        state.Popup.Close();
        state.ActiveOwner = {};
        if (same)
            return;
    }
    // An empty text still closes another element's bubble above, but opens none.
    if (description.empty())
        return;
    // Set before Open, because the predicate compares against it when the popup arrives.
    state.ActiveOwner = anchorRect;
    state.Popup.Open(CurrencyTooltipPopupData(std::move(description), anchorRect),
                     [anchorRect] { return State().ActiveOwner == anchorRect; });
}

void CurrencyTooltipBinder::ForceClose()
{
    auto& state = State();
    state.Popup.Close();
    state.ActiveOwner = {};
}

bool CurrencyTooltipBinder::IsOpen()
{
    return State().Popup.IsOpen();
}

} // namespace Quellmark
