#include "game/meta/mail/MailService.h"

#include "engine/core/Error.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/mail/LocalMailService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/server/PendingOperation.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Quellmark {

namespace {

// A call that its token cut off ends the caller's task as cancelled, whatever the client answered.
template <typename T>
void PassOnCancellation(const Server::ServerResponse<T>& answer, const Engine::CancellationToken& cancellation)
{
    cancellation.ThrowIfCancellationRequested();
    if (answer.ErrorKind == Server::ServerErrorKind::Canceled)
        throw Engine::CancelledError();
}

template <typename T>
Server::ServerResponse<T> Succeeded(std::optional<T> data)
{
    Server::ServerResponse<T> response;
    response.Data = std::move(data);
    return response;
}

std::int32_t CountReceivable(const std::vector<Server::MailData>* mails)
{
    if (!mails)
        return 0;
    return static_cast<std::int32_t>(std::ranges::count_if(*mails, &Server::MailData::IsReceivable));
}

// The server's codes of a receive that took nothing: the mail received already or nothing left in it,
// and no such mail.
constexpr std::int32_t ReceivedAlreadyCode = 403;
constexpr std::int32_t UnknownMailCode = 404;

} // namespace

MailService::MailService(Server::IServerService& server, IRewardGranter& rewardGranter,
                         Contracts::IToastService& toasts, const ILocalizationService& localization,
                         std::shared_ptr<Tavrik::UiService::IUiService> ui, Contracts::IRedDotService& redDots,
                         Contracts::IProfileCosmeticService& cosmetics, ILocalMailService& localMail,
                         Server::IServerSaveSyncService* sync, IDataPersistGate* persistGate)
    : _server(server)
    , _rewardGranter(rewardGranter)
    , _toasts(toasts)
    , _localization(localization)
    , _ui(std::move(ui))
    , _redDots(redDots)
    , _cosmetics(cosmetics)
    , _localMail(localMail)
    , _sync(sync)
    , _persistGate(persistGate)
{}

void MailService::SortForDisplay(std::vector<Server::MailData>& mails)
{
    if (mails.size() < 2)
        return;
    std::sort(mails.begin(), mails.end(), [](const Server::MailData& a, const Server::MailData& b) {
        if (a.Received != b.Received)
            return !a.Received;
        if (a.IsRead != b.IsRead)
            return !a.IsRead;
        return a.CreatedAt > b.CreatedAt;
    });
}

const std::vector<Server::MailData>* MailService::CachedMails() const
{
    if (!_cachedList || !_cachedList->UserMailData)
        return nullptr;
    return &*_cachedList->UserMailData;
}

std::vector<Server::MailData> MailService::MergeWithLocal(const std::vector<Server::MailData>* serverList) const
{
    std::vector<Server::MailData> merged;
    if (serverList)
        merged = *serverList;
    for (auto& local : _localMail.BuildMailDataList())
        merged.push_back(std::move(local));
    return merged;
}

void MailService::UpdateMailboxRedDot(const std::vector<Server::MailData>* serverList)
{
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Settings_Mailbox),
                          _localMail.ReceivableCount() + CountReceivable(serverList));
}

Engine::Task<Server::ServerResponse<Server::HasUnreadMailResponse>>
MailService::HasUnreadMailAsync(Engine::CancellationToken cancellation)
{
    co_await FinishPendingReceivesAsync(cancellation);
    auto answer = co_await _server.PostAsync<Server::HasUnreadMailResponse>(Server::ServerEndpoints::PostHasUnreadMail,
                                                                            Server::NoBody{}, cancellation);
    PassOnCancellation(answer, cancellation);
    const bool unread = answer.IsSuccess() && answer.Data && answer.Data->HasUnreadMail;
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Settings_Mailbox),
                          (unread ? 1 : 0) + _localMail.ReceivableCount());
    co_return answer;
}

