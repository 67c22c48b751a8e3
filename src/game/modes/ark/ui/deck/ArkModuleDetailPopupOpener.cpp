/*
 * Adapts the popup contract to the icon binder's static functions: both calls pass straight
 * through, and the object holds no state.
 */
#include "game/modes/ark/ui/deck/ArkModuleDetailPopupOpener.h"

#include "game/modes/ark/ui/deck/ArkModuleDetailIconBinder.h"

namespace Quellmark::Ui {

void ArkModuleDetailPopupOpener::Show(std::int32_t arkModuleId)
{
    ArkModuleDetailIconBinder::Show(arkModuleId);
}

std::optional<std::string> ArkModuleDetailPopupOpener::IconAddress(std::int32_t arkModuleId) const
{
    return ArkModuleDetailIconBinder::TryGetIconAddress(arkModuleId);
}

} // namespace Quellmark::Ui
