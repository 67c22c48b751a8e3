/*
 * Plays one unit enhancement as a fault call and checks that the unit record and the wallet agree
 * afterwards. Prepare supplies the config rows, Start builds the collection service over the
 * game's wallet, log and save stack, and Arrange sets up an unlocked unit with stones and gold to
 * spend. TapAsync asks for the enhancement, and Check holds level and stones against the number of
 * payments. Start must come before whatever reads _units.
 */
#include "game/data/configs/UnitConfigs.h"
#include "game/meta/support/MetaFakes.h"
#include "game/meta/units/UnitCollectionService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

constexpr std::int32_t UnitId = 5;
constexpr std::int32_t Stones = 50;

// An owned unit of level 1 enhanced to level 2 for 10 reinforcement stones and 300 gold: the level
// lives in the unit record, the stones and the gold in the wallet.
class UnitEnhanceCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {.Gold = -300}; }

    void Prepare(FaultWorld& world) override
    {
        Quellmark::UnitConfig unit;
        unit.Id = UnitId;
        world.Configs().AddConfigs<Quellmark::UnitConfig>([](const auto& row) { return row.Id; },
                                                          std::vector<Quellmark::UnitConfig>{unit});
        // The row of Id 1 carries the price of the first step, 10 and 300; the next step would
        // cost 20 and 600.
        world.Configs().AddConfigs<Quellmark::UnitLevelConfig>(
            [](const auto& row) { return row.Id; },
            std::vector<Quellmark::UnitLevelConfig>{{1, 10, 300, 10}, {2, 20, 600, 20}, {3, 0, 0, 30}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _game = &game;
        _units = std::make_unique<Quellmark::UnitCollectionService>(
            world.Configs(), game.walletCommands, game.log, game.stack.Data(), game.toasts, game.localization,
            game.wallet, nullptr, nullptr, &game.stack.Batching(), &_guide);
    }

    void Stop() override { _units.reset(); }

    void Arrange(FaultWorld& world) override
    {
        _units->ForceUnlockUnit(UnitId);
        // Enough for both steps, 300 + 600, so a second enhancement would not be hidden by a lack
        // of gold.
        world.Game().wallet.Gold().SetValue(1000);
        world.Game().wallet.ReinforcementStone().SetValue(Stones);
        world.Game().wallet.Save();
    }

    // A tap once the unit is level 2 would enhance it to level 3, for a price of its own.
    Engine::Task<bool> TapAsync() override { return Enhance(Enhanced() ? nullptr : _units.get()); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    bool Offered(FaultWorld&) override { return !Enhanced(); }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        const auto level = _units->GetUnitLevel(UnitId);
        const auto stones = _game->wallet.ReinforcementStone().Value();
        // No payment must leave level 1 with 50 stones, one payment level 2 with 40. A level
        // without its price, or a price without its level, is a finding.
        if (level != 1 + times || stones != Stones - 10 * times)
            findings.push_back(fmt::format("the unit is of level {} with {} reinforcement stones left, after {} "
                                           "enhancement{} paid",
                                           level, stones, times, times == 1 ? "" : "s"));
    }

private:
    bool Enhanced() const { return _units->GetUnitLevel(UnitId) != 1; }
    // A null service makes the tap a no-op that answers false.
    static Engine::Task<bool> Enhance(Quellmark::UnitCollectionService* units)
    {
        co_return units && units->TryEnhanceUnit(UnitId);
    }
    static Engine::Task<> Nothing() { co_return; }

    FaultGame* _game = nullptr;
    RecordingGuide _guide;
    // Declared after _guide, whose address the service holds, so that it is destroyed first.
    std::unique_ptr<Quellmark::UnitCollectionService> _units;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("unit.enhance", [] { return std::make_unique<UnitEnhanceCall>(); });

} // namespace
} // namespace Testing::Faults
