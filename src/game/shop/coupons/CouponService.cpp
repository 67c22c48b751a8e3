#include "game/shop/coupons/CouponService.h"

#include "game/contracts/IToastService.h"
#include "game/data/models/WalletModel.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerService.h"
#include "game/server/ServerCurrencyApplier.h"
#include "game/server/wire/CouponRecords.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <algorithm>
#include <cctype>

namespace Quellmark::Shop {

CouponService::CouponService(Server::IServerService& server, Server::IServerSaveSyncService& sync,
                             IRewardGranter& granter, IWalletModel& wallet, Contracts::IToastService& toasts,
                             const ILocalizationService& localization,
                             std::shared_ptr<Tavrik::UiService::IUiService> ui)
    : _serverService(server)
    , _sync(sync)
    , _granter(granter)
    , _wallet(wallet)
    , _toasts(toasts)
    , _localization(localization)
    , _ui(std::move(ui))
{}

Engine::Task<bool> CouponService::UseCouponAsync(std::string couponCode)
{
    if (std::ranges::all_of(couponCode, [](unsigned char c) { return std::isspace(c) != 0; }))
    {
        Toast(LocalizationKeys::CouponEmpty);
        co_return false;
    }

    // The answer's balances replace the wallet's, so the server must first hold the balances the
    // player has; a wallet that did not reach it sends no code.
    if (!co_await Server::ServerCurrencyApplier::StoreWalletFirstAsync(_sync, {}))
    {
        DevLog::LogWarning(std::string(LogPrefix) + " 재화 저장 실패 - 쿠폰 요청 보류");
        Toast(LocalizationKeys::CouponFailed);
        co_return false;
    }

    auto response = co_await _serverService.PostAsync<Server::CouponUseCouponResponse>(
        Server::ServerEndpoints::UseCoupon, Server::CouponUseCouponRequest{.CouponNumber = couponCode, .UseId = {}});
    if (!response.IsSuccess() || !response.Data)
    {
        Toast(LocalizationKeys::CouponFailed);
        co_return false;
    }

    const Server::CouponUseCouponResponse& data = *response.Data;
    ServerRewards rewards = ShopRewardHelper::BuildServerRewards(data.ChangedItems ? &*data.ChangedItems : nullptr);
    Server::ServerCurrencyApplier::Apply(&data.UpdatedUserCurrencyData, &rewards.CurrencyTotals, _wallet, _granter);
    ShopRewardHelper::GrantRandomBoxRewards(&_granter, rewards.BoxItems, rewards.PopupItems);

    if (!rewards.PopupItems.empty())
    {
        co_await ShopRewardHelper::ShowRewardListPopupAsync(_ui, std::move(rewards.PopupItems));
        co_return true;
    }
    Toast(LocalizationKeys::CouponSuccess);
    co_return true;
}

void CouponService::Toast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

} // namespace Quellmark::Shop
