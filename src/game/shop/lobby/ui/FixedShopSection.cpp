/*
 * Builds a cell for each bundle of a shop table and carries a tap through the quantity question,
 * the purchase and the reward popup. The base section owns the cells, the language observer and
 * the purchase flow, and reaches its table through virtual calls. The template below answers those
 * calls for one row type, and the two instantiations at the end produce the gold and the stone
 * shop.
 */
#include "game/shop/lobby/ui/FixedShopSection.h"

#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/shop/IShopService.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/types/RewardItem.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/lobby/ui/FixedShopCellView.h"
#include "game/shop/lobby/ui/GoldShopSection.h"
#include "game/shop/lobby/ui/ReinforcementShopSection.h"
#include "game/ui/kit/questions/ShopItemPopupData.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

namespace Quellmark::Shop {

namespace {

const Engine::TemplateClassRegistrar<GoldShopSection> goldRegistrar{"GoldShopSection"};
const Engine::TemplateClassRegistrar<ReinforcementShopSection> stoneRegistrar{"ReinforcementShopSection"};

// The member pointer lets row types whose amount fields have different names share one conversion:
// gold rows pass GoldAmount, stone rows pass Amount.
template <typename Row>
FixedShopBundle ToBundle(const Row& row, std::int32_t Row::* amount)
{
    return {row.Id, row.Name, row.NameKey, row.*amount, row.GemPrice, row.IconAddressable};
}

} // namespace

void FixedShopSection::Initialize(ShopSectionContext context)
{
    // Has to run before the new context is stored, since it empties _context. It also keeps a
    // second Initialize from doubling the cells and the language observer.
    Cleanup();
    _context = std::move(context);
    _localizationService = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    if (!_context.ConfigsProvider)
        return;
    // Resolved once for the whole table and used for rows that name no icon of their own.
    const auto defaultIcon =
        ShopRewardHelper::ResolveCurrencyIconAddressable(*_context.ConfigsProvider, RewardCurrency());
    for (const auto& bundle : ReadBundles())
    {
        if (!_cellPrefab || !_grid)
            break;
        auto object = Engine::SceneObject::Clone(_cellPrefab, _grid);
        // The row id keeps the clones apart: a prefab named Cell gives Cell3 for the bundle with
        // id 3.
        object->SetId(_cellPrefab->Name() + std::to_string(bundle.Id));
        object->SetActive(true);
        auto cell = object->GetComponent<FixedShopCellView>();
        // A clone without the cell component can't show or sell anything, so it is destroyed
        // rather than left in the grid, and the loop goes on with the next row.
        if (!cell)
        {
            object->Destroy();
            continue;
        }
        cell->SetProduct(bundle.Id, NameOf(bundle), bundle.Amount, bundle.GemPrice, StageRewardType::Gem);
        cell->SetIconAddressable(bundle.IconAddressable.empty() ? defaultIcon : bundle.IconAddressable);
        // The returned task is dropped on purpose, because a click has nobody to await it;
        // OnCellClicked closes the purchase flow itself.
        cell->SetClickListener({this, [this](std::int32_t productId) { (void)OnCellClicked(productId); }});
        _cells.push_back(cell);
    }
    if (_localizationService)
        _localizationService->CurrentLanguage().Observe({this, &FixedShopSection::OnLanguageChanged});
}

void FixedShopSection::Cleanup()
{
    for (const auto& cell : _cells)
        if (cell)
        {
            // The listener captures this section, so it is detached before the cell's whole scene
            // object is destroyed.
            cell->RemoveClickListener();
            cell->Owner().Destroy();
        }
    _cells.clear();
    // Observers are removed while the service pointer is still held; resetting it first would
    // leave no way to unsubscribe.
    if (_localizationService)
        _localizationService->CurrentLanguage().StopObservingAll(this);
    _context = {};
    _localizationService.reset();
}

// Without a localization service the name comes straight from the table row.
std::string FixedShopSection::NameOf(const FixedShopBundle& bundle) const
{
    return _localizationService ? _localizationService->Get(bundle.NameKey) : bundle.Name;
}

// Refills the existing cells in place, so their icons and click listeners stay as Initialize set
// them.
void FixedShopSection::OnLanguageChanged(const Language&, const Language&)
{
    if (!_context.ConfigsProvider || !_localizationService)
        return;
    const auto bundles = ReadBundles();
    for (std::size_t i = 0; i < _cells.size() && i < bundles.size(); ++i)
        if (_cells[i])
            _cells[i]->SetProduct(bundles[i].Id, NameOf(bundles[i]), bundles[i].Amount, bundles[i].GemPrice,
                                  StageRewardType::Gem);
}

// A tap that can't begin the flow is ignored. Once begun, the flow is ended on both ways out,
// after a normal return, which includes each early exit of RunPurchaseAsync, and after an
// exception, which is then passed on.
Engine::Task<> FixedShopSection::OnCellClicked(std::int32_t productId)
{
    if (!TryBeginPurchaseFlow())
        co_return;
    try
    {
        co_await RunPurchaseAsync(productId);
    }
    catch (...)
    {
        EndPurchaseFlow();
        throw;
    }
    EndPurchaseFlow();
}

Engine::Task<> FixedShopSection::RunPurchaseAsync(std::int32_t productId)
{
    if (!_context.ShopService)
        co_return;
    const auto bundle = FindBundle(productId);
    if (!bundle)
        co_return;
    // Copied before the await because Cleanup may empty _context while the question is open, and
    // ui is needed again for the reward popup.
    auto shop = _context.ShopService;
    auto ui = _context.UiService;
    // Tests the price of a single bundle, so the question doesn't open for a player who can't pay
    // for even one.
    if (!shop->CanAffordPurchase(StageRewardType::Gem, bundle->GemPrice))
        co_return;
    ShopItemQuantityData data;
    data.RewardKind = DailyShopRewardKind::Currency;
    data.RewardType = RewardCurrency();
    data.RewardAmount = bundle->Amount;
    data.CustomDisplayName = NameOf(*bundle);
    data.CostType = StageRewardType::Gem;
    data.CostAmount = bundle->GemPrice;
    data.MaxQuantity = 0;
    const auto quantity = co_await ShowQuantityConfirmAsync(ui, std::move(data));
    // A quantity below 1 stops here before TryPurchase is called, and the reward is shown only
    // after a purchase that succeeded.
    if (quantity < 1 || !TryPurchase(productId, quantity))
        co_return;
    RewardItem reward;
    reward.Type = RewardCurrency();
    // The amount is per bundle: 3 bundles of 500 show a reward of 1500.
    reward.Amount = quantity * bundle->Amount;
    co_await ShopRewardHelper::ShowPurchaseRewardPopupAsync(ui, reward);
}

template <typename Row, std::int32_t Row::* Amount, StageRewardType Currency,
          bool (Contracts::IShopService::*Purchase)(std::int32_t, std::int32_t)>
std::vector<FixedShopBundle> FixedShopSectionOf<Row, Amount, Currency, Purchase>::ReadBundles() const
{
    std::vector<FixedShopBundle> bundles;
    // The base class depends on the template parameters, so this-> is needed to find Context, and
    // the template keyword makes the compiler read the angle bracket as an argument list.
    if (this->Context().ConfigsProvider)
        for (const auto& row : this->Context().ConfigsProvider->template GetConfigsList<Row>())
            bundles.push_back(ToBundle(row, Amount));
    return bundles;
}

template <typename Row, std::int32_t Row::* Amount, StageRewardType Currency,
          bool (Contracts::IShopService::*Purchase)(std::int32_t, std::int32_t)>
std::optional<FixedShopBundle>
FixedShopSectionOf<Row, Amount, Currency, Purchase>::FindBundle(std::int32_t productId) const
{
    if (!this->Context().ConfigsProvider)
        return std::nullopt;
    const auto row = this->Context().ConfigsProvider->template TryGetConfig<Row>(productId);
    return row ? std::optional(ToBundle(*row, Amount)) : std::nullopt;
}

// Reads the service from the current context, so after a Cleanup during the question it returns
// false and nothing is bought.
template <typename Row, std::int32_t Row::* Amount, StageRewardType Currency,
          bool (Contracts::IShopService::*Purchase)(std::int32_t, std::int32_t)>
bool FixedShopSectionOf<Row, Amount, Currency, Purchase>::TryPurchase(std::int32_t productId, std::int32_t quantity)
{
    const auto& shop = this->Context().ShopService;
    // The inner parentheses are required, because a call binds tighter than the member pointer
    // operator.
    return shop && ((*shop).*Purchase)(productId, quantity);
}

// The member bodies live in this source file, so a shop over another table needs its own
// instantiation here or it won't link.
template class FixedShopSectionOf<GoldShopConfig, &GoldShopConfig::GoldAmount, StageRewardType::Gold,
                                  &Contracts::IShopService::TryPurchaseGold>;
template class FixedShopSectionOf<ReinforcementStoneShopConfig, &ReinforcementStoneShopConfig::Amount,
                                  StageRewardType::ReinforcementStone,
                                  &Contracts::IShopService::TryPurchaseReinforcementStone>;

} // namespace Quellmark::Shop
