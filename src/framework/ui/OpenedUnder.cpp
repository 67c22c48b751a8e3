/*
 * Sorts drawing orders into bands and compares two of them to tell whether an opening screen would
 * be covered.
 */
#include "framework/ui/OpenedUnder.h"

namespace Tavrik::UiService {

bool ComesOverEverything(std::int32_t layer)
{
    return (layer >= 20 && layer < 40) || layer >= 300;
}

bool OpensHiddenUnder(std::int32_t order, std::int32_t overOrder)
{
    // Order 10 is hidden under 15, but not under 25; order 0 never counts as hidden.
    return order > 0 && overOrder > order && !ComesOverEverything(overOrder) && !ComesOverEverything(order);
}

} // namespace Tavrik::UiService
