#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/ICouponService.h"

#include <memory>
#include <string_view>

namespace Quellmark::Shop {

// Sends a coupon code to the game server. A redeemed code's balances replace the wallet's, the rest of
// what it gave is granted here (random boxes opened), and all of it is shown in the reward popup.
// Every refusal of the server reads the same "coupon.failed".
class CouponService final : public Contracts::ICouponService
{
public:
    static constexpr std::string_view LogPrefix = "[CouponService]";
    static constexpr float ToastSeconds = 1.0f;

    CouponService(Server::IServerService& server, Server::IServerSaveSyncService& sync, IRewardGranter& granter,
                  IWalletModel& wallet, Contracts::IToastService& toasts, const ILocalizationService& localization,
                  std::shared_ptr<Tavrik::UiService::IUiService> ui);

    Engine::Task<bool> UseCouponAsync(std::string couponCode) override;

private:
    void Toast(std::string_view key);

    Server::IServerService& _serverService;
    Server::IServerSaveSyncService& _sync;
    IRewardGranter& _granter;
    IWalletModel& _wallet;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    std::shared_ptr<Tavrik::UiService::IUiService> _ui;
};

} // namespace Quellmark::Shop
