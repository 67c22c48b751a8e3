/*
 * Runs the daily shop's part of the lobby: it clones a diamond cell and one cell per displayed
 * good, sizes the section to them and turns taps into calls on the shop service. The service holds
 * the line-up, claims and limits; the section reads them anew whenever it builds or configures
 * cells. Initialize and Cleanup frame its life, and Initialize starts with Cleanup. Purchases and
 * diamond claims share one flow guard, so only one runs at a time. Confirmations and ads suspend
 * these paths, and the section may be cleaned up or rebuilt meanwhile, so they check it again
 * before they spend or claim.
 */
#include "game/shop/lobby/ui/DailyShopSection.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/shop/IShopService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/types/RewardItem.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/shop/lobby/ui/DailyShopCellView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/questions/ShopItemPopupData.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"
#include "game/ui/kit/shop/PriceButtonView.h"

#include <algorithm>
#include <array>

namespace Quellmark::Shop {

using Tavrik::Services::MainInstaller;

namespace {

const Engine::TemplateClassRegistrar<DailyShopSection> registrar{"DailyShopSection"};

// Gives what is left over the limit, so 2 remaining of 5 reads 2/5.
std::string CountText(std::int32_t remaining, std::int32_t limit)
{
    return std::to_string(remaining) + "/" + std::to_string(limit);
}

} // namespace

void DailyShopSection::DescribeReferences(Engine::ReferenceList<DailyShopSection>& list)
{
    // No cell can be cloned without these two, so they alone are required; a layout may leave out
    // the refresh buttons and their texts.
    list.Required("itemGrid", &DailyShopSection::_itemGrid);
    list.Required("cellTemplate", &DailyShopSection::_cellTemplate);
    list.Optional("adRefreshButton", &DailyShopSection::_adRefreshButton);
    list.Optional("goldRefreshButton", &DailyShopSection::_goldRefreshButton);
    list.Optional("adRefreshButtonImage", &DailyShopSection::_adRefreshButtonImage);
    list.Optional("goldRefreshButtonImage", &DailyShopSection::_goldRefreshButtonImage);
    list.Optional("adRefreshCountText", &DailyShopSection::_adRefreshCountText);
    list.Optional("goldRefreshCountText", &DailyShopSection::_goldRefreshCountText);
    list.Optional("goldRefreshCostText", &DailyShopSection::_goldRefreshCostText);
}

void DailyShopSection::Initialize(ShopSectionContext context)
{
    // Runs before the context is checked, so a second call never subscribes or binds twice, and a
    // context without shop or configs leaves the section empty instead of showing old cells.
    Cleanup();
    if (!context.ShopService || !context.ConfigsProvider)
        return;
    _shopService = std::move(context.ShopService);
    _uiService = std::move(context.UiService);
    _configsProvider = std::move(context.ConfigsProvider);
    _adService = std::move(context.AdService);
    _toastService = MainInstaller::ResolveOrNull<Contracts::IToastService>();
    _localizationService = MainInstaller::ResolveOrNull<ILocalizationService>();
    _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();

    // A new UTC day draws the new line-up before anything is shown.
    _shopService->CheckDailyReset();
    // The cells come before the layout, which counts them to find the section's height, and the
    // entrance plays last, on cells already in place.
    PopulateCells();
    ButtonBinding::Bind(_adRefreshButton, {this, &DailyShopSection::AdRefreshClicked});
    ButtonBinding::Bind(_goldRefreshButton, {this, &DailyShopSection::OnRefreshByGoldClicked});
    UpdateRefreshCounts();
    RebuildGridLayout();
    PlayCellEntrance();
    // Subscribed only after the reset and the first build, so a refresh message sent during that
    // reset does not build the cells a second time.
    if (_messageBroker)
        _messageBroker->Subscribe<DailyShopRefreshedMessage>({this, &DailyShopSection::OnDailyShopRefreshed});
    if (_localizationService)
        _localizationService->CurrentLanguage().Observe({this, &DailyShopSection::OnLanguageChanged});
}

void DailyShopSection::Cleanup()
{
    // The listeners come off while the broker and the localization are still held; the resets at
    // the end would leave nothing to unsubscribe from. Each step also copes with a section that
    // was never initialized.
    if (_messageBroker)
        _messageBroker->Unsubscribe<DailyShopRefreshedMessage>(this);
    if (_localizationService)
        _localizationService->CurrentLanguage().StopObservingAll(this);
    // Stops the entrance animations before ClearCells destroys the cells they move.
    UiAnimationUtility::KillAll(this);
    ClearCells();
    // Has to name the same object and method that Initialize bound, which is why the ad button
    // goes through AdRefreshClicked in both places.
    ButtonBinding::Unbind(_adRefreshButton, {this, &DailyShopSection::AdRefreshClicked});
    ButtonBinding::Unbind(_goldRefreshButton, {this, &DailyShopSection::OnRefreshByGoldClicked});
    _shopService.reset();
    _uiService.reset();
    _configsProvider.reset();
    _adService.reset();
    _toastService.reset();
    _localizationService.reset();
    _messageBroker.reset();
}

void DailyShopSection::ClearCells()
{
    if (_diamondCell)
    {
        // The listener captures this section, so it is removed before the cell is destroyed and no
        // late tap can call back through it.
        _diamondCell->RemoveClickListener();
        _diamondCell->Owner().Destroy();
    }
    _diamondCell = {};
    for (const auto& cell : _poolCells)
        if (cell)
        {
            cell->RemoveClickListener();
            cell->Owner().Destroy();
        }
    _poolCells.clear();
}

void DailyShopSection::PopulateCells()
{
    ClearCells();
    if (!_cellTemplate || !_itemGrid)
        return;
    // Clones the template into the grid and switches the clone on, since the template itself may
    // be inactive and FitGoodsToRows counts active children only. The result is empty if the clone
    // has no cell component.
    auto copy = [this](std::string id) {
        auto object = Engine::SceneObject::Clone(_cellTemplate, _itemGrid);
        object->SetId(std::move(id));
        object->SetActive(true);
        return object->GetComponent<DailyShopCellView>();
    };
    _diamondCell = copy("dailyDiamondCell");
    if (_diamondCell)
    {
        ConfigureDiamondCell();
        // The task is dropped here, so OnDiamondClicked has to guard against a second tap itself.
        _diamondCell->SetClickListener({this, [this](std::int32_t) { (void)OnDiamondClicked(); }});
        _diamondCell->SetRedDotPath(std::string(Contracts::RedDotPaths::Lobby_ShopTab_DailyDiamond));
    }
    // A copy, because the service returns a reference to its own list, which a new draw may
    // change.
    const auto ids = _shopService->GetDisplayedItemIds();
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const auto index = static_cast<std::int32_t>(i);
        // Object ids count from 1 and display indices from 0, so dailyCell1 is the good at index
        // 0.
        auto cell = copy("dailyCell" + std::to_string(i + 1));
        if (!cell)
            continue;
        cell->SetRedDotPath({});
        BindPoolCell(*cell, index, ids[i]);
        cell->SetClickListener({this, [this](std::int32_t displayIndex) { (void)OnPoolCellClicked(displayIndex); }});
        _poolCells.push_back(cell);
    }
    // The diamond cell was cloned first and moves to its configured place once the goods exist.
    // The slot is held between 0 and the number of goods: with 6 goods a setting of 9 becomes 6,
    // and missing settings give 0.
    if (_diamondCell)
    {
        const auto settings = _configsProvider->TryGetConfig<ShopGlobalConfig>();
        const auto slot =
            settings ? std::clamp<std::int32_t>(settings->FreeSlotIndex, 0, static_cast<std::int32_t>(ids.size())) : 0;
        _diamondCell->Owner().SetSiblingIndex(static_cast<std::size_t>(slot));
    }
}

