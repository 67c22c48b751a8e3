#include "game/shop/coupons/CouponService.h"

#include "framework/services/IDataService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerService.h"
#include "game/server/PendingOperation.h"
#include "game/server/wire/CouponRecords.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <algorithm>
#include <cctype>

namespace Quellmark::Shop {

namespace {

struct UseUnderWay
{
    bool& Flag;
    ~UseUnderWay() { Flag = false; }
};

} // namespace

CouponService::CouponService(Server::IServerService& server, Server::IServerSaveSyncService& sync,
                             Tavrik::Services::IDataService& data, IRewardGranter& granter,
                             Contracts::IProfileCosmeticService* cosmetics, Contracts::IToastService& toasts,
                             const ILocalizationService& localization,
                             std::shared_ptr<Tavrik::UiService::IUiService> ui, IDataPersistGate* persistGate)
    : _serverService(server)
    , _sync(sync)
    , _data(data)
    , _granter(granter)
    , _cosmetics(cosmetics)
    , _toasts(toasts)
    , _localization(localization)
    , _ui(std::move(ui))
    , _persistGate(persistGate)
{}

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
        co_await SendAsync(*kept, false);
        if (Pending())
        {
            Toast(LocalizationKeys::CouponFailed);
            co_return false;
        }
    }
    if (const PendingCouponUse* kept = Pending())
        co_return co_await SendAsync(*kept, true);
    const PendingCouponUse use{.Code = std::move(couponCode), .UseId = Server::PendingOperation::NewId()};
    KeepPending(&use);
    co_return co_await SendAsync(use, true);
}

Engine::Task<> CouponService::FinishPendingAsync()
{
    const PendingCouponUse* kept = Pending();
    if (!kept || _underWay)
        co_return;
    _underWay = true;
    const UseUnderWay underWay{_underWay};
    co_await SendAsync(*kept, false);
}

Engine::Task<bool> CouponService::SendAsync(PendingCouponUse use, bool shown)
{
    // The kept use is on the server before the code goes out, so that a game killed after the server took
    // it finds the use at its next start; one that did not get there waits for the next try.
    if (!co_await Server::PendingOperation::StoreFirstAsync(&_sync, Tavrik::Services::TypeKey::Of<ShopProgressData>(),
                                                            {}))
    {
        DevLog::LogWarning(std::string(LogPrefix) + " 저장 실패 - 쿠폰 요청 보류");
        if (shown)
            Toast(LocalizationKeys::CouponFailed);
        co_return false;
    }

    auto response = co_await _serverService.PostAsync<Server::CouponUseCouponResponse>(
        Server::ServerEndpoints::UseCoupon,
        Server::CouponUseCouponRequest{.CouponNumber = use.Code, .UseId = use.UseId});
    if (!response.IsSuccess() || !response.Data)
    {
        // Only the server's refusals of the code took nothing; any other failure may follow a use that
        // landed, and keeps it to be sent again.
        const bool refused =
            Server::PendingOperation::IsNotTaken(response, {CodeUnknown, CodeNotInEffect, CodeUsedAlready});
        if (refused)
        {
            const PendingCouponUse* kept = Pending();
            if (kept && kept->UseId == use.UseId)
                KeepPending(nullptr);
        }
        if (shown || refused)
            Toast(LocalizationKeys::CouponFailed);
        co_return false;
    }

    const Server::CouponUseCouponResponse& data = *response.Data;
    const auto* changed = data.ChangedItems ? &*data.ChangedItems : nullptr;
    ServerRewards rewards = ShopRewardHelper::BuildServerRewards(changed);
    {
        // What the coupon gave and the drop of the kept use land together: a quit between them would lose
        // the rewards, or leave the use kept to be granted again at the next start. A use no longer kept
        // was paid by the answer that dropped it.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        const PendingCouponUse* kept = Pending();
        if (!kept || kept->UseId != use.UseId)
            co_return true;
        _granter.GrantAll(rewards.CurrencyTotals);
        ShopRewardHelper::GrantRandomBoxRewards(&_granter, rewards.BoxItems, rewards.PopupItems);
        if (_cosmetics)
            ShopRewardHelper::GrantCosmetics(*_cosmetics, changed, rewards.PopupItems);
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
