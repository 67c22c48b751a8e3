/*
 * Runs the first-purchase popup from opening to closing. On opening it looks up its services,
 * binds the buttons, subscribes to state changes and fills the reward list and the claim button,
 * then adds the beginner package section if there is a package to show. A claim goes to the
 * service, whose answer decides whether the units it gave are passed on for display. The state
 * messages' contents are not read: their handlers ask the services again. Closing stops the
 * section and drops the services.
 */
#include "game/shop/firstpurchase/ui/FirstPurchasePopupPresenter.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/shop/IBeginnerPackageService.h"
#include "game/contracts/shop/IFirstPurchaseService.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/types/RewardItem.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/beginner/ui/BeginnerPackageSection.h"
#include "game/shop/beginner/ui/BeginnerPackageViewBase.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

namespace Quellmark::Ui {

namespace {
const Tavrik::UiService::PresenterRegistrar<FirstPurchasePopupPresenter> registrar;
} // namespace

using Tavrik::Services::MainInstaller;

// Copies the base part alone: the service pointers and the beginner section start empty, and the
// copy looks up its own when it opens.
FirstPurchasePopupPresenter::FirstPurchasePopupPresenter(const FirstPurchasePopupPresenter& other)
    : ViewPresenter(other)
{}

void FirstPurchasePopupPresenter::OnOpened()
{
    _firstPurchase = MainInstaller::ResolveOrNull<Contracts::IFirstPurchaseService>();
    _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    // These two are required, and ShowRewards uses _firstPurchase without a check of its own. The
    // others may be missing: without the broker nothing refreshes by message, without the configs
    // the reward list is not filled.
    if (!_firstPurchase || !_localization)
    {
        Close();
        return;
    }
    Bind(View().CloseButton(), {this, &FirstPurchasePopupPresenter::OnCloseClicked});
    Bind(View().ClaimButton(), {this, &FirstPurchasePopupPresenter::OnFirstPurchaseClaimClicked});
    if (_messageBroker)
        Subscribe<FirstPurchaseStateChangedMessage>(_messageBroker,
                                                    {this, &FirstPurchasePopupPresenter::OnFirstPurchaseStateChanged});
    ShowRewards();
    RefreshFirstPurchase();
    ShowBeginnerPackage();
}

// Leaves _beginner empty when the services, the view or the packages are missing, which is why its
// handlers and OnClosed test it first.
void FirstPurchasePopupPresenter::ShowBeginnerPackage()
{
    auto services = BeginnerPackageSection::Services::Resolve();
    if (!services || !View().BeginnerView())
        return;
    // Read before the services are moved into the section, as they are not to be used here
    // afterwards.
    const auto packages = services->Packages->GetPackages();
    if (packages.empty())
        return;
    _beginner = std::make_shared<BeginnerPackageSection>(
        std::move(*services), Engine::Handle<BeginnerPackageViewBase>(View().BeginnerView()));
    Bind(View().BeginnerView()->ActionButton(), {this, &FirstPurchasePopupPresenter::OnBeginnerActionClicked});
    if (_messageBroker)
        Subscribe<BeginnerPackageStateChangedMessage>(_messageBroker,
                                                      {this, &FirstPurchasePopupPresenter::OnBeginnerStateChanged});
    _beginner->Show(packages.front());
}

void FirstPurchasePopupPresenter::OnBeginnerActionClicked()
{
    if (_beginner)
        _beginner->OnActionClicked();
}

void FirstPurchasePopupPresenter::OnBeginnerStateChanged(const BeginnerPackageStateChangedMessage&)
{
    if (_beginner)
        _beginner->Refresh();
}

void FirstPurchasePopupPresenter::OnClosed()
{
    // The section is stopped while it still exists, and before the services are let go.
    if (_beginner)
        _beginner->Stop();
    _beginner.reset();
    UiAnimationUtility::KillAll(this);
    // The services belong to the composition, which may end before this popup is unloaded.
    _firstPurchase.reset();
    _messageBroker.reset();
    _localization.reset();
    _configsProvider.reset();
}

void FirstPurchasePopupPresenter::OnCloseClicked()
{
    Close();
}

void FirstPurchasePopupPresenter::OnFirstPurchaseStateChanged(const FirstPurchaseStateChangedMessage&)
{
    RefreshFirstPurchase();
}

void FirstPurchasePopupPresenter::RefreshFirstPurchase()
{
    if (!_firstPurchase || !_localization)
        return;
    // Claimed is asked first, then claimable; what is left is still locked. The button can be
    // tapped in the claimable state alone.
    if (_firstPurchase->IsClaimed())
        View().SetClaimButton(false, _localization->Get(LocalizationKeys::BeginnerPackageClaimedButton));
    else if (_firstPurchase->CanClaim())
        View().SetClaimButton(true, _localization->Get(LocalizationKeys::FirstPurchaseClaimButton));
    else
        View().SetClaimButton(false, _localization->Get(LocalizationKeys::FirstPurchaseLockedButton));
}

// The reward as the table gives it: the currencies summed by kind, then each unit.
void FirstPurchasePopupPresenter::ShowRewards()
{
    if (!_configsProvider)
        return;
    std::vector<RewardItem> rewards;
    for (const auto& row : Contracts::SafeConfigs<FirstPurchaseConfig>(*_configsProvider))
    {
        // Unit rows are left to the loop below, which takes them from the service. Rows with no
        // reward type or an amount below 1 would show an empty cell.
        if (row.UnitConfigId >= 1 || row.RewardType == StageRewardType::None || row.RewardAmount < 1)
            continue;
        // Rows of one currency share a cell, placed where the currency first appeared: Gold 100,
        // Gem 50, Gold 200 shows as Gold 300, Gem 50.
        auto same = std::ranges::find(rewards, row.RewardType, &RewardItem::Type);
        if (same != rewards.end())
            same->Amount += row.RewardAmount;
        else
        {
            RewardItem item;
            item.Type = row.RewardType;
            item.Amount = row.RewardAmount;
            item.Rarity = ShopRewardHelper::ResolveCurrencyRarity(*_configsProvider, row.RewardType);
            rewards.push_back(std::move(item));
        }
    }
    for (const std::int32_t unitConfigId : _firstPurchase->GetUnitRewardIds())
    {
        RewardItem item;
        item.Amount = 1;
        item.UnitConfigId = unitConfigId;
        rewards.push_back(std::move(item));
    }
    View().ShowRewards(rewards);
}

void FirstPurchasePopupPresenter::OnFirstPurchaseClaimClicked()
{
    if (!_firstPurchase)
        return;
    std::vector<Contracts::FirstPurchaseUnitGrant> grants;
    // Any refusal ends here, with the button and the display left as they are.
    if (_firstPurchase->Claim(&grants) != Contracts::FirstPurchaseClaimResult::Success)
        return;
    // Redrawn directly, so the button is right even without a broker to bring the state message.
    RefreshFirstPurchase();
    if (grants.empty())
        return;
    std::vector<UnitAcquisition> units;
    for (const auto& grant : grants)
        units.push_back({grant.UnitConfigId, grant.ConvertedStoneAmount});
    ShopRewardHelper::ShowUnitAcquisitionsAsync(MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>(),
                                                std::move(units));
}

} // namespace Quellmark::Ui
