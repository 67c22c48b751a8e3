/*
 * Runs the nickname popup: it labels the change button with its price, sends the typed name to the
 * profile service and holds the button locked until the answer. The pending flag and the button's
 * state change together, before and after the awaited call. A successful change clears the field
 * and prices the button anew.
 */
#include "game/meta/profile/ui/NicknameChangePopupPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/meta/profile/ProfileService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Tavrik::UiService::PresenterRegistrar<NicknameChangePopupPresenter> registrar;
} // namespace

// Every binding ends with the close.
void NicknameChangePopupPresenter::OnOpened()
{
    _profile = MainInstaller::Resolve<IProfileService>().get();
    _localization = MainInstaller::Resolve<ILocalizationService>().get();
    Bind(View().ChangeButton(), {this, &NicknameChangePopupPresenter::OnChangeClicked});
    Bind(View().CloseButton(), {this, &NicknameChangePopupPresenter::OnCloseClicked});
    Bind(View().DimBackground(), {this, &NicknameChangePopupPresenter::OnCloseClicked});
    View().SetPlaceholder(_localization->Get(LocalizationKeys::UiProfileNewNicknamePlaceholder));
    // The flag belongs to the presenter, so a popup opened while a change still runs starts with
    // its button locked.
    View().SetChangePending(_pending);
    RefreshCost();
}

void NicknameChangePopupPresenter::RefreshCost()
{
    std::string label = _localization->Get(LocalizationKeys::UiProfileChange);
    // The free case appends the free word in brackets after the change label, the other case the
    // formatted gem cost after a space.
    if (_profile->IsFirstNicknameChangeFree())
        label += " (" + _localization->Get(LocalizationKeys::UiCommonFree) + ")";
    else
        label += " " + CurrencySpriteHelper::FormatCost(StageRewardType::Gem, _profile->NicknameChangeCost());
    View().SetCost(std::move(label));
}

void NicknameChangePopupPresenter::OnChangeClicked()
{
    if (_pending)
        return;
    ChangeAsync();
}

Engine::Task<> NicknameChangePopupPresenter::ChangeAsync()
{
    // Set before the await, so that a tap during the call finds it and returns.
    _pending = true;
    View().SetChangePending(true);
    bool changed = false;
    try
    {
        changed = co_await _profile->ChangeNicknameAsync(View().InputNickname());
    }
    catch (...)
    {
        // A failure must unlock too, or the flag would stay true and OnChangeClicked would refuse
        // each later tap.
        _pending = false;
        View().SetChangePending(false);
        throw;
    }
    _pending = false;
    View().SetChangePending(false);
    // After a refusal the typed name stays in the field and can be corrected.
    if (!changed)
        co_return;
    View().ClearInput();
    RefreshCost();
}

void NicknameChangePopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
