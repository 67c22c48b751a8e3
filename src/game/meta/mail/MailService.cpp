#include "game/meta/mail/MailService.h"

#include "engine/core/Error.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/mail/LocalMailService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/server/ServerCurrencyApplier.h"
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

template <typename Row>
const Row* FindRow(const std::vector<Row>& rows, std::int32_t id)
{
    auto found = std::ranges::find(rows, id, &Row::Id);
    return found == rows.end() ? nullptr : &*found;
}

// The server's code of a refused call.
constexpr std::int32_t ReceivedAlreadyCode = 403;

} // namespace

MailService::MailService(Server::IServerService& server, IRewardGranter& rewardGranter, IWalletModel& wallet,
                         Contracts::IToastService& toasts, const ILocalizationService& localization,
                         std::shared_ptr<Tavrik::UiService::IUiService> ui, Contracts::IRedDotService& redDots,
                         Contracts::IProfileCosmeticService& cosmetics, ILocalMailService& localMail,
                         Server::IServerSaveSyncService* sync, IDataPersistGate* persistGate)
    : _server(server)
    , _rewardGranter(rewardGranter)
    , _wallet(wallet)
    , _toasts(toasts)
    , _localization(localization)
    , _ui(std::move(ui))
    , _redDots(redDots)
    , _cosmetics(cosmetics)
    , _localMail(localMail)
    , _sync(sync)
    , _persistGate(persistGate)
{
    if (_sync)
        _sync->AddWalletHold(*this, _lifetime);
}

Engine::Task<> MailService::SettleAsync()
{
    co_await FinishPendingReceivesAsync({});
}

// The server's balances of an answer replace the wallet's; while the receive held the wallet's pushes
// back, what the wallet gained or spent since stays on top of them. The hold ends with the answer taken.
void MailService::ApplyBalances(const Engine::JsonValue* balances, const RewardAmounts& totals)
{
    Server::ServerCurrencyApplier::Apply(balances, &totals, _wallet, _rewardGranter, _heldFrom ? &*_heldFrom : nullptr);
    _heldFrom.reset();
}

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
    if (!co_await NothingPendingAsync(cancellation))
        co_return false;
    _receiving = true;
    const ReceiveUnderWay underWay{_receiving};
    if (!co_await StorePendingFirstAsync({mailUuid}, cancellation))
        co_return false;
    // Once sent, the answer is taken whatever becomes of the caller: the server marks the mail received.
    auto answer = co_await _server.PostAsync<Server::MailReceiveResponse>(Server::ServerEndpoints::PostReceive,
                                                                          Server::PostReceiveRequest{mailUuid});
    co_return co_await HandleReceiveResponse(std::move(answer), {std::move(mailUuid)});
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

// The server answers a receive repeated soon after with the same items; what a mail held here as received
// already gave was granted then, so only the server's balances are taken from such an answer.
std::vector<Server::ServerRewardItem>
MailService::WithoutHeldRewards(const std::vector<Server::ServerRewardItem>& changed,
                                const std::vector<std::string>& requested) const
{
    std::vector<Server::ServerRewardItem> held;
    if (const auto* mails = CachedMails())
        for (const std::string& uuid : requested)
            if (auto found = std::ranges::find(*mails, uuid, &Server::MailData::MailUuid);
                found != mails->end() && found->Received && found->RewardItems)
                held.insert(held.end(), found->RewardItems->begin(), found->RewardItems->end());
    std::vector<Server::ServerRewardItem> fresh;
    for (const Server::ServerRewardItem& item : changed)
    {
        auto same = std::ranges::find_if(held, [&](const Server::ServerRewardItem& given) {
            return given.ItemId == item.ItemId && given.ItemCount == item.ItemCount;
        });
        if (same != held.end())
            held.erase(same);
        else
            fresh.push_back(item);
    }
    return fresh;
}

// The mail is kept as pending in the stored local mail record together with the wallet (the answer's balances
// replace it, so what was earned or spent here must be on the server first), before its receive goes out.
Engine::Task<bool> MailService::StorePendingFirstAsync(std::vector<std::string> uuids,
                                                       Engine::CancellationToken cancellation)
{
    if (!_sync)
        co_return true;
    std::vector<Server::ServerRewardItem> items;
    if (const auto* mails = CachedMails())
        for (const std::string& uuid : uuids)
            if (auto found = std::ranges::find(*mails, uuid, &Server::MailData::MailUuid);
                found != mails->end() && !found->Received && found->RewardItems)
                items.insert(items.end(), found->RewardItems->begin(), found->RewardItems->end());
    _localMail.SetPendingServerReceives(std::move(uuids), std::move(items));
    bool stored = false;
    bool cancelled = false;
    try
    {
        stored = co_await Server::ServerCurrencyApplier::StoreWalletFirstAsync(*_sync, cancellation);
    }
    catch (const Engine::CancelledError&)
    {
        cancelled = true;
    }
    if (stored && !cancelled)
    {
        _heldFrom = Server::ServerCurrencyApplier::BalancesOf(_wallet);
        co_return true;
    }
    _localMail.SetPendingServerReceives({}, {});
    if (cancelled)
        throw Engine::CancelledError();
    ShowToast(LocalizationKeys::MailReceiveFailed);
    co_return false;
}

