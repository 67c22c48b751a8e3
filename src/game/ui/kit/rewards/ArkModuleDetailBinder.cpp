/*
 * Links an icon's Ark module event to the popup service, which is resolved afresh for each
 * request. Ids below 1 stop before the lookup.
 */
#include "game/ui/kit/rewards/ArkModuleDetailBinder.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/IArkModuleDetailPopup.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

namespace {

// Looked up at every use, so that nothing here outlives a restart's services.
std::shared_ptr<Contracts::IArkModuleDetailPopup> Popup()
{
    return Tavrik::Services::MainInstaller::ResolveOrNull<Contracts::IArkModuleDetailPopup>();
}

} // namespace

void ArkModuleDetailBinder::Bind(CurrencyIconView* icon)
{
    // The icon is passed as the subscription's owner, and a null icon is ignored.
    if (icon)
        icon->ArkModuleClicked.Add({icon, [](std::int32_t arkModuleId) { Show(arkModuleId); }});
}

void ArkModuleDetailBinder::Show(std::int32_t arkModuleId)
{
    if (arkModuleId < 1)
        return;
    if (auto popup = Popup())
        popup->Show(arkModuleId);
}

std::optional<std::string> ArkModuleDetailBinder::IconAddress(std::int32_t arkModuleId)
{
    if (arkModuleId < 1)
        return std::nullopt;
    auto popup = Popup();
    // A missing service gives the same empty result as an id below 1.
    return popup ? popup->IconAddress(arkModuleId) : std::nullopt;
}

} // namespace Quellmark
