/*
 * Opens the message popup for a currency that ran short and handles its confirmation.
 * ShowInsufficientGuide picks the texts and hands the popup a callback carrying the currency;
 * OnChargeConfirmed then clears the screens and publishes the shop section to go to. Cancelling
 * runs no code here.
 */
#include "game/shop/charge/CurrencyChargeNavigator.h"

#include "framework/services/IMessageBrokerService.h"
#include "framework/ui/IUiService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"

#include <vector>

namespace Quellmark {

CurrencyChargeNavigator::CurrencyChargeNavigator(Tavrik::UiService::IUiService& ui,
                                                 Tavrik::Services::IMessageBrokerService& messageBroker,
                                                 const ILocalizationService& localization)
    : _ui(ui)
    , _messageBroker(messageBroker)
    , _localization(localization)
{}

// Returns localization keys, not texts; the caller looks them up each time the guide is shown.
std::pair<std::string_view, std::string_view> CurrencyChargeNavigator::ResolveKeys(ShopSectionKind currency)
{
    switch (currency)
    {
    case ShopSectionKind::Gem: return {LocalizationKeys::UiGemShortTitle, LocalizationKeys::UiGemShortMessage};
    case ShopSectionKind::Gold: return {LocalizationKeys::UiGoldShortTitle, LocalizationKeys::UiGoldShortMessage};
    default:
        return {LocalizationKeys::UiReinforcementStoneShortTitle, LocalizationKeys::UiReinforcementStoneShortMessage};
    }
}

void CurrencyChargeNavigator::ShowInsufficientGuide(ShopSectionKind currency)
{
    const auto [titleKey, messageKey] = ResolveKeys(currency);
    // The confirm callback captures `this` and is tied to `_lifetime`, since the popup is opened
    // without waiting for its answer. The currency is captured by value because the parameter is
    // gone by then.
    _ui.OpenUiAsync<CommonMessagePopupPresenter>(CommonMessagePopupData{
        .Title = _localization.Get(titleKey),
        .Message = _localization.Get(messageKey),
        .ConfirmText = _localization.Get(LocalizationKeys::UiCurrencyCharge),
        .CancelText = _localization.Get(LocalizationKeys::CommonClose),
        .ShowCancel = true,
        .CloseOnBackground = true,
        .KeepOpenOnCancel = false,
        .KeepOpenOnConfirm = false,
        .OnConfirm = {_lifetime, [this, currency] { OnChargeConfirmed(currency); }},
        .OnCancel = {},
    });
}

void CurrencyChargeNavigator::OnChargeConfirmed(ShopSectionKind currency)
{
    // The screens to close are gathered before either message goes out, so a screen opened in
    // answer to the navigation is not among them.
    CloseAllPopupsExceptLobby();
    _messageBroker.PublishSafe(NavigateToShopMessage{.Section = currency});
    _messageBroker.PublishSafe(CurrencyChargeGuideConfirmedMessage{.Section = currency});
}

void CurrencyChargeNavigator::CloseAllPopupsExceptLobby()
{
    // Gathered first: closing a screen changes the list of those on show.
    const auto messagePopup = Tavrik::Services::TypeKey::Of<CommonMessagePopupPresenter>();
    std::vector<Tavrik::UiService::UiInstanceId> closing;
    // Message popups are skipped as well as the lobby; the guide is one and is set not to stay
    // open on confirm. With the lobby, a detail popup and the guide on show, only the detail popup
    // is gathered.
    for (const auto& visible : _ui.VisiblePresenters())
        if (visible.PresenterType().FullName() != LobbyPresenterTypeName && visible.PresenterType() != messagePopup)
            closing.push_back(visible);
    // Type and instance address together name one screen, so two instances of the same presenter
    // are closed separately.
    for (const auto& presenter : closing)
        _ui.CloseUi(presenter.PresenterType(), presenter.InstanceAddress(), false);
}

} // namespace Quellmark
