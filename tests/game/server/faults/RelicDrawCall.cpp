/*
 * Runs a single relic draw as a fault scenario registered under "relic.draw". Prepare loads the
 * relics and the draw table, Start builds the relic service and then the shop that uses it, and
 * Arrange fills the wallet with keys. The draw count in the shop record steers the scenario: it
 * decides whether the draw is offered and whether a tap reaches the shop at all. Check then
 * compares that count with the keys left and the relic's level.
 */
#include "game/battle/support/FixedRng.h"
#include "game/data/configs/RelicConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/ShopRecords.h"
#include "game/data/support/FixedClock.h"
#include "game/meta/relics/RelicService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/shop/lobby/ShopService.h"
#include "support/CollectionFakes.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

constexpr std::int32_t RelicId = 13;

// The shop's single relic draw for one relic key: the first draw gives the first relic of the
// guaranteed three. The key lives in the wallet, the relic in the progress record, the draw count in
// the shop record; all three must agree.
class RelicDrawCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    // Empty although a key is spent: the key is counted in Check instead.
    Payment Pays() const override { return {}; }

    void Prepare(FaultWorld& world) override
    {
        std::vector<Quellmark::RelicConfig> relics;
        // Gives every guaranteed relic a config row, so the guarantee never names an id that the
        // configs lack.
        for (std::int32_t id : Quellmark::ShopService::InitialRelicGuarantee)
        {
            Quellmark::RelicConfig relic;
            relic.Id = id;
            relics.push_back(relic);
        }
        world.Configs().AddConfigs<Quellmark::RelicConfig>([](const auto& row) { return row.Id; }, std::move(relics));
        world.Configs().AddConfigs<Quellmark::RelicGachaConfig>([](const auto& row) { return row.Id; },
                                                                std::vector<Quellmark::RelicGachaConfig>{{RelicId, 1}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _game = &game;
        // Comes first because the shop's constructor is handed a reference to this service.
        _relics = std::make_unique<Quellmark::RelicService>(world.Configs(), game.walletCommands, game.log,
                                                            game.stack.Data(), game.toasts, game.localization,
                                                            game.wallet, nullptr, &game.stack.Batching(), &_guide);
        _shop = std::make_unique<Quellmark::ShopService>(world.Configs(), game.walletCommands, game.granter, game.log,
                                                         game.stack.Data(), game.toasts, game.localization, game.wallet,
                                                         *_relics, _skills, _rng, game.redDots, _clock,
                                                         &game.stack.Batching(), &_guide, nullptr);
        _shop->Initialize();
    }

    void Stop() override
    {
        // The shop goes first, as it was built on the relic service.
        _shop.reset();
        _relics.reset();
    }

    void Arrange(FaultWorld& world) override
    {
        // More keys than one draw needs: one draw leaves 4, and a doubled draw could be paid for
        // as well and would show as 3 keys left.
        world.Game().wallet.RelicKey().SetValue(5);
        world.Game().wallet.Save();
    }

    // A tap once the draw is made is a second draw, for a key of its own, not the same one again.
    Engine::Task<bool> TapAsync() override { return Draw(Draws() == 0 ? _shop.get() : nullptr); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    bool Offered(FaultWorld&) override { return Draws() == 0; }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        const auto keys = _game->wallet.RelicKey().Value();
        const auto level = _relics->GetRelicLevel(RelicId);
        // All three stores are held to the same number. With times 1 the count is 1, the keys are
        // 5 - 1 = 4 and the relic is of level 1; with times 0 they are 0, 5 and 0. A single
        // mismatch reports all the values together, so the message shows which store is out of
        // step.
        if (Draws() != times || keys != 5 - times || level != times)
            findings.push_back(fmt::format("{} draw{} counted, {} relic keys of 5 left and the drawn relic of level "
                                           "{}, after {} draw{} paid",
                                           Draws(), Draws() == 1 ? "" : "s", keys, level, times,
                                           times == 1 ? "" : "s"));
    }

private:
    // Reads the count from the data record and not from the shop service, so the answer follows
    // what the game's data holds.
    std::int32_t Draws() const
    {
        return Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::ShopProgressData>(_game->stack.Data())
            ->RelicGachaCount;
    }
    // A null shop is how TapAsync says the draw is already made: the test stops there and the task
    // gives false without drawing. Otherwise a result above zero counts as a draw.
    static Engine::Task<bool> Draw(Quellmark::ShopService* shop) { co_return shop && shop->TryRelicGachaSingle() > 0; }
    static Engine::Task<> Nothing() { co_return; }

    FaultGame* _game = nullptr;
    FixedClock _clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    FixedRng _rng;
    RecordingGuide _guide;
    NeutralSkillCollection _skills;
    // Members are destroyed in reverse order of declaration, so without Stop the shop would still
    // go before the relic service, and both before the clock, rng, guide and skills above.
    std::unique_ptr<Quellmark::RelicService> _relics;
    std::unique_ptr<Quellmark::ShopService> _shop;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("relic.draw", [] { return std::make_unique<RelicDrawCall>(); });

} // namespace
} // namespace Testing::Faults
