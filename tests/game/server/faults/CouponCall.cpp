/*
 * Plays one coupon use for the explorer. Prepare puts the coupon on the server once; each start
 * builds a new service over that start's game, and Stop drops it. A tap uses the code, and the
 * lobby's entry finishes a use still pending. The call object outlives the starts, so its paid
 * mark survives a kill, while the pending use is read from the running game's data.
 */
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ShopRecords.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/shop/coupons/CouponService.h"

namespace Testing::Faults {
namespace {

// A coupon of 50 gems, 30 experience and a profile frame, used from the coupon popup; the lobby's entry
// finishes a use whose answer was lost.
class CouponCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override
    {
        return {std::string(Quellmark::Server::ServerEndpoints::UseCoupon)};
    }
    RefusalCodes Codes() const override { return {.NotTaken = {3000, 3001}}; }
    Payment Pays() const override { return {.Gems = 50, .Experience = 30}; }
    // A pending use's code written as a number, beside seven relic draws.
    std::optional<DamagedTable> Damaged() const override
    {
        // The kept text has no space after the colon though the table has one: the explorer strips
        // spaces from the server's copy before it searches.
        return DamagedTable{"shop",
                            R"({"relicGachaCount": 7, "pendingCoupon": {"code": 12345, "useId": "0123456789abcdef"}})",
                            R"("relicGachaCount":7)"};
    }

    void Prepare(FaultWorld& world) override
    {
        // The gems and experience must equal those of Pays, which the explorer adds to the
        // balances; the frame is outside them and is left to Check.
        world.WriteServerFile("coupons.json", R"({"coupons": [{"code": "AB12CD", "rewards": [
            {"item_id": "gem", "item_count": 50}, {"item_id": "exp", "item_count": 30},
            {"item_id": "profile_frame_7", "item_count": 1}]}]})");
    }

    void Start(FaultWorld&, FaultGame& game) override
    {
        _game = &game;
        _coupons = std::make_unique<Quellmark::Shop::CouponService>(
            game.stack.Server(), game.stack.Sync(), game.stack.Data(), game.granter, &game.cosmetics, game.toasts,
            game.localization, nullptr, &game.stack.Batching());
    }

    void Stop() override { _coupons.reset(); }

    Engine::Task<bool> TapAsync() override { return Tap(_coupons.get(), &_paid); }
    Engine::Task<> EnterAsync() override { return _coupons->FinishPendingAsync(); }
    // A use finished by the lobby's entry does not set the mark, so the explorer may tap again
    // with a spent code; the holdings must still show one payment.
    bool Offered(FaultWorld&) override { return !_paid; }
    bool Kept(FaultWorld&) override
    {
        return Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::ShopProgressData>(_game->stack.Data())
            ->PendingCoupon.has_value();
    }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        if (_game->cosmetics.IsOwned(true, 7) != (times == 1))
            findings.push_back(times == 1 ? "the coupon's profile frame is not owned"
                                          : "the coupon's profile frame is owned");
        if (Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::ShopProgressData>(_game->stack.Data())
                ->PendingCoupon)
            findings.push_back("a coupon use is still kept pending");
    }

private:
    static Engine::Task<bool> Tap(Quellmark::Shop::CouponService* coupons, bool* paid)
    {
        // A later tap that answers false must not undo an earlier success: true, then false,
        // leaves the mark true.
        const bool used = co_await coupons->UseCouponAsync("AB12CD");
        *paid = *paid || used;
        co_return used;
    }

    FaultGame* _game = nullptr;
    std::unique_ptr<Quellmark::Shop::CouponService> _coupons;
    bool _paid = false;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("coupon", [] { return std::make_unique<CouponCall>(); }, "mail.one");

} // namespace
} // namespace Testing::Faults
