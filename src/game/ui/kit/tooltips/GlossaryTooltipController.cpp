/*
 * Toggles the text bubble of a glossary term, with one shared state that pairs a popup slot with
 * the term's id. Show first closes the currency tooltip's bubble, then its own, and opens again
 * unless the same term was tapped. The two owners call each other's ForceClose, which touches
 * nothing but its own slot, so the calls cannot loop.
 */
#include "game/ui/kit/tooltips/GlossaryTooltipController.h"

#include "game/ui/kit/tooltips/CurrencyTooltipBinder.h"
#include "game/ui/kit/tooltips/TooltipPopupSlot.h"

namespace Quellmark {

namespace {

struct GlossaryBubble
{
    TooltipPopupSlot Popup;
    std::string ActiveTermId;
};

GlossaryBubble& State()
{
    static GlossaryBubble state;
    return state;
}

} // namespace

void GlossaryTooltipController::Show(std::string description, Engine::Vector2 screenCenter, float screenHalfHeight,
                                     std::string termId)
{
    auto& state = State();
    if (!state.Popup.Ui())
        return;
    CurrencyTooltipBinder::ForceClose();
    const bool same = termId == state.ActiveTermId;
    if (state.Popup.IsOpen())
    {
        // Closing forgets the term, so that a third tap on it opens the bubble again.
        state.Popup.Close();
        state.ActiveTermId.clear();
        if (same)
            return;
    }
    // Copied, not moved, because the predicate below takes the string itself and later compares it
    // with this field.
    state.ActiveTermId = termId;
    state.Popup.Open(CurrencyTooltipPopupData(std::move(description), screenCenter, screenHalfHeight),
                     [key = std::move(termId)] { return State().ActiveTermId == key; });
}

void GlossaryTooltipController::ForceClose()
{
    auto& state = State();
    state.Popup.Close();
    state.ActiveTermId.clear();
}

bool GlossaryTooltipController::IsOpen()
{
    return State().Popup.IsOpen();
}

// The id outlives a bubble that was closed by a tap on its background, until the next Show or
// ForceClose; IsOpen tells whether one is up.
const std::string& GlossaryTooltipController::ActiveTermId()
{
    return State().ActiveTermId;
}

} // namespace Quellmark