// The good's price, looks and purchase, each written in the player's language.
void DailyShopSection::BindPoolCell(DailyShopCellView& cell, std::int32_t displayIndex, std::int32_t poolConfigId)
{
    const auto row = _configsProvider->TryGetConfig<DailyShopItemPoolConfig>(poolConfigId);
    // A good whose config row is missing still keeps its place, with price 0 and no currency;
    // RunPoolPurchaseAsync refuses to sell it.
    cell.SetItem(displayIndex, row ? row->PriceAmount : 0, row ? row->PriceType : StageRewardType::None);
    ApplyCellVisuals(cell, poolConfigId);
    // Must follow SetItem, which takes the sold-out cover off.
    if (_shopService->IsItemPurchased(displayIndex))
        cell.SetPurchased();
}

void DailyShopSection::ApplyCellVisuals(DailyShopCellView& cell, std::int32_t poolConfigId)
{
    const auto row = _configsProvider->TryGetConfig<DailyShopItemPoolConfig>(poolConfigId);
    if (!row)
        return;
    const auto meta = ShopRewardHelper::ResolveDailyMeta(*_configsProvider, *row);
    cell.SetRarity(0);
    // Every good uses the first frame; a skill stands out by that frame's larger scale instead.
    cell.SetRarityFrameEmphasized(row->Kind == DailyShopRewardKind::Skill);
    cell.SetName(meta.DisplayName);
    cell.SetIconAddressable(meta.IconAddressable);
    cell.SetAmount(row->RewardAmount);
    // The badge needs both a discount of at least 1 percent and the localization for its label.
    // The other branch hides it explicitly, because a language change binds the same cell again.
    if (row->DiscountPercent >= 1 && _localizationService)
    {
        const std::array args{Engine::FormatArg(row->DiscountPercent)};
        cell.SetDiscountBadge(row->DiscountPercent,
                              _localizationService->Get(LocalizationKeys::UiShopDailyDiscountBadge, args));
    }
    else
        cell.SetDiscountBadge(0, {});
}

