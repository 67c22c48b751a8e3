/*
 * Shows one currency in the detail view: it takes the popup data, resolves the amount from the
 * wallets, has the builder make the texts and hands them to the view, then loads the icon
 * asynchronously. Services are looked up once, by whichever of the open and data hooks runs first.
 * A generation counter ties each icon load to the request that started it, so a late result can't
 * replace a newer icon or appear after closing.
 */
#include "game/ui/kit/rewards/ItemDetailPopupPresenter.h"

#include "engine/animation/Tween.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/WalletBalanceResolver.h"
#include "game/data/models/WalletModel.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/ViewSprites.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemDetailContentBuilder.h"
#include "game/ui/kit/rewards/ItemDetailPopupView.h"

namespace Quellmark {

using Tavrik::Services::MainInstaller;

namespace {

// Constructing this object at static initialization is what registers the presenter; nothing else
// here refers to it.
const Tavrik::UiService::PresenterRegistrar<ItemDetailPopupPresenter> registrar;

} // namespace

void ItemDetailPopupPresenter::UpdateData(ItemDetailPopupData data)
{
    SetData(data);
}

void ItemDetailPopupPresenter::RequestClose()
{
    Close(false);
}

void ItemDetailPopupPresenter::EnsureServices()
{
    if (_servicesResolved)
        return;
    // Set even if a lookup returns null, so an absent service isn't searched for again; the code
    // below has to cope with null models.
    _servicesResolved = true;
    _walletModel = MainInstaller::ResolveOrNull<IWalletModel>();
    _arkWalletModel = MainInstaller::ResolveOrNull<IArkWalletModel>();
    _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>();
}

void ItemDetailPopupPresenter::OnOpened()
{
    EnsureServices();
    ViewSprites::EnsureScope(_sprites);
    View().SetCloseListener({this, &ItemDetailPopupPresenter::RequestClose});
    View().SetBackgroundListener({this, &ItemDetailPopupPresenter::RequestClose});
    // Drops the view's callbacks, which point at this presenter, when the popup closes.
    UnbindViewOnClose(&ItemDetailPopupView::RemoveListeners);
    View().Show();
}

void ItemDetailPopupPresenter::OnSetData()
{
    EnsureServices();
    Refresh();
}

void ItemDetailPopupPresenter::OnClosed()
{
    // Invalidates a load still in flight, so its continuation leaves the hidden view alone.
    ++_iconLoadGeneration;
    View().Hide();
    if (_sprites)
        _sprites->Dispose();
    _sprites.reset();
    Engine::Tweens::Kill(this);
}

std::int32_t ItemDetailPopupPresenter::ResolveAmount(const ItemDetailPopupData& data) const
{
    // Any value other than the -1 of AutoAmount is taken as given, including 0.
    if (data.DisplayAmount != ItemDetailPopupData::AutoAmount)
        return data.DisplayAmount;
    // The four Ark kinds are held by their own model and read as 0 without it; the remaining kinds
    // go through the general wallet.
    switch (data.Type)
    {
    case StageRewardType::ArkGold: return _arkWalletModel ? _arkWalletModel->ArkGold().Value() : 0;
    case StageRewardType::ArkGem: return _arkWalletModel ? _arkWalletModel->ArkGem().Value() : 0;
    case StageRewardType::ArkRareKey: return _arkWalletModel ? _arkWalletModel->ArkRareKey().Value() : 0;
    case StageRewardType::ArkEpicKey: return _arkWalletModel ? _arkWalletModel->ArkEpicKey().Value() : 0;
    default: return WalletBalanceResolver::GetBalance(_walletModel.get(), data.Type);
    }
}

void ItemDetailPopupPresenter::Refresh()
{
    auto& view = View();
    const auto data = Data();
    const auto descriptor = CurrencyIconView::TryGetDescriptor(data.Type);
    if (!descriptor)
    {
        // A type without a descriptor must not leave the previous item's texts on screen, so the
        // view is emptied before the popup closes.
        ClearView();
        if (IsOpen())
            RequestClose();
        return;
    }
    // The path buffer is a member because the content only points to it.
    const auto content = ItemDetailContentBuilder::FromCurrency(
        _localizationService.get(), *descriptor, ResolveAmount(data), data.RequiredAmount, &_acquisitionPaths);
    view.SetName(content.DisplayName);
    view.SetQuantityText(content.QuantityText);
    view.SetDescription(content.Description);
    view.SetRarity(content.Rarity, content.RarityLabel);
    view.SetAcquisitionPaths(content.AcquisitionPaths);
    RequestIcon(content.IconAddress);
    // Done last, since the new texts and the number of path rows change the sizes being laid out.
    view.RebuildContentLayout();
}

void ItemDetailPopupPresenter::ClearView()
{
    _acquisitionPaths.clear();
    auto& view = View();
    view.SetName({});
    view.SetQuantityText({});
    view.SetDescription({});
    view.SetRarity(RewardRarity::Normal, {});
    view.SetAcquisitionPaths(nullptr);
    view.SetIcon(nullptr);
}

void ItemDetailPopupPresenter::RequestIcon(std::string address)
{
    // The old icon goes at once, so it isn't seen next to the new item's name while the new one
    // loads.
    View().SetIcon(nullptr);
    const auto generation = ++_iconLoadGeneration;
    if (address.empty())
    {
        // No load will take over the slot in this case, so the previous sprite is released
        // explicitly.
        if (_sprites)
            _sprites->ReleaseSlot(IconSlotKey);
        return;
    }
    (void)LoadIconAsync(std::move(address), generation);
}

Engine::Task<> ItemDetailPopupPresenter::LoadIconAsync(std::string address, std::int32_t generation)
{
    auto sprite = co_await ViewSprites::LoadSlotAsync(ViewSprites::EnsureScope(_sprites), std::string(IconSlotKey),
                                                      std::move(address), DestroyToken());
    // If item A starts load 1 and a tap on item B starts load 2, a late result for A compares 1
    // with 2 and is dropped.
    if (!IsAlive() || !sprite || generation != _iconLoadGeneration)
        co_return;
    View().SetIcon(std::move(sprite));
}

} // namespace Quellmark
