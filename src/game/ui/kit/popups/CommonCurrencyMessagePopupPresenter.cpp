/*
 * Runs a message popup that shows the player's balance against a price. New data goes through
 * OnSetData, which writes the shared texts and then the currency line. Opening attaches the button
 * handlers, and each handler lets CommonMessagePopupSteps run the action and decide whether to
 * close. The icon comes from an asynchronous load, so the amount can be on screen before it. The
 * sprite scope behind that load is kept until OnDestroy, not just until the popup closes.
 */
#include "game/ui/kit/popups/CommonCurrencyMessagePopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/models/WalletBalanceResolver.h"
#include "game/data/models/WalletModel.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/popups/CommonCurrencyMessagePopupView.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<CommonCurrencyMessagePopupPresenter> registrar;

} // namespace

// A template may leave the line out; the question is asked all the same.
void CommonCurrencyMessagePopupPresenter::OnInitialized()
{
    _currencyLine = Owner().GetComponentInChildren<CommonCurrencyMessagePopupView>(true);
}

void CommonCurrencyMessagePopupPresenter::OnSetData()
{
    CommonMessagePopupSteps::ApplyTexts(View(), Data().Common);
    ApplyCurrency();
}

void CommonCurrencyMessagePopupPresenter::OnOpened()
{
    // The listeners are attached on each opening, so RemoveListeners has to undo them on each
    // close; otherwise a popup opened again would answer one tap more than once.
    View().SetConfirmListener({this, &CommonCurrencyMessagePopupPresenter::Confirm});
    View().SetCancelListener({this, &CommonCurrencyMessagePopupPresenter::Cancel});
    View().SetBackgroundListener({this, &CommonCurrencyMessagePopupPresenter::BackgroundTap});
    UnbindViewOnClose(&CommonMessagePopupView::RemoveListeners);
    View().Show();
}

void CommonCurrencyMessagePopupPresenter::OnClosed()
{
    View().Hide();
}

void CommonCurrencyMessagePopupPresenter::OnDestroy()
{
    // The scope is still null if no currency icon was ever requested.
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
    ViewPresenter::OnDestroy();
}

void CommonCurrencyMessagePopupPresenter::Confirm()
{
    // The opener's action runs inside the step, before Close is reached.
    if (CommonMessagePopupSteps::Confirm(Data().Common))
        Close();
}

void CommonCurrencyMessagePopupPresenter::Cancel()
{
    if (CommonMessagePopupSteps::Cancel(Data().Common))
        Close();
}

void CommonCurrencyMessagePopupPresenter::BackgroundTap()
{
    if (CommonMessagePopupSteps::BackgroundTap(Data().Common))
        Close();
}

void CommonCurrencyMessagePopupPresenter::ApplyCurrency()
{
    if (!_currencyLine)
        return;
    auto& view = *_currencyLine;
    const auto data = Data();
    // Empties the icon and the amount as well as hiding the line, so nothing of an earlier
    // currency is left on it when it is shown again.
    if (data.CurrencyType == StageRewardType::None)
    {
        view.SetCurrencyVisible(false);
        view.SetCurrencyIcon(nullptr);
        view.ClearCurrencyAmount();
        return;
    }
    view.SetCurrencyVisible(true);
    // Resolved at first need and then kept. While it is still null, the next data tries again, and
    // the balance is asked for with a null model.
    if (!_walletModel)
        _walletModel = MainInstaller::ResolveOrNull<IWalletModel>();
    // The numbers as the language writes them, like every other count on screen.
    const auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    view.SetCurrencyAmount(WalletBalanceResolver::GetBalance(_walletModel.get(), data.CurrencyType),
                           data.RequiredAmount, localization ? localization->NumberFormat() : Engine::InvariantCulture);
    const auto descriptor = CurrencyIconView::TryGetDescriptor(data.CurrencyType);
    if (!descriptor || descriptor->IconAddressable.empty())
    {
        // Removes the icon of a previous currency, since no load follows that would replace it.
        view.SetCurrencyIcon(nullptr);
        return;
    }
    (void)LoadIconAsync(descriptor->IconAddressable);
}

// Takes the address by value: the caller discards the task and returns, so a reference into its
// local data could dangle once the load suspends.
Engine::Task<> CommonCurrencyMessagePopupPresenter::LoadIconAsync(std::string address)
{
    // The popup can be destroyed during the wait, so IsAlive is tested first afterwards, before
    // any member is read.
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(IconSlot),
                                                      std::move(address), DestroyToken());
    // A failed or cancelled load leaves the icon as it was.
    if (!IsAlive() || !sprite || !_currencyLine)
        co_return;
    _currencyLine->SetCurrencyIcon(std::move(sprite));
}

} // namespace Quellmark