// Writes every part that depends on the claim phase, so it serves the first build, a finished
// claim and a language change alike.
void DailyShopSection::ConfigureDiamondCell()
{
    if (!_diamondCell || !_shopService)
        return;
    auto& cell = *_diamondCell;
    cell.SetRarity(0);
    cell.SetRarityFrameEmphasized(false);
    cell.SetIconAddressable(ShopRewardHelper::ResolveCurrencyIconAddressable(*_configsProvider, StageRewardType::Gem));
    cell.SetAmount(_shopService->GetDiamondAmount());
    cell.SetDiscountBadge(0, {});
    const auto phase = _shopService->GetDiamondPhase();
    const auto text = [this](std::string_view key) {
        return _localizationService ? _localizationService->Get(key) : std::string();
    };
    if (phase == DailyShopDiamondPhase::FreeAvailable)
    {
        cell.SetName(text(LocalizationKeys::UiShopDailyFreeDiamond));
        cell.SetPrice(Price::Free());
    }
    else
    {
        // Covers the sold-out phase as well as the ad phase. With a limit of 3 and 2 claims left
        // the label ends in (2/3); without settings the limit shows as 0.
        const auto settings = _configsProvider->TryGetConfig<ShopGlobalConfig>();
        cell.SetName(text(LocalizationKeys::UiShopDailyAdDiamond));
        cell.SetPrice(Price::Ad(
            text(LocalizationKeys::UiCommonFree) + " (" +
            CountText(_shopService->GetRemainingAdDiamondClaims(), settings ? settings->AdDiamondLimit : 0) + ")"));
    }
    cell.SetSoldOut(phase == DailyShopDiamondPhase::SoldOut);
}

