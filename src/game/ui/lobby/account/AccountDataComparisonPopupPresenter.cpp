/*
 * Fills a popup that sets two saves side by side and passes back the one answer the player gives.
 * OnSetData turns the popup's data into localized and formatted strings, while OnOpened starts a
 * new round and hooks up the two buttons. Each button reports its choice and then closes; closing
 * reports a cancel as well, so _choiceMade decides which report reaches OnChoice.
 */
#include "game/ui/lobby/account/AccountDataComparisonPopupPresenter.h"

#include "engine/core/DateTime.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ResourceTextFormatter.h"
#include "game/ui/lobby/account/AccountDataComparisonPopupView.h"

namespace Quellmark::Ui {

namespace {

// Constructed during static initialization, so the presenter is registered without a call from
// elsewhere.
const Tavrik::UiService::PresenterRegistrar<AccountDataComparisonPopupPresenter> registrar;

} // namespace

using Tavrik::Services::MainInstaller;

std::string AccountDataComparisonPopupPresenter::FormatSaveTime(const std::string& text)
{
    if (text.empty())
        return "-";
    // The time of day is dropped, so two saves made on the same day look alike in the popup.
    if (const auto time = Engine::DateTime::TryParseIso(text))
        return time->ToString("yy.MM.dd");
    return text;
}

void AccountDataComparisonPopupPresenter::OnSetData()
{
    if (!_localizationService)
        _localizationService = MainInstaller::Resolve<ILocalizationService>();
    auto& view = View();
    const auto data = Data();
    const auto& text = *_localizationService;
    view.SetTexts(text.Get(LocalizationKeys::AccountCompareTitle), text.Get(LocalizationKeys::AccountCompareDesc),
                  text.Get(LocalizationKeys::AccountCompareDescAdd));
    // Keeping the guest save means linking over the platform's, so this button carries the
    // overwrite text and the platform button the cancel text.
    view.SetUseGuestButtonText(text.Get(LocalizationKeys::AccountLinkAndOverwrite));
    view.SetUsePlatformButtonText(text.Get(LocalizationKeys::AccountLinkCancel));
    const auto level = [](std::int32_t value) { return "Lv." + std::to_string(value); };
    view.SetGuestData(level(data.GuestLevel), ResourceTextFormatter::FormatAmount(data.GuestGold),
                      ResourceTextFormatter::FormatAmount(data.GuestGem), std::to_string(data.GuestStage),
                      FormatSaveTime(data.GuestLastSaveTime));
    view.SetPlatformData(level(data.PlatformLevel), ResourceTextFormatter::FormatAmount(data.PlatformGold),
                         ResourceTextFormatter::FormatAmount(data.PlatformGem), std::to_string(data.PlatformStage),
                         FormatSaveTime(data.PlatformLastSaveTime));
}

void AccountDataComparisonPopupPresenter::OnOpened()
{
    // A flag left set by an earlier opening would swallow this one's answer.
    _choiceMade = false;
    UnbindViewOnClose(&AccountDataComparisonPopupView::RemoveListeners);
    View().SetUseGuestListener({this, &AccountDataComparisonPopupPresenter::UseGuest});
    View().SetUsePlatformListener({this, &AccountDataComparisonPopupPresenter::UsePlatform});
    View().SetInteractable(true);
}

// Closed without a choice: the caller hears a cancel.
void AccountDataComparisonPopupPresenter::OnClosed()
{
    Report(AccountDataChoice::Cancel);
}

void AccountDataComparisonPopupPresenter::UseGuest()
{
    // Reported before closing, or the Cancel from OnClosed would come first and this choice would
    // be dropped.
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
    // Set before the callback runs, so a close started from inside it reports nothing more.
    _choiceMade = true;
    if (auto callback = Data().OnChoice)
        callback(choice);
}

} // namespace Quellmark::Ui
