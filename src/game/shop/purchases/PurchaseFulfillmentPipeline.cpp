#include "game/shop/purchases/PurchaseFulfillmentPipeline.h"

#include "engine/core/Error.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/ShopMessages.h"
#include "game/platform/DevLog.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/ServerSession.h"

#include <fmt/format.h>
#include <optional>

namespace Quellmark::Shop {

PurchaseFulfillmentPipeline::PurchaseFulfillmentPipeline(
    Contracts::IRewardDispatcher& dispatcher, Contracts::IPurchaseHistory& history, IDataPersistGate* persistGate,
    Tavrik::Services::IMessageBrokerService& broker, Tavrik::Services::ITimeService& time,
    Server::IServerSaveSyncService& sync, const Server::IServerSession* session)
    : _dispatcher(dispatcher)
    , _history(history)
    , _persistGate(persistGate)
    , _broker(broker)
    , _time(time)
    , _sync(sync)
    , _session(session)
{}

// The save in memory, the history among it, is the logged-in account's: an order of another account is
// neither granted into it nor confirmed, so the store keeps it until its own account plays again.
bool PurchaseFulfillmentPipeline::IsOfThisAccount(const Contracts::PendingOrderContext& order) const
{
    return order.AccountId.empty() || !_session ||
           (_session->IsAuthenticated() && _session->GamerId() == order.AccountId);
}

void PurchaseFulfillmentPipeline::SetConfirmer(std::shared_ptr<Contracts::IPurchaseConfirmer> confirmer)
{
    _confirmer = std::move(confirmer);
}

Engine::Task<Contracts::IapPurchaseResult>
PurchaseFulfillmentPipeline::ProcessPendingAsync(Contracts::PendingOrderContext order)
{
    const std::string productId = order.ProductId;
    const std::string transactionId = order.TransactionId;

    if (!IsOfThisAccount(order))
    {
        DevLog::LogWarning("[IAP] 다른 계정의 주문 - 지급과 확정 보류 txId=" + transactionId +
                           " productId=" + productId);
        co_return Contracts::IapPurchaseResult{Contracts::IapPurchaseStatus::Pending, productId, {}};
    }

    // A grant into a table that this start could not read would reach no server while its mark in the
    // purchase history does, and the order would then be confirmed on every later delivery without it:
    // such a start grants and confirms nothing; the order waits for a start that reads the whole save.
    if (_sync.HasUnreadableTables())
    {
        DevLog::LogWarning("[IAP] 읽을 수 없는 저장 테이블 - 지급과 확정 보류 txId=" + transactionId +
                           " productId=" + productId);
        co_return Contracts::IapPurchaseResult{Contracts::IapPurchaseStatus::Pending, productId, {}};
    }

    if (_history.IsAlreadyGranted(transactionId))
    {
        // The grant is in the local save; an earlier delivery may have failed to store it on the server,
        // so the order is confirmed only once the server has it too.
        if (auto failure = co_await SaveDurablyAsync(order); !failure.empty())
            co_return Fail(productId, failure);
        ConfirmSafely(order);
        co_return Contracts::IapPurchaseResult::AlreadyOwned(productId);
    }

    bool granted = false;
    std::optional<std::string> grantFailure;
    std::optional<Engine::Task<bool>> unfinished;
    {
        // Handlers finish before they return, so the grant and its record land in this one write; the
        // batch is never held across a wait, in which every other save of the game would fall into it.
        BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        try
        {
            Engine::Task<bool> grant = _dispatcher.GrantAsync(productId);
            if (!grant.IsCompleted())
                unfinished = std::move(grant);
            else
            {
                granted = grant.Result();
                if (granted)
                    _history.MarkGranted(transactionId, productId, _time.UnixTimeNow());
            }
        }
        catch (...)
        {
            grantFailure = Engine::DescribeCurrentFailure();
        }
    }
    if (unfinished)
    {
        // A handler that waits is awaited outside any batch, and its record is written the moment it ends.
        DevLog::LogError("[IAP] 보상 핸들러 대기 - 일괄 저장 밖에서 완료 대기 txId=" + transactionId +
                         " productId=" + productId);
        try
        {
            granted = co_await *unfinished;
            if (granted)
            {
                const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
                _history.MarkGranted(transactionId, productId, _time.UnixTimeNow());
            }
        }
        catch (...)
        {
            grantFailure = Engine::DescribeCurrentFailure();
        }
    }
    if (grantFailure)
    {
        DevLog::LogError(fmt::format("[IAP] 보상 지급 예외 - 확정 보류 txId={0} productId={1} ex={2}", transactionId,
                                     productId, *grantFailure));
        co_return Fail(productId, GrantException);
    }
    if (!granted)
    {
        DevLog::LogError("[IAP] 보상 지급 실패 - 확정 보류 txId=" + transactionId + " productId=" + productId);
        co_return Fail(productId, GrantFailed);
    }

    if (auto failure = co_await SaveDurablyAsync(order); !failure.empty())
        co_return Fail(productId, failure);

    ConfirmSafely(order);
    _broker.Publish(IapPurchaseSucceededMessage{
        .ProductId = productId,
        .TransactionId = transactionId,
        .Price = order.Price,
        .Currency = order.CurrencyCode,
        .ProductName = order.ProductName,
    });
    co_return Contracts::IapPurchaseResult::Success(productId);
}

Engine::Task<std::string> PurchaseFulfillmentPipeline::SaveDurablyAsync(Contracts::PendingOrderContext order)
{
    bool durable = false;
    std::optional<std::string> saveFailure;
    try
    {
        durable = co_await _sync.SaveImmediateAsync(std::nullopt, true, false, {});
    }
    catch (...)
    {
        saveFailure = Engine::DescribeCurrentFailure();
    }
    if (saveFailure)
    {
        DevLog::LogError(fmt::format("[IAP] 보상 서버 저장 예외 - 확정 보류 txId={0} productId={1} ex={2}",
                                     order.TransactionId, order.ProductId, *saveFailure));
        co_return std::string(SaveException);
    }
    if (!durable)
    {
        DevLog::LogError("[IAP] 보상 서버 저장 실패 - 확정 보류 txId=" + order.TransactionId +
                         " productId=" + order.ProductId);
        co_return std::string(SaveNotDurable);
    }
    co_return std::string();
}

void PurchaseFulfillmentPipeline::ConfirmSafely(const Contracts::PendingOrderContext& order)
{
    if (!_confirmer)
    {
        DevLog::LogError("[IAP] Confirmer 미설정 - 확정 불가 txId=" + order.TransactionId);
        return;
    }
    _confirmer->Confirm(order);
}

Contracts::IapPurchaseResult PurchaseFulfillmentPipeline::Fail(const std::string& productId, std::string_view reason)
{
    _broker.Publish(IapPurchaseFailedMessage{.ProductId = productId, .Reason = std::string(reason)});
    return Contracts::IapPurchaseResult::Failed(productId, std::string(reason));
}

} // namespace Quellmark::Shop