// Called after each build, so a refresh just spent shows at once. Missing settings show a limit of
// 0.
void DailyShopSection::UpdateRefreshCounts()
{
    if (!_shopService)
        return;
    const auto settings = _configsProvider->TryGetConfig<ShopGlobalConfig>();
    const auto adLeft = _shopService->GetRemainingAdRefreshes();
    const auto goldLeft = _shopService->GetRemainingGoldRefreshes();
    SetPlainText(_adRefreshCountText, CountText(adLeft, settings ? settings->AdRefreshLimit : 0));
    SetPlainText(_goldRefreshCountText, CountText(goldLeft, settings ? settings->GoldRefreshLimit : 0));
    const std::array args{Engine::FormatArg(_shopService->GetGoldRefreshCost())};
    SetPlainText(_goldRefreshCostText, Engine::FormatComposite(GoldRefreshCostFormat, args));
    // A used-up refresh only changes the button's colour; the button stays bound, so a tap still
    // reaches the service.
    if (_adRefreshButtonImage)
        _adRefreshButtonImage->SetColor(adLeft > 0 ? Engine::Color{1, 1, 1, 1} : RefreshExhaustedColor);
    if (_goldRefreshButtonImage)
        _goldRefreshButtonImage->SetColor(goldLeft > 0 ? Engine::Color{1, 1, 1, 1} : RefreshExhaustedColor);
}

namespace {

// The section's height above the goods (its ribbon and the refresh buttons) and under them.
constexpr float GoodsTop = 290;
constexpr float GoodsFoot = 30;

} // namespace

