#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/shop/ICouponService.h"

#include <memory>
#include <string_view>

namespace Quellmark {
class IDataPersistGate;
struct PendingCouponUse;
namespace Contracts {
class IProfileCosmeticService;
}
} // namespace Quellmark

namespace Quellmark::Shop {

// Sends a coupon code to the game server. What a redeemed code gave is granted here (its currencies
// through the reward granter, its random boxes opened, its profile icons and frames owned) and shown in
// the reward popup. Every refusal of the server reads the same "coupon.failed".
//
// The use is kept in the shop's record under an id of its own and stored on the server before it goes
// out; its grants drop it in the same write, and only while it is kept, so that an answer to a use that
// was paid already grants nothing. The server's refusals of the code drop it with nothing granted; a use
// whose answer was lost, or refused otherwise, stays kept and is sent again under that id, which the
// server answers as it did the first time: by the next use, and at the next start's lobby entry. One
// use is under way at a time.
class CouponService final : public Contracts::ICouponService
{
public:
    static constexpr std::string_view LogPrefix = "[CouponService]";
    static constexpr float ToastSeconds = 1.0f;
    // The server's codes of a use it took nothing of: no such code, not in effect, used under another use.
    static constexpr std::int32_t CodeUnknown = 3000;
    static constexpr std::int32_t CodeNotInEffect = 3001;
    static constexpr std::int32_t CodeUsedAlready = 3002;

    // Without the persist gate the grants and the drop of the kept use are written one by one; without
    // the cosmetics a coupon's profile icons and frames are not given.
    CouponService(Server::IServerService& server, Server::IServerSaveSyncService& sync,
                  Tavrik::Services::IDataService& data, IRewardGranter& granter,
                  Contracts::IProfileCosmeticService* cosmetics, Contracts::IToastService& toasts,
                  const ILocalizationService& localization, std::shared_ptr<Tavrik::UiService::IUiService> ui,
                  IDataPersistGate* persistGate = nullptr);
    CouponService(const CouponService&) = delete;
    CouponService& operator=(const CouponService&) = delete;

    Engine::Task<bool> UseCouponAsync(std::string couponCode) override;
    Engine::Task<> FinishPendingAsync() override;

private:
    // Stores the kept use, sends it and takes its answer. `shown`: the player waits for it, and its
    // rewards are shown in the reward popup.
    Engine::Task<bool> SendAsync(PendingCouponUse use, bool shown);
    const PendingCouponUse* Pending();
    void KeepPending(const PendingCouponUse* use);
    void Toast(std::string_view key);

    Server::IServerService& _serverService;
    Server::IServerSaveSyncService& _sync;
    Tavrik::Services::IDataService& _data;
    IRewardGranter& _granter;
    Contracts::IProfileCosmeticService* _cosmetics;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    std::shared_ptr<Tavrik::UiService::IUiService> _ui;
    IDataPersistGate* _persistGate;
    bool _underWay = false;
};

} // namespace Quellmark::Shop
