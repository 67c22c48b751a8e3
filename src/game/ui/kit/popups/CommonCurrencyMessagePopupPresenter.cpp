#include "game/ui/kit/popups/CommonCurrencyMessagePopupPresenter.h"

#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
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

CommonCurrencyMessagePopupPresenter::CommonCurrencyMessagePopupPresenter(
    const CommonCurrencyMessagePopupPresenter& other)
    : UiPresenter(other)
{}

CommonCurrencyMessagePopupView* CommonCurrencyMessagePopupPresenter::View()
{
    if (!_view)
        _view = Owner().GetComponentInChildren<CommonCurrencyMessagePopupView>(true);
    return _view.TryGet();
}

CommonMessagePopupView* CommonCurrencyMessagePopupPresenter::MessageView()
{
    auto* view = View();
    return view ? view->MessageView() : nullptr;
}

void CommonCurrencyMessagePopupPresenter::OnSetData()
{
    if (auto* message = MessageView())
        CommonMessagePopupSteps::ApplyTexts(*message, Data().Common);
    ApplyCurrency();
}

void CommonCurrencyMessagePopupPresenter::OnOpened()
{
    auto* message = MessageView();
    if (!message)
        return;
    message->SetConfirmListener({this, &CommonCurrencyMessagePopupPresenter::Confirm});
    message->SetCancelListener({this, &CommonCurrencyMessagePopupPresenter::Cancel});
    message->SetBackgroundListener({this, &CommonCurrencyMessagePopupPresenter::BackgroundTap});
    message->Show();
}

void CommonCurrencyMessagePopupPresenter::OnClosed()
{
    if (auto* message = MessageView())
    {
        message->RemoveListeners();
        message->Hide();
    }
}

void CommonCurrencyMessagePopupPresenter::OnDestroy()
{
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
    UiPresenter::OnDestroy();
}

void CommonCurrencyMessagePopupPresenter::Confirm()
{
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
    auto* view = View();
    if (!view)
        return;
    const auto data = Data();
    if (data.CurrencyType == StageRewardType::None)
    {
        view->SetCurrencyVisible(false);
        view->SetCurrencyIcon(nullptr);
        view->ClearCurrencyAmount();
        return;
    }
    view->SetCurrencyVisible(true);
    if (!_walletModel)
        _walletModel = MainInstaller::ResolveOrNull<IWalletModel>();
    // The numbers as the language writes them, like every other count on screen.
    const auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    view->SetCurrencyAmount(WalletBalanceResolver::GetBalance(_walletModel.get(), data.CurrencyType),
                            data.RequiredAmount,
                            localization ? localization->NumberFormat() : Engine::InvariantCulture);
    const auto descriptor = CurrencyIconView::TryGetDescriptor(data.CurrencyType);
    if (!descriptor || descriptor->IconAddressable.empty())
    {
        view->SetCurrencyIcon(nullptr);
        return;
    }
    (void)LoadIconAsync(descriptor->IconAddressable);
}

Engine::Task<> CommonCurrencyMessagePopupPresenter::LoadIconAsync(std::string address)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(IconSlot),
                                                      std::move(address), DestroyToken());
    // A failed or cancelled load leaves the icon as it was.
    if (!IsAlive() || !sprite)
        co_return;
    if (auto* view = View())
        view->SetCurrencyIcon(std::move(sprite));
}

} // namespace Quellmark
