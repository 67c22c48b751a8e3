/*
 * Offers a short list of languages worked out from the game's current one, the device's and the
 * server's country code. Opening subscribes to the current language, fills the view's slots and
 * marks the current one; a tap sets the language through the localization service and closes the
 * popup. The list is built once per opening, and slot i of the view stands for entry i of it.
 */
#include "game/ui/lobby/settings/LanguageSelectionPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/server/IServerService.h"
#include "game/ui/lobby/settings/LanguageSelectionView.h"
#include "game/ui/lobby/settings/OutgameSettingsPresenter.h"

#include <algorithm>
#include <string>

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<LanguageSelectionPresenter> registrar;

} // namespace

using Tavrik::Services::MainInstaller;

void LanguageSelectionPresenter::OnOpened()
{
    _localizationService = MainInstaller::Resolve<ILocalizationService>();
    Observe(_localizationService->CurrentLanguage(), {this, &LanguageSelectionPresenter::OnLanguageChanged});
    View().SetCloseListener({this, &LanguageSelectionPresenter::CloseAndDestroy});
    View().SetSlotListener({this, &LanguageSelectionPresenter::OnSlotClicked});
    // The view's listeners point back at this presenter, so they are taken off when it closes.
    UnbindViewOnClose(&LanguageSelectionView::RemoveAllListeners);
    BuildSlots();
    // Follows BuildSlots because it reads the list filled there.
    MarkSlots();
}

void LanguageSelectionPresenter::BuildSlots()
{
    const Language current = _localizationService->CurrentLanguage().Value();
    auto links = MainInstaller::ResolveOrNull<ISettingsSupportLinks>();
    const Language device = LanguageCode::FromSystemLanguage(links ? links->Get().SystemLanguage : std::string());
    // The current language stands in for the server's when there is no server service or it has no
    // country code yet.
    Language server = current;
    if (auto serverService = MainInstaller::TryResolve<Server::IServerService>(); serverService && *serverService)
    {
        const std::string& code = (*serverService)->LastCountryCode();
        if (!code.empty())
            server = LanguageCode::FromServerCode(code);
    }
    LanguageSlotResolver::Resolve(current, device, server, _slotLanguages);

    auto& view = View();
    // Walks the view's slots rather than the list, so spare slots get hidden: with four slots and
    // two languages, slots 2 and 3 go. Languages past the last slot are not shown.
    for (int i = 0; i < view.SlotCount(); ++i)
    {
        if (i < static_cast<int>(_slotLanguages.size()))
            view.ShowSlot(i, _localizationService->Get(
                                 LanguageDisplayNames::NativeKeyOf(_slotLanguages[static_cast<std::size_t>(i)])));
        else
            view.HideSlot(i);
    }
}

void LanguageSelectionPresenter::MarkSlots()
{
    auto& view = View();
    if (!_localizationService)
        return;
    const Language current = _localizationService->CurrentLanguage().Value();
    // The smaller count keeps both lookups in range: three languages on four slots mark slots 0 to
    // 2.
    const int count = std::min(static_cast<int>(_slotLanguages.size()), view.SlotCount());
    for (int i = 0; i < count; ++i)
        view.SetSlotSelected(i, _slotLanguages[static_cast<std::size_t>(i)] == current);
}

// Only the marks change; the list stays as it was built, so the slots keep their order while the
// popup is open. The arguments are not needed, as MarkSlots reads the current value itself.
void LanguageSelectionPresenter::OnLanguageChanged(const Language&, const Language&)
{
    MarkSlots();
}

void LanguageSelectionPresenter::OnSlotClicked(int index)
{
    // Ignores a slot that has no language behind it.
    if (index < 0 || index >= static_cast<int>(_slotLanguages.size()))
        return;
    _localizationService->SetLanguage(_slotLanguages[static_cast<std::size_t>(index)]);
    CloseAndDestroy();
}

void LanguageSelectionPresenter::CloseAndDestroy()
{
    Close(true);
}

} // namespace Quellmark::Ui
