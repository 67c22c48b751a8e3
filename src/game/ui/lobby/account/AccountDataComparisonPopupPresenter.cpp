#include "game/ui/lobby/account/AccountDataComparisonPopupPresenter.h"

#include "engine/core/DateTime.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ResourceTextFormatter.h"
#include "game/ui/lobby/account/AccountDataComparisonPopupView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

AccountDataComparisonPopupView* AccountDataComparisonPopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponent<AccountDataComparisonPopupView>();
    return _view.TryGet();
}

std::string AccountDataComparisonPopupPresenter::FormatSaveTime(const std::string& text)
{
    if (text.empty())
        return "-";
    if (const auto time = Engine::DateTime::TryParseIso(text))
        return time->ToString("yy.MM.dd");
    return text;
}

void AccountDataComparisonPopupPresenter::OnSetData()
{
    if (!_localizationService)
        _localizationService = MainInstaller::Resolve<ILocalizationService>();
    auto* view = View();
    if (!view)
        return;
    const auto data = Data();
    const auto& text = *_localizationService;
    view->SetTexts(text.Get(LocalizationKeys::AccountCompareTitle), text.Get(LocalizationKeys::AccountCompareDesc),
                   text.Get(LocalizationKeys::AccountCompareDescAdd));
    view->SetUseGuestButtonText(text.Get(LocalizationKeys::AccountLinkAndOverwrite));
    view->SetUsePlatformButtonText(text.Get(LocalizationKeys::AccountLinkCancel));
    const auto level = [](std::int32_t value) { return "Lv." + std::to_string(value); };
    view->SetGuestData(level(data.GuestLevel), ResourceTextFormatter::FormatAmount(data.GuestGold),
                       ResourceTextFormatter::FormatAmount(data.GuestGem), std::to_string(data.GuestStage),
                       FormatSaveTime(data.GuestLastSaveTime));
    view->SetPlatformData(level(data.PlatformLevel), ResourceTextFormatter::FormatAmount(data.PlatformGold),
                          ResourceTextFormatter::FormatAmount(data.PlatformGem), std::to_string(data.PlatformStage),
                          FormatSaveTime(data.PlatformLastSaveTime));
}

void AccountDataComparisonPopupPresenter::OnOpened()
{
    _choiceMade = false;
    if (auto* view = View())
    {
        view->SetUseGuestListener({this, &AccountDataComparisonPopupPresenter::UseGuest});
        view->SetUsePlatformListener({this, &AccountDataComparisonPopupPresenter::UsePlatform});
        view->SetInteractable(true);
    }
}

void AccountDataComparisonPopupPresenter::OnClosed()
{
    if (auto* view = View())
        view->RemoveListeners();
    Report(AccountDataChoice::Cancel);
}

void AccountDataComparisonPopupPresenter::UseGuest()
{
    Report(AccountDataChoice::UseGuest);
    Close(true);
}

void AccountDataComparisonPopupPresenter::UsePlatform()
{
    Report(AccountDataChoice::UsePlatform);
    Close(true);
}

void AccountDataComparisonPopupPresenter::Report(AccountDataChoice choice)
{
    if (_choiceMade)
        return;
    _choiceMade = true;
    if (auto callback = Data().OnChoice)
        callback(choice);
}

} // namespace Quellmark::Ui
