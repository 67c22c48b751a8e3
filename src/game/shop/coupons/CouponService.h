#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/ICouponService.h"

#include <memory>
#include <string_view>

namespace Quellmark {
class IDataPersistGate;
struct PendingCouponUse;
} // namespace Quellmark

namespace Quellmark::Shop {

// Sends a coupon code to the game server. A redeemed code's balances replace the wallet's, the rest of
// what it gave is granted here (random boxes opened), and all of it is shown in the reward popup.
// Every refusal of the server reads the same "coupon.failed".
//
// The use is kept in the shop's record, stored with the wallet, before it goes out, under an id of its
// own; the grants of its answer drop it in the same write. A use whose answer was lost, or whose game
// was killed, is sent again under that id, which the server answers as it did the first time: by the
// next use, and at the next start's lobby entry. One use is under way at a time.
class CouponService final : public Contracts::ICouponService
{
public:
    static constexpr std::string_view LogPrefix = "[CouponService]";
    static constexpr float ToastSeconds = 1.0f;

    // Without the persist gate the grants and the drop of the kept use are written one by one.
    CouponService(Server::IServerService& server, Server::IServerSaveSyncService& sync,
                  Tavrik::Services::IDataService& data, IRewardGranter& granter, IWalletModel& wallet,
                  Contracts::IToastService& toasts, const ILocalizationService& localization,
                  std::shared_ptr<Tavrik::UiService::IUiService> ui, IDataPersistGate* persistGate = nullptr);

    Engine::Task<bool> UseCouponAsync(std::string couponCode) override;
    Engine::Task<> FinishPendingAsync() override;

private:
    // Stores the wallet with the kept use, sends it and takes its answer. `shown`: the player waits for
    // it, and its rewards are shown in the reward popup.
    Engine::Task<bool> SendAsync(PendingCouponUse use, bool fresh, bool shown);
    const PendingCouponUse* Pending();
    void KeepPending(const PendingCouponUse* use);
    void Toast(std::string_view key);

    Server::IServerService& _serverService;
    Server::IServerSaveSyncService& _sync;
    Tavrik::Services::IDataService& _data;
    IRewardGranter& _granter;
    IWalletModel& _wallet;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    std::shared_ptr<Tavrik::UiService::IUiService> _ui;
    IDataPersistGate* _persistGate;
    bool _underWay = false;
};

} // namespace Quellmark::Shop