// The goods stand in whole rows under the refresh buttons and the section ends under the last row, so
// that a short line-up leaves no empty rows below it.
void DailyShopSection::RebuildGridLayout()
{
    if (!_itemGrid)
        return;
    // The sizes are set first, so that the layout pass works with the new height.
    FitGoodsToRows();
    if (auto rect = _itemGrid->GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
}

void DailyShopSection::FitGoodsToRows()
{
    auto grid = _itemGrid->GetComponent<Engine::Ui::GridLayout>();
    auto goods = _itemGrid->Parent();
    auto goodsRect =
        goods ? goods->GetComponent<Engine::Ui::RectTransform>() : Engine::Handle<Engine::Ui::RectTransform>();
    auto sectionRect = Owner().GetComponent<Engine::Ui::RectTransform>();
    // Without a grid, a parent rect or the section's own rect the sizes stay as they are. The
    // column test also keeps the division below from dividing by zero.
    if (!grid || !goodsRect || !sectionRect || grid->Columns() < 1)
        return;
    int cells = 0;
    for (std::size_t i = 0; i < _itemGrid->ChildCount(); ++i)
        if (auto child = _itemGrid->Child(i); child && child->IsActiveSelf())
            ++cells;
    // Rounds up to whole rows: 7 cells in 3 columns give (7 + 2) / 3 = 3. An empty grid still
    // counts as one row.
    const int rows = std::max(1, (cells + grid->Columns() - 1) / grid->Columns());
    // Spacing lies only between rows: 3 rows of 200 with a spacing of 10 make 620, and the section
    // becomes 290 + 620 + 30 = 940 high.
    const float height =
        static_cast<float>(rows) * grid->CellSize().Y + static_cast<float>(rows - 1) * grid->Spacing().Y;
    goodsRect->SetSizeWithCurrentAnchors(1, height);
    sectionRect->SetSizeWithCurrentAnchors(1, GoodsTop + height + GoodsFoot);
}

void DailyShopSection::PlayCellEntrance()
{
    // Ends an entrance still playing for this section, so two never move the cells at once. The
    // diamond cell leads the list whatever slot it stands in.
    UiAnimationUtility::KillAll(this);
    std::vector<Engine::Handle<DailyShopCellView>> cells;
    cells.push_back(_diamondCell);
    cells.insert(cells.end(), _poolCells.begin(), _poolCells.end());
    UiAnimationUtility::PlayGridStagger(&cells, CellEntranceStagger, CellEntranceDuration, this);
}

void DailyShopSection::Rebuild()
{
    // Both the refresh message and the section's own refreshes end here. Old cells are destroyed
    // and cloned again, so a cell handle kept from before no longer refers to a shown cell.
    if (!IsInitialized())
        return;
    PopulateCells();
    UpdateRefreshCounts();
    RebuildGridLayout();
    PlayCellEntrance();
}

void DailyShopSection::OnDailyShopRefreshed(const DailyShopRefreshedMessage& message)
{
    // The section rebuilds after its own refreshes itself.
    if (!message.ByUserRefresh)
        Rebuild();
}

void DailyShopSection::OnLanguageChanged(const Language&, const Language&)
{
    // Cells are written again in place instead of rebuilt, so their listeners stay and no entrance
    // plays.
    if (!IsInitialized() || !_diamondCell)
        return;
    ConfigureDiamondCell();
    // The prices too, whose thousands the new language may group otherwise.
    const auto ids = _shopService->GetDisplayedItemIds();
    for (std::size_t i = 0; i < _poolCells.size() && i < ids.size(); ++i)
        if (_poolCells[i])
            BindPoolCell(*_poolCells[i], static_cast<std::int32_t>(i), ids[i]);
}

void DailyShopSection::Toast(std::string_view key)
{
    // Stays silent if either service is absent.
    if (_toastService && _localizationService)
        _toastService->Show(_localizationService->Get(key), 1.0f);
}

Engine::Task<> DailyShopSection::OnPoolCellClicked(std::int32_t displayIndex)
{
    // OnDiamondClicked takes the same guard, so a good and the diamond cannot be bought and
    // claimed at once. The guard is held through the confirmation and the reward popup.
    if (!TryBeginPurchaseFlow())
        co_return;
    try
    {
        co_await RunPoolPurchaseAsync(displayIndex);
    }
    catch (...)
    {
        // Released on failure too, or the section would take no further purchase; the early
        // returns of RunPoolPurchaseAsync reach the release below.
        EndPurchaseFlow();
        throw;
    }
    EndPurchaseFlow();
}

Engine::Task<> DailyShopSection::RunPoolPurchaseAsync(std::int32_t displayIndex)
{
    if (!IsInitialized())
        co_return;
    // The local copy keeps the service usable across the awaits, even if Cleanup resets the member
    // meanwhile.
    auto shop = _shopService;
    const auto ids = shop->GetDisplayedItemIds();
    if (displayIndex < 0 || displayIndex >= static_cast<std::int32_t>(_poolCells.size()) ||
        displayIndex >= static_cast<std::int32_t>(ids.size()))
        co_return;
    // The place alone does not identify the good after the question. If id 12 was asked about at
    // place 2 and id 31 stands there on return, the purchase stops.
    const auto askedId = ids[static_cast<std::size_t>(displayIndex)];
    const auto row = _configsProvider->TryGetConfig<DailyShopItemPoolConfig>(askedId);
    if (!row)
        co_return;
    if (shop->IsItemPurchased(displayIndex))
    {
        // The service says why, or applies a reset that is due.
        shop->TryPurchaseDailyItem(displayIndex);
        co_return;
    }
    // Asked before the question, so the player is not made to confirm a price they cannot pay;
    // TryPurchaseDailyItem does the actual purchase later.
    if (!shop->CanAffordPurchase(row->PriceType, row->PriceAmount))
        co_return;
    const auto meta = ShopRewardHelper::ResolveDailyMeta(*_configsProvider, *row);
    ShopItemConfirmData data;
    data.RewardKind = row->Kind;
    data.RewardType = row->RewardType;
    data.RewardAmount = row->RewardAmount;
    data.CustomIconAddressable = meta.IconAddressable;
    data.CustomDisplayName = meta.DisplayName;
    data.RewardId = row->RewardId;
    data.CostType = row->PriceType;
    data.CostAmount = row->PriceAmount;
    // Kept for the reward popup, which must still show if Cleanup drops the member.
    auto ui = _uiService;
    const bool confirmed = co_await ShowPurchaseConfirmAsync(ui, std::move(data));
    if (!confirmed || !IsInitialized())
        co_return;
    // A daily reset while the question was up puts another good at this place, at another price.
    const auto& now = shop->GetDisplayedItemIds();
    if (displayIndex >= static_cast<std::int32_t>(now.size()) || now[static_cast<std::size_t>(displayIndex)] != askedId)
        co_return;
    // The purchase is complete before the popup opens, so the popup only reports it and a refusal
    // shows none.
    if (!shop->TryPurchaseDailyItem(displayIndex))
        co_return;
    // The cell is looked up now and not before the question, since a rebuild in between replaces
    // the cells.
    if (displayIndex < static_cast<std::int32_t>(_poolCells.size()) && _poolCells[displayIndex])
        _poolCells[displayIndex]->SetPurchased();
    co_await ShopRewardHelper::ShowPurchaseRewardPopupAsync(
        ui, ShopRewardHelper::BuildDailyRewardItem(*row, meta.IconAddressable));
}

Engine::Task<> DailyShopSection::OnDiamondClicked()
{
    if (!TryBeginPurchaseFlow())
        co_return;
    try
    {
        co_await RunDiamondClaimAsync();
    }
    catch (...)
    {
        EndPurchaseFlow();
        throw;
    }
    EndPurchaseFlow();
}

Engine::Task<> DailyShopSection::RunDiamondClaimAsync()
{
    if (!IsInitialized())
        co_return;
    auto shop = _shopService;
    // The phase is read at the tap, not taken from what the cell shows. Leaving the switch by
    // break means the diamonds were granted; each refusal returns.
    switch (shop->GetDiamondPhase())
    {
    case DailyShopDiamondPhase::FreeAvailable:
        if (!shop->TryClaimFreeDiamond())
            co_return;
        break;
    case DailyShopDiamondPhase::AdAvailable:
    {
        auto ads = _adService;
        // A missing ad service counts as an ad not watched, so the player gets the same toast and
        // nothing is claimed.
        const bool watched = ads && co_await ads->ShowRewardedAdAsync(std::string(FreeItemAdPlacement));
        // Comes before the toast, because Cleanup drops the toast service as well.
        if (!IsInitialized())
            co_return;
        if (!watched)
        {
            Toast(LocalizationKeys::ToastShopAdUnfinishedFreeItem);
            co_return;
        }
        if (!shop->TryClaimAdDiamond())
            co_return;
        break;
    }
    case DailyShopDiamondPhase::SoldOut:
        // The service refuses with its toast.
        shop->TryClaimAdDiamond();
        co_return;
    }
    // The cell moves on to its next phase only after the popup is done, and only if the section is
    // still initialized by then.
    co_await ShowDiamondRewardAsync();
    if (IsInitialized())
        ConfigureDiamondCell();
}

Engine::Task<> DailyShopSection::ShowDiamondRewardAsync()
{
    RewardItem reward;
    reward.Type = StageRewardType::Gem;
    // The amount comes from the call that also fills the cell, so the popup and the cell show the
    // same number.
    reward.Amount = _shopService ? _shopService->GetDiamondAmount() : 0;
    co_await ShopRewardHelper::ShowPurchaseRewardPopupAsync(_uiService, reward);
}

// The button takes a plain method, so this one starts the coroutine and drops its task.
void DailyShopSection::AdRefreshClicked()
{
    (void)OnRefreshByAdClicked();
}

Engine::Task<> DailyShopSection::OnRefreshByAdClicked()
{
    if (!IsInitialized())
        co_return;
    auto shop = _shopService;
    // A tap after midnight first draws the new day's line-up and its refreshes.
    shop->CheckDailyReset();
    // Checked before the ad, so nobody watches one for a refresh that is used up. TryRefreshByAd
    // is then called just for the service's refusal.
    if (!shop->CanRefreshByAd())
    {
        shop->TryRefreshByAd();
        co_return;
    }
    auto ads = _adService;
    const bool watched = ads && co_await ads->ShowRewardedAdAsync(std::string(AdRefreshPlacement));
    if (!IsInitialized())
        co_return;
    if (!watched)
    {
        Toast(LocalizationKeys::ToastShopAdUnfinishedRefresh);
        co_return;
    }
    // The limit is tested again when the refresh is made, after the ad. The rebuild happens here
    // because OnDailyShopRefreshed ignores refreshes made by the user.
    if (shop->TryRefreshByAd())
        Rebuild();
}

void DailyShopSection::OnRefreshByGoldClicked()
{
    // Nothing suspends on this path, so one check is enough. The service decides on limit and
    // price, and a refusal leaves the grid untouched.
    if (IsInitialized() && _shopService->TryRefreshByGold())
        Rebuild();
}

} // namespace Quellmark::Shop
