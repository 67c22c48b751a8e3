/*
 * Runs a ticket shop popup: opening it looks up the services, listens for ticket changes and
 * copies a hidden template into one cell for each package. A tap comes back as a package id, is
 * looked up in a fresh package list and takes the free, the ad or the store path. The three paths
 * share RefreshCells and, on success, ShowTicketReward; the two that wait also share
 * _isPurchasing, which turns away further purchase taps meanwhile. Cells are tracked in _cells
 * from BuildCells to ClearCells, and code that resumes after a wait finds its cell again by id.
 */
#include "game/meta/luckyminion/ui/LuckyMinionShopPopupPresenter.h"

#include "game/meta/luckyminion/ui/LuckyMinionViewParts.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/modes/ILuckyMinionShopService.h"
#include "game/data/messages/WalletMessages.h"
#include "game/meta/luckyminion/ILuckyMinionEventService.h"
#include "game/meta/luckyminion/ui/LuckyMinionPackageCellView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <exception>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;
namespace Keys = LocalizationKeys;

namespace {
// Nothing here refers to this object by name; it is there for what its construction does, so it
// must not be dropped as unused.
const Tavrik::UiService::PresenterRegistrar<LuckyMinionShopPopupPresenter> registrar;
} // namespace

// The references are optional, so a template may leave some unset; that is why BuildCells tests
// the cell template and its root before it copies anything.
void LuckyMinionShopPopupView::DescribeReferences(Engine::ReferenceList<LuckyMinionShopPopupView>& list)
{
    list.Optional("closeButton", &LuckyMinionShopPopupView::_closeButton);
    list.Optional("ticketAmountText", &LuckyMinionShopPopupView::_ticketAmountText);
    list.Optional("cellRoot", &LuckyMinionShopPopupView::_cellRoot);
    list.Optional("cellPrefab", &LuckyMinionShopPopupView::_cellPrefab);
    list.Optional("emptyStateObject", &LuckyMinionShopPopupView::_emptyStateObject);
}

Engine::Handle<Engine::Ui::Button> LuckyMinionShopPopupView::DimBackground() const
{
    return LuckyMinionViewParts::FrameBackground(Owner());
}

void LuckyMinionShopPopupView::SetTicketAmount(std::int32_t amount)
{
    SetPlainText(_ticketAmountText, Engine::FormatValue(amount, "N0"));
}

void LuckyMinionShopPopupView::SetEmptyState(bool isEmpty)
{
    SetPartActive(_emptyStateObject, isEmpty);
}

// The template's hidden cell stays; every cell made from it goes, the last first.
void LuckyMinionShopPopupView::ClearCells()
{
    // DestroyCopies compares scene objects, while _cellPrefab is a component on one, so its owner
    // is passed as the child to keep. Without a template the empty handle matches no child, and
    // everything under the root goes.
    LuckyMinionViewParts::DestroyCopies(_cellRoot, _cellPrefab ? _cellPrefab->OwnerHandle()
                                                               : Engine::Handle<Engine::SceneObject>());
}

// The buttons are bound before the check for missing services, so the popup can still be closed
// when the shop cannot be shown.
void LuckyMinionShopPopupPresenter::OnOpened()
{
    _shopService = MainInstaller::ResolveOrNull<Contracts::ILuckyMinionShopService>().get();
    _luckyMinionService = MainInstaller::ResolveOrNull<ILuckyMinionEventService>().get();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    _uiService = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    _isPurchasing = false;
    auto& view = View();
    Bind(view.CloseButton(), {this, &LuckyMinionShopPopupPresenter::OnCloseClicked});
    Bind(view.DimBackground(), {this, &LuckyMinionShopPopupPresenter::OnCloseClicked});
    if (_messageBroker)
        Subscribe<LuckyMinionTicketChangedMessage>(_messageBroker,
                                                   {this, &LuckyMinionShopPopupPresenter::OnTicketChanged});
    // BuildCells and BindCell use both of these without testing them, so neither may run when one
    // is missing.
    if (!_shopService || !_localization)
        return;
    // Goes before BuildCells so that the package counts are read after any reset, not before it.
    _shopService->CheckDailyReset();
    // Gives the starting amount; later changes arrive through OnTicketChanged. The event service
    // is needed for nothing else here, so the shop still lists its packages without it.
    if (_luckyMinionService)
        view.SetTicketAmount(_luckyMinionService->Tickets());
    BuildCells();
}

void LuckyMinionShopPopupPresenter::OnClosed()
{
    ClearCells();
}

void LuckyMinionShopPopupPresenter::OnCloseClicked()
{
    Close();
}

