/*
 * Puts a localized message on screen for services whose toast and text collaborators may be null,
 * so they can pass their pointers straight through; without toasts the text is not even looked up.
 */
#include "game/meta/skins/SkinServiceSupport.h"

#include "game/contracts/IToastService.h"
#include "game/platform/localization/ILocalizationService.h"

#include <string>

namespace Quellmark {

void SkinServiceSupport::ShowToast(Contracts::IToastService* toasts, const ILocalizationService* localization,
                                   std::string_view key)
{
    constexpr float ToastSeconds = 1.0f;
    if (toasts)
        toasts->Show(localization ? localization->Get(key) : std::string(key), ToastSeconds);
}

} // namespace Quellmark
