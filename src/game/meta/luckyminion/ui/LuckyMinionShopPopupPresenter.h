/*
 * Declares the ticket shop popup as a pair: a view that holds the template's parts and a presenter
 * that decides what they show. The presenter opens with OnOpened, which fills the services and the
 * cells, and ends with OnClosed, which clears the cells. In between, taps and ticket messages come
 * in through its private handlers, and the two tasks carry the claims that take time.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/kit/shop/SpinnerPurchase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class ILuckyMinionEventService;
struct LuckyMinionTicketChangedMessage;
namespace Contracts {
class ILuckyMinionShopService;
struct LuckyMinionPackageSnapshot;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

class LuckyMinionPackageCellView;

// Knows nothing of packages or services; it hands out its parts and sets plain values, and the
// presenter does the rest.
class LuckyMinionShopPopupView final : public Engine::TemplateBound<LuckyMinionShopPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionShopPopupView> Declared{"Quellmark.Ui",
                                                                                          "LuckyMinionShopPopupView"};
    static void DescribeReferences(Engine::ReferenceList<LuckyMinionShopPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    const Engine::Handle<Engine::SceneObject>& CellRoot() const { return _cellRoot; }
    const Engine::Handle<LuckyMinionPackageCellView>& CellPrefab() const { return _cellPrefab; }
    void SetTicketAmount(std::int32_t amount);
    void SetEmptyState(bool isEmpty);
    // Destroys the cell objects only; the presenter must drop its own handles to them, which its
    // method of the same name does first.
    void ClearCells();

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _ticketAmountText;
    Engine::Handle<Engine::SceneObject> _cellRoot;
    // The template that cells are copied from. It is never filled itself and must outlast
    // ClearCells, since the next opening copies it again.
    Engine::Handle<LuckyMinionPackageCellView> _cellPrefab;
    Engine::Handle<Engine::SceneObject> _emptyStateObject;
};

// The event's ticket shop: a cell a package, claimed for free, for a watched ad or bought through the
// store, each ending in the reward popup of the tickets gained. The ticket shop decides and tells every
// refusal; while an ad or a purchase is on its way every tap waits.
class LuckyMinionShopPopupPresenter final : public Tavrik::UiService::ViewPresenter<LuckyMinionShopPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionShopPopupPresenter> Declared{
        "Quellmark.Ui", "LuckyMinionShopPopupPresenter"};

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnCloseClicked();
    void OnPurchaseClicked(std::int32_t packageId);
    void OnTicketIconClicked(std::int32_t ticketAmount);
    void OnTicketChanged(const LuckyMinionTicketChangedMessage& message);
    void BuildCells();
    void RefreshCells();
    void ClearCells();
    void BindCell(LuckyMinionPackageCellView& cell, const Contracts::LuckyMinionPackageSnapshot& snapshot);
    LuckyMinionPackageCellView* FindCell(std::int32_t packageId) const;
    // Both tasks take their arguments by value, so these stay valid across the wait.
    Engine::Task<> ClaimAdAsync(std::int32_t packageId, std::int32_t ticketAmount);
    Engine::Task<> PurchaseAsync(std::int32_t packageId, std::int32_t ticketAmount);
    void ShowTicketReward(std::int32_t ticketAmount);

    // These three pointers own nothing and are looked up again at each opening; they hold only
    // while the service is kept alive elsewhere. Each may be null.
    Contracts::ILuckyMinionShopService* _shopService = nullptr;
    ILuckyMinionEventService* _luckyMinionService = nullptr;
    const ILocalizationService* _localization = nullptr;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    // The cells made by BuildCells that carry the cell component, in package order.
    std::vector<Engine::Handle<LuckyMinionPackageCellView>> _cells;
    // True while an ad claim or a store purchase is waiting. It stops purchase taps only; closing
    // and the ticket icon do not look at it.
    bool _isPurchasing = false;
    // Used for store purchases alone; ad claims call the shop directly.
    SpinnerPurchase _storePurchase;
};

} // namespace Quellmark::Ui
