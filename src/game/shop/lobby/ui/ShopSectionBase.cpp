/*
 * Asks a shop section's purchase questions and keeps the flag that holds its purchase flows apart.
 * Each question method puts a callback into the popup's data, opens the popup, waits until it has
 * closed and then reads what the callback stored. The questions do not touch the flag: the code
 * that runs a flow takes it with TryBeginPurchaseFlow and gives it back with EndPurchaseFlow.
 */
#include "game/shop/lobby/ui/ShopSectionBase.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "framework/ui/IUiService.h"
#include "game/ui/kit/questions/ShopItemConfirmPopupPresenter.h"
#include "game/ui/kit/questions/ShopItemPopupData.h"
#include "game/ui/kit/questions/ShopItemQuantityPopupPresenter.h"

namespace Quellmark::Shop {

namespace {

// Until the question is gone or closed; false when the section ended first.
Engine::Task<bool> WaitForAnswer(Engine::Handle<Tavrik::UiService::UiPresenter<void>> popup,
                                 Engine::CancellationToken sectionEnd)
{
    try
    {
        // A destroyed popup counts as closed too, so the wait also ends when the popup goes
        // without closing.
        co_await Engine::WaitUntil([popup] { return !popup || !popup->IsOpen(); }, sectionEnd);
    }
    catch (const Engine::CancelledError&)
    {
        co_return false;
    }
    co_return true;
}

} // namespace

bool ShopSectionBase::TryBeginPurchaseFlow()
{
    if (_purchaseFlowActive)
        return false;
    _purchaseFlowActive = true;
    return true;
}

void ShopSectionBase::EndPurchaseFlow()
{
    // Nothing else in this class clears the flag, so a flow that ends without this call leaves
    // later TryBeginPurchaseFlow calls returning false.
    _purchaseFlowActive = false;
}

Engine::Task<bool> ShopSectionBase::ShowPurchaseConfirmAsync(std::shared_ptr<Tavrik::UiService::IUiService> uiService,
                                                             ShopItemConfirmData data)
{
    // Shared with the callback, which may outlive this coroutine when it returns early.
    auto confirmed = std::make_shared<bool>(false);
    data.OnConfirm = Engine::Callback<void()>(Engine::OwnerRef(this), [confirmed] { *confirmed = true; });
    if (!uiService)
        co_return false;
    auto popup = co_await uiService->OpenUiAsync<ShopItemConfirmPopupPresenter>(std::move(data));
    if (!popup)
        co_return false;
    if (!co_await WaitForAnswer(Engine::Handle<Tavrik::UiService::UiPresenter<void>>(popup), DestroyToken()))
        co_return false;
    co_return *confirmed;
}

Engine::Task<std::int32_t>
ShopSectionBase::ShowQuantityConfirmAsync(std::shared_ptr<Tavrik::UiService::IUiService> uiService,
                                          ShopItemQuantityData data)
{
    // Starts at 0, so a popup closed without confirming reads as no purchase; confirming 3 returns
    // 3.
    auto selected = std::make_shared<std::int32_t>(0);
    data.OnConfirm = Engine::Callback<void(std::int32_t)>(Engine::OwnerRef(this),
                                                          [selected](std::int32_t quantity) { *selected = quantity; });
    if (!uiService)
        co_return 0;
    auto popup = co_await uiService->OpenUiAsync<ShopItemQuantityPopupPresenter>(std::move(data));
    if (!popup)
        co_return 0;
    if (!co_await WaitForAnswer(Engine::Handle<Tavrik::UiService::UiPresenter<void>>(popup), DestroyToken()))
        co_return 0;
    co_return *selected;
}

} // namespace Quellmark::Shop