Engine::Task<Server::ServerResponse<Server::MailListResponse>>
MailService::GetMailListAsync(bool forceRefresh, Engine::CancellationToken cancellation)
{
    if (forceRefresh || !_cachedList)
    {
        auto answer = co_await _server.PostAsync<Server::MailListResponse>(Server::ServerEndpoints::PostFind,
                                                                           Server::NoBody{}, cancellation);
        PassOnCancellation(answer, cancellation);
        // A failed find is no failure of the list: it shows the mail it had, or the local mail alone.
        if (answer.IsSuccess() && answer.Data)
            _cachedList = std::move(*answer.Data);
    }
    const auto* serverList = CachedMails();
    auto merged = MergeWithLocal(serverList);
    SortForDisplay(merged);
    UpdateMailboxRedDot(serverList);
    co_return Succeeded(std::optional<Server::MailListResponse>{Server::MailListResponse{std::move(merged)}});
}

Engine::Task<Server::ServerResponse<Server::MailData>>
MailService::MarkReadAsync(std::string mailUuid, Engine::CancellationToken cancellation)
{
    if (_localMail.IsLocalUuid(mailUuid))
    {
        _localMail.MarkRead(mailUuid);
        co_return Succeeded<Server::MailData>(std::nullopt);
    }
    auto answer = co_await _server.PostAsync<Server::MailData>(Server::ServerEndpoints::PostRead,
                                                               Server::PostReadRequest{mailUuid}, cancellation);
    PassOnCancellation(answer, cancellation);
    if (answer.IsSuccess())
        if (auto* mails = _cachedList && _cachedList->UserMailData ? &*_cachedList->UserMailData : nullptr)
            if (auto found = std::ranges::find(*mails, mailUuid, &Server::MailData::MailUuid); found != mails->end())
                found->IsRead = true;
    co_return answer;
}

Engine::Task<bool> MailService::ReceiveAsync(std::string mailUuid, Engine::CancellationToken cancellation)
{
    if (_localMail.IsLocalUuid(mailUuid))
        co_return co_await ReceiveLocalAsync(std::move(mailUuid));
    // The mail of the pending receive, asked for again, is that receive, tried again.
    const auto& pending = _localMail.PendingServerReceives();
    if (!_receiving && std::ranges::find(pending, mailUuid) != pending.end())
    {
        _receiving = true;
        const ReceiveUnderWay underWay{_receiving};
        co_return co_await SendPendingAsync(true, {});
    }
    if (!co_await NothingPendingAsync(cancellation))
        co_return false;
    _receiving = true;
    const ReceiveUnderWay underWay{_receiving};
    KeepPending({std::move(mailUuid)}, false);
    co_return co_await SendPendingAsync(true, {});
}

Engine::Task<bool> MailService::ReceiveLocalAsync(std::string mailUuid)
{
    const auto items = _localMail.TryGetReceivableRewards(mailUuid);
    if (!items)
    {
        ShowToast(LocalizationKeys::MailReceiveFailed);
        co_return false;
    }
    auto rewards = ShopRewardHelper::BuildServerRewards(&*items);
    {
        // Marked before anything is granted, so that a second receive finds nothing left to grant; the mark
        // and the grants land in one write, so that a quit between them does not leave the mail received
        // with nothing given.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        _localMail.MarkReceived(mailUuid);
        _rewardGranter.GrantAll(rewards.CurrencyTotals);
        ShopRewardHelper::GrantRandomBoxRewards(&_rewardGranter, rewards.BoxItems, rewards.PopupItems);
    }
    if (rewards.PopupItems.empty())
        ShowToast(LocalizationKeys::MailReceiveSuccess);
    else
        co_await ShopRewardHelper::ShowRewardListPopupAsync(_ui, std::move(rewards.PopupItems));
    UpdateMailboxRedDot(CachedMails());
    co_return true;
}

// The receive is kept pending in the local mail record, with the reward items that the mails listed, its
// operation id and its kind, in the write that decides on it.
void MailService::KeepPending(std::vector<std::string> uuids, bool receiveAll)
{
    std::vector<Server::ServerRewardItem> items;
    if (const auto* mails = CachedMails())
        for (const std::string& uuid : uuids)
            if (auto found = std::ranges::find(*mails, uuid, &Server::MailData::MailUuid);
                found != mails->end() && !found->Received && found->RewardItems)
                items.insert(items.end(), found->RewardItems->begin(), found->RewardItems->end());
    _localMail.SetPendingServerReceives(std::move(uuids), std::move(items), Server::PendingOperation::NewId(),
                                        receiveAll);
}

