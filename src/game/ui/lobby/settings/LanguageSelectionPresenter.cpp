#include "game/ui/lobby/settings/LanguageSelectionPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/server/IServerService.h"
#include "game/ui/lobby/settings/LanguageSelectionView.h"
#include "game/ui/lobby/settings/OutgameSettingsPresenter.h"

#include <algorithm>
#include <string>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

LanguageSelectionView* LanguageSelectionPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<LanguageSelectionView>();
    return _view.TryGet();
}

void LanguageSelectionPresenter::OnOpened()
{
    _localizationService = MainInstaller::Resolve<ILocalizationService>();
    _localizationService->CurrentLanguage().Observe({this, &LanguageSelectionPresenter::OnLanguageChanged});
    if (auto* view = View())
    {
        view->SetCloseListener({this, &LanguageSelectionPresenter::CloseAndDestroy});
        view->SetSlotListener({this, &LanguageSelectionPresenter::OnSlotClicked});
    }
    BuildSlots();
    MarkSlots();
}

void LanguageSelectionPresenter::OnClosed()
{
    if (_localizationService)
        _localizationService->CurrentLanguage().StopObserving({this, &LanguageSelectionPresenter::OnLanguageChanged});
    if (auto* view = View())
        view->RemoveAllListeners();
}

void LanguageSelectionPresenter::BuildSlots()
{
    const Language current = _localizationService->CurrentLanguage().Value();
    auto links = MainInstaller::ResolveOrNull<ISettingsSupportLinks>();
    const Language device = LanguageCode::FromSystemLanguage(links ? links->Get().SystemLanguage : std::string());
    Language server = current;
    if (auto serverService = MainInstaller::TryResolve<Server::IServerService>(); serverService && *serverService)
    {
        const std::string& code = (*serverService)->LastCountryCode();
        if (!code.empty())
            server = LanguageCode::FromServerCode(code);
    }
    LanguageSlotResolver::Resolve(current, device, server, _slotLanguages);

    auto* view = View();
    if (!view)
        return;
    for (int i = 0; i < view->SlotCount(); ++i)
    {
        if (i < static_cast<int>(_slotLanguages.size()))
            view->ShowSlot(i, _localizationService->Get(
                                  LanguageDisplayNames::NativeKeyOf(_slotLanguages[static_cast<std::size_t>(i)])));
        else
            view->HideSlot(i);
    }
}

void LanguageSelectionPresenter::MarkSlots()
{
    auto* view = View();
    if (!view || !_localizationService)
        return;
    const Language current = _localizationService->CurrentLanguage().Value();
    const int count = std::min(static_cast<int>(_slotLanguages.size()), view->SlotCount());
    for (int i = 0; i < count; ++i)
        view->SetSlotSelected(i, _slotLanguages[static_cast<std::size_t>(i)] == current);
}

void LanguageSelectionPresenter::OnLanguageChanged(const Language&, const Language&)
{
    MarkSlots();
}

void LanguageSelectionPresenter::OnSlotClicked(int index)
{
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