void LuckyMinionShopPopupPresenter::OnTicketChanged(const LuckyMinionTicketChangedMessage& message)
{
    View().SetTicketAmount(message.NewAmount);
}

// Runs both on closing and at the start of BuildCells, so a rebuild never adds to an older set.
// The listeners are removed while the cells still exist; only then are the handles dropped and the
// objects destroyed.
void LuckyMinionShopPopupPresenter::ClearCells()
{
    for (const auto& cell : _cells)
        if (cell)
            cell->RemoveClickListener();
    _cells.clear();
    View().ClearCells();
}

void LuckyMinionShopPopupPresenter::BuildCells()
{
    ClearCells();
    auto& view = View();
    const auto packages = _shopService->GetPackages();
    // A missing template or root counts as empty too, so the player sees the empty state rather
    // than a blank list, and the loop below can use both without tests.
    const bool empty = packages.empty() || !view.CellPrefab() || !view.CellRoot();
    view.SetEmptyState(empty);
    if (empty)
        return;
    for (std::size_t i = 0; i < packages.size(); ++i)
    {
        auto copy = Engine::SceneObject::Clone(view.CellPrefab()->OwnerHandle(), view.CellRoot());
        // Each cell is known by its place ("package0" first), not by the template's id.
        copy->SetId("package" + std::to_string(i));
        // The copy is made from a hidden template, so it has to be switched on itself.
        copy->SetActive(true);
        auto cell = copy->GetComponent<LuckyMinionPackageCellView>();
        // A copy without the cell component is left out of _cells, but it still hangs under the
        // root, so the view's ClearCells removes it with the others.
        if (!cell)
            continue;
        cell->SetClickListener({this, &LuckyMinionShopPopupPresenter::OnPurchaseClicked});
        cell->SetTicketIconListener({this, &LuckyMinionShopPopupPresenter::OnTicketIconClicked});
        BindCell(*cell, packages[i]);
        _cells.push_back(cell);
    }
}

// Fills a cell from one snapshot. BuildCells uses it for a new cell and RefreshCells for one
// already shown, so each setter is called every time, with an empty text where nothing applies, to
// replace what an earlier snapshot left.
void LuckyMinionShopPopupPresenter::BindCell(LuckyMinionPackageCellView& cell,
                                             const Contracts::LuckyMinionPackageSnapshot& snapshot)
{
    const auto& config = snapshot.Config;
    const auto freeLabel = _localization->Get(Keys::LuckyMinionShopFree);
    // Only a store purchase shows a price, the one the snapshot brings; free and ad packages both
    // show the free text.
    const auto priceLabel = config.PurchaseType == LuckyMinionPurchaseType::Iap ? snapshot.LocalizedPrice : freeLabel;
    const Engine::FormatArg amount[] = {config.TicketAmount};
    cell.Bind(config.Id, _localization->Get(config.DisplayNameKey, amount), config.TicketAmount, priceLabel);
    cell.SetAdMode(config.PurchaseType == LuckyMinionPurchaseType::Ad, freeLabel);
    // Only free packages get a red dot path, made from the package id so that each has its own.
    cell.SetRedDotPath(config.PurchaseType == LuckyMinionPurchaseType::Free
                           ? Contracts::RedDotPaths::LuckyMinionShopFree(config.Id)
                           : std::string());
    std::string limitLabel;
    // A negative remaining count gets no limit text. With a limit of 3, a count of 1 passes 1 and
    // 3 to the text, and a count of 0 still gets one.
    if (snapshot.RemainingCount >= 0)
    {
        const Engine::FormatArg counts[] = {snapshot.RemainingCount, config.PurchaseLimit};
        limitLabel = _localization->Get(Keys::LuckyMinionShopLimit, counts);
    }
    cell.SetLimit(snapshot.RemainingCount, config.PurchaseLimit, limitLabel);
    cell.SetSoldOut(snapshot.IsSoldOut(),
                    snapshot.IsSoldOut() ? _localization->Get(Keys::LuckyMinionShopSoldOut) : std::string());
}

// Redraws the existing cells without making or removing any. Cells are matched by package id, not
// by place, so a changed order in the new list does no harm; a cell whose package is no longer
// listed keeps its last look.
void LuckyMinionShopPopupPresenter::RefreshCells()
{
    const auto packages = _shopService->GetPackages();
    for (const auto& cell : _cells)
    {
        if (!cell)
            continue;
        const auto found =
            std::ranges::find(packages, cell->PackageId(), [](const auto& snapshot) { return snapshot.Config.Id; });
        if (found != packages.end())
            BindCell(*cell, *found);
    }
}