// Sends the pending receive as it went out the first time, under its id, once its record is on the server:
// a game killed after the server took it finds the receive at its next start, and the server answers it
// again as it did the first time. A receive that does not get its record there waits for the next try.
Engine::Task<bool> MailService::SendPendingAsync(bool shown, Engine::CancellationToken cancellation)
{
    const std::string opId = _localMail.PendingServerReceiveOpId();
    const std::vector<std::string> uuids = _localMail.PendingServerReceives();
    if (!co_await Server::PendingOperation::StoreFirstAsync(_sync, Tavrik::Services::TypeKey::Of<LocalMailData>(),
                                                            cancellation))
    {
        if (shown)
            ShowToast(LocalizationKeys::MailReceiveFailed);
        co_return false;
    }
    std::optional<std::string> id = opId.empty() ? std::nullopt : std::optional(opId);
    // Once sent, the answer is taken whatever becomes of the caller: the server marks the mail received. A
    // receive goes again as the call it was, which its id answers; one kept by an older version, as a list.
    const Engine::CancellationToken sendCancellation = shown ? Engine::CancellationToken{} : cancellation;
    auto answer =
        _localMail.PendingServerReceiveAll() || opId.empty()
            ? co_await _server.PostAsync<Server::MailReceiveResponse>(
                  Server::ServerEndpoints::PostReceiveAll, Server::PostReceiveAllRequest{uuids, id}, sendCancellation)
            : co_await _server.PostAsync<Server::MailReceiveResponse>(Server::ServerEndpoints::PostReceive,
                                                                      Server::PostReceiveRequest{uuids.front(), id},
                                                                      sendCancellation);
    if (!shown)
        PassOnCancellation(answer, cancellation);
    co_return co_await HandleReceiveResponse(std::move(answer), opId, shown);
}

// A receive whose answer was lost, or a game cut off, is sent again at the lobby's unread check; its
// rewards are granted then, without a popup.
Engine::Task<> MailService::FinishPendingReceivesAsync(Engine::CancellationToken cancellation)
{
    // A receive under way takes its own answer.
    if (_localMail.PendingServerReceives().empty() || _receiving)
        co_return;
    _receiving = true;
    const ReceiveUnderWay underWay{_receiving};
    co_await SendPendingAsync(false, std::move(cancellation));
}

void MailService::TakeMailList(Server::MailReceiveResponse& data)
{
    if (data.UserMailData)
    {
        SortForDisplay(*data.UserMailData);
        _cachedList = Server::MailListResponse{data.UserMailData};
    }
    else
        _cachedList.reset();
    UpdateMailboxRedDot(data.UserMailData ? &*data.UserMailData : nullptr);
}

// What a receive gave, granted in one write with the drop of its pending record, and only while the record
// of that id is still there: an answer to a receive that was paid already grants nothing. A receive kept
// by an older version went to a server that added the mail's currencies to the stored wallet, which
// this start loaded; only the rest is granted for it.
bool MailService::GrantPending(const std::string& opId, const std::vector<Server::ServerRewardItem>& items,
                               ServerRewards& rewards)
{
    const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    if (_localMail.PendingServerReceives().empty() || _localMail.PendingServerReceiveOpId() != opId)
        return false;
    RewardAmounts grants;
    for (const auto& [type, amount] : rewards.CurrencyTotals)
        if (!opId.empty() || !ShopRewardHelper::IsWalletCurrency(type))
            grants[type] = amount;
    _rewardGranter.GrantAll(grants);
    ShopRewardHelper::GrantRandomBoxRewards(&_rewardGranter, rewards.BoxItems, rewards.PopupItems);
    ShopRewardHelper::GrantCosmetics(_cosmetics, &items, rewards.PopupItems);
    _localMail.SetPendingServerReceives({}, {});
    return true;
}

// A receive that an earlier one left pending is finished first, so that the record holds one call's mail;
// while one awaits its answer no other goes out, since the server answers a repeat with the same items.
Engine::Task<bool> MailService::NothingPendingAsync(Engine::CancellationToken cancellation)
{
    if (!_receiving)
        co_await FinishPendingReceivesAsync(cancellation);
    if (!_receiving && _localMail.PendingServerReceives().empty())
        co_return true;
    ShowToast(LocalizationKeys::MailReceiveFailed);
    co_return false;
}

