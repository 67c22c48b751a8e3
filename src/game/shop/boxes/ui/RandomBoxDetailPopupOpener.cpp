/*
 * Forwards the call unchanged to RandomBoxDetailBinder, so callers can depend on the contract
 * interface alone.
 */
#include "game/shop/boxes/ui/RandomBoxDetailPopupOpener.h"

#include "game/shop/boxes/ui/RandomBoxDetailBinder.h"

namespace Quellmark::Ui {

void RandomBoxDetailPopupOpener::Show(std::int32_t boxId, std::int32_t displayAmount, bool allowOpen)
{
    RandomBoxDetailBinder::Show(boxId, displayAmount, allowOpen);
}

} // namespace Quellmark::Ui
