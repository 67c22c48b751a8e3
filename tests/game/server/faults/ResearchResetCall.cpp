/*
 * Runs a reset of the research tree as a fault scenario registered under "research.reset". Start
 * builds the research service over a tree of one node, and Arrange stores the tickets and
 * researches that node, which gives the reset something to undo. The tap resets the whole tree;
 * Offered and Check then ask the service whether the node is still acquired, and Check also counts
 * the tickets in the wallet.
 */
#include "game/data/configs/SkillResearchConfigs.h"
#include "game/meta/research/SkillResearchService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "support/CollectionFakes.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

constexpr std::int32_t NodeId = 11;
constexpr std::int32_t Tickets = 3;

// The research tree's reset for one reset ticket, with a node researched: the nodes live in the
// research record, the tickets in the wallet.
class ResearchResetCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    // Lists nothing, as the ticket's price is checked in Check.
    Payment Pays() const override { return {}; }

    void Start(FaultWorld&, FaultGame& game) override
    {
        _game = &game;
        Quellmark::SkillResearchNodeConfig node;
        node.Id = NodeId;
        node.Tier = 1;
        _research = std::make_unique<Quellmark::SkillResearchService>(
            std::vector<Quellmark::SkillResearchNodeConfig>{node},
            std::vector<Quellmark::SkillResearchSettingsConfig>{{1}}, game.stack.Data(), game.log, _skills, game.wallet,
            game.walletCommands, game.toasts, game.localization, &game.stack.Batching(), nullptr);
    }

    void Stop() override { _research.reset(); }

    void Arrange(FaultWorld& world) override
    {
        world.Game().wallet.ResearchReset().SetValue(Tickets);
        world.Game().wallet.Save();
        // Must come before the first tap, since Offered holds only while the node is acquired.
        _research->TryResearch(NodeId);
    }

    Engine::Task<bool> TapAsync() override { return Reset(_research.get()); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    bool Offered(FaultWorld&) override { return _research->IsAcquired(NodeId); }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        const auto tickets = _game->wallet.ResearchReset().Value();
        // The node must be gone when times is 1 and still there when it is 0, hence the equality
        // as the failing case. The tickets go from 3 to 2 with one reset, so a reset without its
        // ticket, or a ticket without its reset, is reported.
        if (_research->IsAcquired(NodeId) == (times == 1) || tickets != Tickets - times)
            findings.push_back(fmt::format("the node is {}researched with {} reset tickets of {} left, after {} "
                                           "reset{} paid",
                                           _research->IsAcquired(NodeId) ? "" : "not ", tickets, Tickets, times,
                                           times == 1 ? "" : "s"));
    }

private:
    static Engine::Task<bool> Reset(Quellmark::SkillResearchService* research) { co_return research->TryResetAll(); }
    static Engine::Task<> Nothing() { co_return; }

    // Borrowed from Start and used for the wallet in Check.
    FaultGame* _game = nullptr;
    NeutralSkillCollection _skills;
    std::unique_ptr<Quellmark::SkillResearchService> _research;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("research.reset", [] { return std::make_unique<ResearchResetCall>(); });

} // namespace
} // namespace Testing::Faults