Engine::Task<bool> MailService::HandleReceiveResponse(Server::ServerResponse<Server::MailReceiveResponse> answer,
                                                      std::string opId, bool shown)
{
    if (!answer.IsSuccess() || !answer.Data)
    {
        // Only the server's refusals of the mail took nothing; any other failure may follow a receive that
        // landed, and keeps it to be sent again. A receive kept by an older version and refused as received
        // already was received by that version's call: the rest of the items that the record kept is
        // granted now.
        if (Server::PendingOperation::IsNotTaken(answer, {ReceivedAlreadyCode, UnknownMailCode}))
        {
            const bool olderReceived = opId.empty() && answer.Code == ReceivedAlreadyCode &&
                                       answer.Message == Server::MailReceivedAlreadyMessage;
            const auto items = _localMail.PendingServerReceiveItems();
            auto rewards = ShopRewardHelper::BuildServerRewards(&items);
            if (olderReceived)
                GrantPending(opId, items, rewards);
            else if (_localMail.PendingServerReceiveOpId() == opId && !_localMail.PendingServerReceives().empty())
                _localMail.SetPendingServerReceives({}, {});
        }
        if (shown)
            ShowToast(LocalizationKeys::MailReceiveFailed);
        co_return false;
    }
    auto& data = *answer.Data;
    // The list is taken before anything is shown, so an answer that arrives meanwhile finds these mails received.
    TakeMailList(data);
    const auto items = data.ChangedItems.value_or(std::vector<Server::ServerRewardItem>{});
    auto rewards = ShopRewardHelper::BuildServerRewards(&items);
    GrantPending(opId, items, rewards);
    if (!shown)
        co_return true;
    if (rewards.PopupItems.empty())
        ShowToast(LocalizationKeys::MailReceiveSuccess);
    else
        co_await ShopRewardHelper::ShowRewardListPopupAsync(_ui, std::move(rewards.PopupItems));
    co_return true;
}

Engine::Task<bool> MailService::ReceiveAllAsync(Engine::CancellationToken cancellation)
{
    if (!co_await NothingPendingAsync(cancellation))
        co_return false;
    _receiving = true;
    const ReceiveUnderWay underWay{_receiving};
    auto list = co_await GetMailListAsync(false, cancellation);
    std::vector<std::string> uuids;
    if (list.Data && list.Data->UserMailData)
        for (const auto& mail : *list.Data->UserMailData)
            if (mail.IsReceivable() && !_localMail.IsLocalUuid(mail.MailUuid))
                uuids.push_back(mail.MailUuid);
    if (uuids.empty())
    {
        ShowToast(LocalizationKeys::MailNoReceivable);
        co_return false;
    }
    KeepPending(std::move(uuids), true);
    co_return co_await SendPendingAsync(true, {});
}

Engine::Task<bool> MailService::DeleteAsync(std::string mailUuid, Engine::CancellationToken cancellation)
{
    auto answer = co_await _server.PostAsync<Engine::JsonValue>(Server::ServerEndpoints::PostDelete,
                                                                Server::PostDeleteRequest{mailUuid}, cancellation);
    PassOnCancellation(answer, cancellation);
    co_return HandleDeleteResponse(answer.IsSuccess());
}

Engine::Task<bool> MailService::DeleteAllAsync(std::vector<std::string> mailUuids,
                                               Engine::CancellationToken cancellation)
{
    if (mailUuids.empty())
    {
        ShowToast(LocalizationKeys::MailDeleteFailed);
        co_return false;
    }
    auto answer = co_await _server.PostAsync<Engine::JsonValue>(
        Server::ServerEndpoints::PostDeleteAll, Server::PostDeleteAllRequest{std::move(mailUuids)}, cancellation);
    PassOnCancellation(answer, cancellation);
    co_return HandleDeleteResponse(answer.IsSuccess());
}

bool MailService::HandleDeleteResponse(bool success)
{
    if (!success)
    {
        ShowToast(LocalizationKeys::MailDeleteFailed);
        return false;
    }
    _cachedList.reset();
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Settings_Mailbox), _localMail.ReceivableCount());
    return true;
}

void MailService::ShowToast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

} // namespace Quellmark
