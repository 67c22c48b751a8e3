#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/ICouponService.h"
#include "game/server/IWalletHold.h"
#include "game/server/ServerCurrencyApplier.h"

#include <memory>
#include <optional>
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
//
// From the moment a use goes out until its answer is taken here, the use holds the wallet's pushes back:
// the server adds the coupon's currencies to the wallet it holds, which a push of this wallet would take
// back. A push meanwhile has the use sent again first, and what the wallet gained or spent while it was
// held is kept on top of the balances that the answer brings.
class CouponService final : public Contracts::ICouponService, public Server::IWalletHold
{
public:
    static constexpr std::string_view LogPrefix = "[CouponService]";
    static constexpr float ToastSeconds = 1.0f;

    // Without the persist gate the grants and the drop of the kept use are written one by one.
    CouponService(Server::IServerService& server, Server::IServerSaveSyncService& sync,
                  Tavrik::Services::IDataService& data, IRewardGranter& granter, IWalletModel& wallet,
                  Contracts::IToastService& toasts, const ILocalizationService& localization,
                  std::shared_ptr<Tavrik::UiService::IUiService> ui, IDataPersistGate* persistGate = nullptr);
    CouponService(const CouponService&) = delete;
    CouponService& operator=(const CouponService&) = delete;

    Engine::Task<bool> UseCouponAsync(std::string couponCode) override;
    Engine::Task<> FinishPendingAsync() override;

    bool HoldsWallet() const override { return _heldFrom.has_value(); }
    Engine::Task<> SettleAsync() override;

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
    // The wallet as the server held it when the use went out, while the use holds its pushes back.
    std::optional<Server::ServerCurrencyApplier::Balances> _heldFrom;
    // Ends the hold with the service, which may outlive the sync in a popup that still holds it.
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Shop