// Returns null when no live cell has the id, as after ClearCells. The pointer is for use at once:
// after a co_await the cell may be gone, so callers search again.
LuckyMinionPackageCellView* LuckyMinionShopPopupPresenter::FindCell(std::int32_t packageId) const
{
    for (const auto& cell : _cells)
        if (cell && cell->PackageId() == packageId)
            return cell.TryGet();
    return nullptr;
}

// The package is read afresh at the tap, so its type and amount come from the shop's current list
// and not from what the cell was drawn with. An id no longer listed does nothing.
void LuckyMinionShopPopupPresenter::OnPurchaseClicked(std::int32_t packageId)
{
    if (_isPurchasing || !_shopService)
        return;
    const auto packages = _shopService->GetPackages();
    const auto found = std::ranges::find(packages, packageId, [](const auto& snapshot) { return snapshot.Config.Id; });
    if (found == packages.end())
        return;
    // Copied out because the package list is local to this call, while the ad and store tasks may
    // go on after it returns.
    const auto amount = found->Config.TicketAmount;
    switch (found->Config.PurchaseType)
    {
    case LuckyMinionPurchaseType::Free:
    {
        // The free claim finishes within this call, so it needs neither the purchase lock nor the
        // processing look. The cells are redrawn even when the claim is refused.
        const bool claimed = _shopService->TryClaimFree(packageId);
        RefreshCells();
        if (claimed)
            ShowTicketReward(amount);
        break;
    }
    case LuckyMinionPurchaseType::Ad: (void)ClaimAdAsync(packageId, amount); break;
    // Any type other than free or ad is sent to the store.
    default: (void)PurchaseAsync(packageId, amount); break;
    }
}

Engine::Task<> LuckyMinionShopPopupPresenter::ClaimAdAsync(std::int32_t packageId, std::int32_t ticketAmount)
{
    _isPurchasing = true;
    if (auto* cell = FindCell(packageId))
        cell->SetProcessing(true);
    bool claimed = false;
    try
    {
        claimed = co_await _shopService->TryClaimAdAsync(packageId);
    }
    catch (...)
    {
        // A failed ad must give the lock back as well, or no package could be bought until the
        // popup is opened again.
        _isPurchasing = false;
        if (auto* cell = FindCell(packageId))
            cell->SetProcessing(false);
        throw;
    }
    _isPurchasing = false;
    // The popup may have been closed during the ad. The lock is already released by then, and the
    // cells and the reward popup are left alone.
    if (!IsOpen())
        co_return;
    if (auto* cell = FindCell(packageId))
        cell->SetProcessing(false);
    RefreshCells();
    if (claimed)
        ShowTicketReward(ticketAmount);
}

// However the store's call ends, the spinner opening included, the spinner closes, the popup takes taps
// again and the cell leaves its processing look.
Engine::Task<> LuckyMinionShopPopupPresenter::PurchaseAsync(std::int32_t packageId, std::int32_t ticketAmount)
{
    _isPurchasing = true;
    if (auto* cell = FindCell(packageId))
        cell->SetProcessing(true);
    bool bought = false;
    std::exception_ptr failure;
    try
    {
        // The lambda takes copies of the service pointer and the id, so it does not reach back
        // into the presenter.
        auto* shop = _shopService;
        bought = co_await _storePurchase.RunAsync<bool>(
            _uiService, [shop, packageId] { return shop->PurchaseIapAsync(packageId); });
    }
    catch (...)
    {
        // The failure is held until the lock and the cell are restored, then thrown on, so the
        // task still ends with it.
        failure = std::current_exception();
    }
    _isPurchasing = false;
    if (failure)
    {
        if (auto* cell = FindCell(packageId))
            cell->SetProcessing(false);
        std::rethrow_exception(failure);
    }
    if (!IsOpen())
        co_return;
    if (auto* cell = FindCell(packageId))
        cell->SetProcessing(false);
    RefreshCells();
    if (bought)
        ShowTicketReward(ticketAmount);
}

// Only shows the gain: it builds a reward list of one ticket item and opens the popup with it. No
// tickets are granted here, so call it only after the shop has reported success.
void LuckyMinionShopPopupPresenter::ShowTicketReward(std::int32_t ticketAmount)
{
    if (!_uiService)
        return;
    RewardPopupData data;
    RewardItem item;
    item.Type = StageRewardType::LuckyMinionTicket;
    item.Amount = ticketAmount;
    data.Rewards.push_back(item);
    (void)_uiService->OpenUiAsync<RewardPopupPresenter>(std::move(data));
}

void LuckyMinionShopPopupPresenter::OnTicketIconClicked(std::int32_t ticketAmount)
{
    CurrencyDetailBinder::Show(StageRewardType::LuckyMinionTicket, ticketAmount);
}

} // namespace Quellmark::Ui
