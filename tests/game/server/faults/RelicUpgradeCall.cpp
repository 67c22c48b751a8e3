/*
 * Runs a relic upgrade as a fault scenario registered under "relic.upgrade". Prepare loads one
 * relic and its upgrade prices, Start builds the relic service, and Arrange uses that service to
 * give the relic its copies and fills the wallet with gold. The tap upgrades once, after which
 * Offered and Check read level and copies back from the service. The gold is left to Pays.
 */
#include "game/data/configs/RelicConfigs.h"
#include "game/meta/relics/RelicService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

constexpr std::int32_t RelicId = 13;

// A relic of level 1 with two spare copies raised to level 2 for its two copies and 400 gold: the level
// and the copies live in the progress record, the gold in the wallet.
class RelicUpgradeCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {.Gold = -400}; }

    void Prepare(FaultWorld& world) override
    {
        Quellmark::RelicConfig relic;
        relic.Id = RelicId;
        relic.BaseValue = 1;
        relic.PerLevelValue = 1;
        world.Configs().AddConfigs<Quellmark::RelicConfig>([](const auto& row) { return row.Id; },
                                                           std::vector<Quellmark::RelicConfig>{relic});
        // The first row holds the price being tested, two copies and 400 gold. The second prices
        // the next level at 500 gold, so the relic is not at the end of its table after one
        // upgrade.
        world.Configs().AddConfigs<Quellmark::RelicUpgradeConfig>(
            [](const auto& row) { return row.Id; },
            std::vector<Quellmark::RelicUpgradeConfig>{{1, 2, 400}, {2, 2, 500}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _relics = std::make_unique<Quellmark::RelicService>(world.Configs(), game.walletCommands, game.log,
                                                            game.stack.Data(), game.toasts, game.localization,
                                                            game.wallet, nullptr, &game.stack.Batching(), &_guide);
    }

    void Stop() override { _relics.reset(); }

    void Arrange(FaultWorld& world) override
    {
        // Of the three copies one brings the relic to level 1 and two stay spare, the state Check
        // expects when times is 0. The 1000 gold would cover both upgrades (400 + 500 = 900), but
        // the copies cover just one.
        _relics->AddCopies(RelicId, 3);
        world.Game().wallet.Gold().SetValue(1000);
        world.Game().wallet.Save();
    }

    Engine::Task<bool> TapAsync() override { return Upgrade(_relics.get()); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    // Offered at level 1 exactly, so the upgrade stops being offered once the relic has moved to
    // level 2.
    bool Offered(FaultWorld&) override { return _relics->GetRelicLevel(RelicId) == 1; }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        const auto level = _relics->GetRelicLevel(RelicId);
        const auto copies = _relics->GetRelicCopies(RelicId);
        // With times 0 this asks for level 1 and 2 copies, with times 1 for level 2 and 2 - 2 = 0
        // copies. A level gained without its copies spent, or the reverse, fails one half.
        if (level != 1 + times || copies != 2 - 2 * times)
            findings.push_back(fmt::format("the relic is of level {} with {} spare copies after {} upgrade{} paid",
                                           level, copies, times, times == 1 ? "" : "s"));
    }

private:
    static Engine::Task<bool> Upgrade(Quellmark::RelicService* relics) { co_return relics->TryUpgrade(RelicId); }
    static Engine::Task<> Nothing() { co_return; }

    RecordingGuide _guide;
    std::unique_ptr<Quellmark::RelicService> _relics;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("relic.upgrade", [] { return std::make_unique<RelicUpgradeCall>(); });

} // namespace
} // namespace Testing::Faults
