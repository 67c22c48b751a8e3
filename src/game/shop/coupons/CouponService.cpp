#include "game/shop/coupons/CouponService.h"

#include "framework/services/IDataService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ShopRecords.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/server/ServerCurrencyApplier.h"
#include "game/server/wire/CouponRecords.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <random>

namespace Quellmark::Shop {

namespace {

std::string NewUseId()
{
    // A use's id only has to differ from every other's; it is no draw of the game's seeded chances.
    static thread_local std::mt19937_64 ids{std::random_device{}()};
    const std::uint64_t high = ids();
    const std::uint64_t low = ids();
    return fmt::format("{:016x}{:016x}", high, low);
}

struct UseUnderWay
{
    bool& Flag;
    ~UseUnderWay() { Flag = false; }
};

} // namespace

CouponService::CouponService(Server::IServerService& server, Server::IServerSaveSyncService& sync,
                             Tavrik::Services::IDataService& data, IRewardGranter& granter, IWalletModel& wallet,
                             Contracts::IToastService& toasts, const ILocalizationService& localization,
                             std::shared_ptr<Tavrik::UiService::IUiService> ui, IDataPersistGate* persistGate)
    : _serverService(server)
    , _sync(sync)
    , _data(data)
    , _granter(granter)
    , _wallet(wallet)
    , _toasts(toasts)
    , _localization(localization)
    , _ui(std::move(ui))
    , _persistGate(persistGate)
{
    _sync.AddWalletHold(*this, _lifetime);
}

Engine::Task<bool> CouponService::UseCouponAsync(std::string couponCode)
{
    if (std::ranges::all_of(couponCode, [](unsigned char c) { return std::isspace(c) != 0; }))
    {
        Toast(LocalizationKeys::CouponEmpty);
        co_return false;
    }
    // A use under way, the start's finish of a kept one included, takes its own answer.
    if (_underWay)
    {
        Toast(LocalizationKeys::CouponFailed);
        co_return false;
    }
    _underWay = true;
    const UseUnderWay underWay{_underWay};

    // A use kept from a lost answer is finished first, and one sent again that still has no answer
    // keeps its place; the same code is that use, tried again.
    if (const PendingCouponUse* kept = Pending(); kept && kept->Code != couponCode)
    {
        co_await SendAsync(*kept, false, false);
        if (Pending())
        {
            Toast(LocalizationKeys::CouponFailed);
            co_return false;
        }
    }
    if (const PendingCouponUse* kept = Pending())
        co_return co_await SendAsync(*kept, false, true);
    co_return co_await SendAsync(PendingCouponUse{.Code = std::move(couponCode), .UseId = NewUseId()}, true, true);
}

Engine::Task<> CouponService::FinishPendingAsync()
{
    const PendingCouponUse* kept = Pending();
    if (!kept || _underWay)
        co_return;
    _underWay = true;
    const UseUnderWay underWay{_underWay};
    co_await SendAsync(*kept, false, false);
}

Engine::Task<> CouponService::SettleAsync()
{
    co_await FinishPendingAsync();
}

Engine::Task<bool> CouponService::SendAsync(PendingCouponUse use, bool fresh, bool shown)
{
    // The answer's balances replace the wallet's, so the server must first hold the balances the
    // player has; a wallet that did not reach it sends no code. From then on the use holds the wallet's
    // pushes back until an answer is taken. A use whose answer was lost in this run holds them still and
    // goes again as it is. One kept from an earlier run stores the wallet first, as a new one does: the
    // wallet that this run loaded carries what the server may have added for it.
    if (fresh)
        KeepPending(&use);
    if (!_heldFrom)
    {
        if (!co_await Server::ServerCurrencyApplier::StoreWalletFirstAsync(_sync, {}))
        {
            DevLog::LogWarning(std::string(LogPrefix) + " 재화 저장 실패 - 쿠폰 요청 보류");
            if (fresh)
                KeepPending(nullptr);
            if (shown)
                Toast(LocalizationKeys::CouponFailed);
            co_return false;
        }
        _heldFrom = Server::ServerCurrencyApplier::BalancesOf(_wallet);
    }

    auto response = co_await _serverService.PostAsync<Server::CouponUseCouponResponse>(
        Server::ServerEndpoints::UseCoupon,
        Server::CouponUseCouponRequest{.CouponNumber = use.Code, .UseId = use.UseId});
    if (!response.IsSuccess() || !response.Data)
    {
        // A refusal took nothing: the code is unknown, ended, or used before under another use. After a
        // lost answer the use stays kept, to be sent again.
        const bool refused = response.ErrorKind == Server::ServerErrorKind::Server;
        if (refused)
        {
            _heldFrom.reset();
            KeepPending(nullptr);
        }
        if (shown || refused)
            Toast(LocalizationKeys::CouponFailed);
        co_return false;
    }

    const Server::CouponUseCouponResponse& data = *response.Data;
    ServerRewards rewards = ShopRewardHelper::BuildServerRewards(data.ChangedItems ? &*data.ChangedItems : nullptr);
    {
        // What the coupon gave and the drop of the kept use land together: a quit between them would lose
        // the rewards, or leave the use kept to be granted again at the next start.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        Server::ServerCurrencyApplier::Apply(&data.UpdatedUserCurrencyData, &rewards.CurrencyTotals, _wallet, _granter,
                                             _heldFrom ? &*_heldFrom : nullptr);
        _heldFrom.reset();
        ShopRewardHelper::GrantRandomBoxRewards(&_granter, rewards.BoxItems, rewards.PopupItems);
        KeepPending(nullptr);
    }

    if (shown && !rewards.PopupItems.empty())
    {
        co_await ShopRewardHelper::ShowRewardListPopupAsync(_ui, std::move(rewards.PopupItems));
        co_return true;
    }
    Toast(LocalizationKeys::CouponSuccess);
    co_return true;
}

const PendingCouponUse* CouponService::Pending()
{
    const auto& kept = DataServiceExtensions::GetOrLoadData<ShopProgressData>(_data)->PendingCoupon;
    return kept ? &*kept : nullptr;
}

void CouponService::KeepPending(const PendingCouponUse* use)
{
    auto record = DataServiceExtensions::GetOrLoadData<ShopProgressData>(_data);
    if (use)
        record->PendingCoupon = *use;
    else if (record->PendingCoupon)
        record->PendingCoupon.reset();
    else
        return;
    _data.SaveData<ShopProgressData>();
}

void CouponService::Toast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

} // namespace Quellmark::Shop