// A receive whose answer a game cut off never took is sent again: the server answers the same mail with
// the same items for a while after it was received, and its rewards are granted now, without a popup.
// Later the server refuses it as received already: its currencies are in the wallet that the start
// loaded, and the rest of the items that the mail listed when the receive went out are granted from
// the record. Any other refusal means the receive never landed, and it is dropped.
Engine::Task<> MailService::FinishPendingReceivesAsync(Engine::CancellationToken cancellation)
{
    std::vector<std::string> pending = _localMail.PendingServerReceives();
    // A receive under way takes its own answer.
    if (pending.empty() || _receiving)
        co_return;
    _receiving = true;
    const ReceiveUnderWay underWay{_receiving};
    // One whose answer was lost in this run holds the wallet still and goes again as it is. One kept from
    // an earlier run stores the wallet first, as a new receive does: the wallet that this run loaded
    // carries what the server may have added for it.
    if (_sync && !_heldFrom)
    {
        if (!co_await Server::ServerCurrencyApplier::StoreWalletFirstAsync(*_sync, cancellation))
            co_return;
        _heldFrom = Server::ServerCurrencyApplier::BalancesOf(_wallet);
    }
    auto answer = co_await _server.PostAsync<Server::MailReceiveResponse>(
        Server::ServerEndpoints::PostReceiveAll, Server::PostReceiveAllRequest{pending}, cancellation);
    PassOnCancellation(answer, cancellation);
    if (!answer.IsSuccess() || !answer.Data)
    {
        if (answer.ErrorKind != Server::ServerErrorKind::Server)
            co_return;
        // The kept items and the drop of the pending receive land together: a quit between them would lose
        // the items, or leave the receive pending to be granted again at the next start.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        if (answer.Code == ReceivedAlreadyCode && answer.Message == Server::MailReceivedAlreadyMessage)
        {
            // The refusal brings the balances as they stand, which hold the currencies wherever the server
            // took them; without them they are those of the wallet that the start loaded.
            const auto items = _localMail.PendingServerReceiveItems();
            auto rewards = ShopRewardHelper::BuildServerRewards(&items);
            const Engine::JsonValue noBalances{Engine::JsonObject{}};
            const Engine::JsonValue* balances = answer.Data && answer.Data->UpdatedUserCurrencyData.IsObject()
                                                    ? &answer.Data->UpdatedUserCurrencyData
                                                    : &noBalances;
            ApplyBalances(balances, rewards.CurrencyTotals);
            GrantDeviceRewards(items, rewards);
        }
        _heldFrom.reset();
        _localMail.SetPendingServerReceives({}, {});
        co_return;
    }
    auto& data = *answer.Data;
    TakeMailList(data);
    const auto items = data.ChangedItems.value_or(std::vector<Server::ServerRewardItem>{});
    auto rewards = ShopRewardHelper::BuildServerRewards(&items);
    // The rewards and the drop of the pending receive land together.
    const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    ApplyBalances(&data.UpdatedUserCurrencyData, rewards.CurrencyTotals);
    GrantDeviceRewards(items, rewards);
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

// The boxes, icons and frames of the answer, then the pending receive dropped in the same write.
void MailService::GrantDeviceRewards(const std::vector<Server::ServerRewardItem>& fresh, ServerRewards& rewards)
{
    ShopRewardHelper::GrantRandomBoxRewards(&_rewardGranter, rewards.BoxItems, rewards.PopupItems);
    for (const auto& grant : ShopRewardHelper::BuildCosmeticGrants(&fresh))
    {
        _cosmetics.GrantOwnership(grant.IsFrame, grant.Id);
        std::string sprite;
        RewardRarity rarity = RewardRarity::Normal;
        if (grant.IsFrame)
        {
            if (const auto* row = FindRow(_cosmetics.GetFrames(), grant.Id))
                sprite = row->SpriteAddressable, rarity = row->Rarity;
        }
        else if (const auto* row = FindRow(_cosmetics.GetIcons(), grant.Id))
            sprite = row->SpriteAddressable, rarity = row->Rarity;
        // Shown also when the player had it already: the mail gave it.
        if (!sprite.empty())
            rewards.PopupItems.push_back(RewardItem{
                .Type = StageRewardType::None, .Amount = 1, .Rarity = rarity, .CustomIconAddressable = sprite});
    }
    if (!_localMail.PendingServerReceives().empty())
        _localMail.SetPendingServerReceives({}, {});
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
                                                      std::vector<std::string> requested)
{
    if (!answer.IsSuccess() || !answer.Data)
    {
        // A refusal received nothing; after a lost answer the receive stays pending for the next start.
        if (answer.ErrorKind == Server::ServerErrorKind::Server)
        {
            _heldFrom.reset();
            if (!_localMail.PendingServerReceives().empty())
                _localMail.SetPendingServerReceives({}, {});
        }
        ShowToast(LocalizationKeys::MailReceiveFailed);
        co_return false;
    }
    auto& data = *answer.Data;
    const bool anyChanged = data.ChangedItems && !data.ChangedItems->empty();
    const auto fresh =
        WithoutHeldRewards(data.ChangedItems ? *data.ChangedItems : std::vector<Server::ServerRewardItem>{}, requested);
    // The list is taken before anything is shown, so an answer that arrives meanwhile finds these mails received.
    TakeMailList(data);

    auto rewards = ShopRewardHelper::BuildServerRewards(&fresh);
    {
        // The rewards and the drop of the pending receive land together, before the popup is awaited.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        ApplyBalances(&data.UpdatedUserCurrencyData, rewards.CurrencyTotals);
        GrantDeviceRewards(fresh, rewards);
    }
    if (anyChanged && fresh.empty())
    {
        ShowToast(LocalizationKeys::MailNoReceivable);
        co_return false;
    }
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
    if (!co_await StorePendingFirstAsync(uuids, cancellation))
        co_return false;
    auto answer = co_await _server.PostAsync<Server::MailReceiveResponse>(Server::ServerEndpoints::PostReceiveAll,
                                                                          Server::PostReceiveAllRequest{uuids});
    co_return co_await HandleReceiveResponse(std::move(answer), std::move(uuids));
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
