/*
 * Plays a claim made by the game's own quest service, with no endpoint named for faults to fall
 * on. Arrange brings the quest to its target once, in the first start; a tap then claims the quest
 * and, with its points, the milestone. Each start builds the service anew over that start's data,
 * so what Offered and Check read after a restart is what was stored.
 */
#include "game/data/configs/PassConfigs.h"
#include "game/data/support/FixedClock.h"
#include "game/meta/quests/DailyQuestService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

constexpr std::int32_t QuestId = 4;
constexpr std::int32_t MilestoneId = 1;

// A daily quest of three skill pulls, done, claimed for its 20 points, and the day's first point
// milestone that they reach claimed after it (100 gold, 40 gems), as the daily quest popup does. The
// claimed marks and the day's points live in the quest record, the currencies in the wallet.
class DailyQuestCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {.Gold = 100, .Gems = 40}; }

    void Prepare(FaultWorld& world) override
    {
        auto quest = [](std::int32_t id, std::int32_t target, Quellmark::DailyQuestTrackingType type) {
            Quellmark::DailyQuestConfig row;
            row.Id = id;
            row.TargetCount = target;
            row.RewardPoint = 20;
            row.TrackingType = type;
            return row;
        };
        world.Configs().AddConfigs<Quellmark::DailyQuestConfig>(
            [](const auto& row) { return row.Id; },
            std::vector<Quellmark::DailyQuestConfig>{quest(QuestId, 3, Quellmark::DailyQuestTrackingType::SkillGacha),
                                                     quest(5, 9, Quellmark::DailyQuestTrackingType::SkillEnhance)});
        // The second milestone shows points counted twice: 20 + 20 would reach its 40, and its
        // 9000 gold would break the explorer's holdings. One claim stops at 20, which reaches the
        // first alone.
        world.Configs().AddConfigs<Quellmark::DailyQuestMilestoneConfig>(
            [](const auto& row) { return row.Id; }, std::vector<Quellmark::DailyQuestMilestoneConfig>{
                                                        {MilestoneId, 20, 100, 40, 0, 0}, {2, 40, 9000, 0, 0, 0}});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _quests = std::make_unique<Quellmark::DailyQuestService>(world.Configs(), game.walletCommands, game.log,
                                                                 game.stack.Data(), nullptr, _clock);
        _quests->Initialize();
    }

    void Stop() override { _quests.reset(); }

    void Arrange(FaultWorld&) override { _quests->AddProgress(Quellmark::DailyQuestTrackingType::SkillGacha, 3); }

    Engine::Task<bool> TapAsync() override { return Claim(_quests.get()); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    // Either half left open keeps the call offered, so a game that stored the quest's claim
    // without the milestone's is tapped again.
    bool Offered(FaultWorld&) override
    {
        return !_quests->IsQuestClaimed(QuestId) || !_quests->IsMilestoneClaimed(MilestoneId);
    }
    bool Kept(FaultWorld&) override { return false; }

    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        const bool paid = times == 1;
        // One payment needs both claimed and 20 points, none needs neither and 0 points. The
        // progress must be at least 3 either way, since Arrange made it before the faults.
        if (_quests->IsQuestClaimed(QuestId) != paid || _quests->IsMilestoneClaimed(MilestoneId) != paid ||
            _quests->TotalPoint() != (paid ? 20 : 0) || _quests->GetQuestProgress(QuestId) < 3)
            findings.push_back(fmt::format(
                "the quest is {}claimed, the milestone {}claimed, with {} points and "
                "a progress of {}, after {} payment{}",
                _quests->IsQuestClaimed(QuestId) ? "" : "not ", _quests->IsMilestoneClaimed(MilestoneId) ? "" : "not ",
                _quests->TotalPoint(), _quests->GetQuestProgress(QuestId), times, paid ? "" : "s"));
    }

private:
    static Engine::Task<bool> Claim(Quellmark::DailyQuestService* quests)
    {
        // The quest goes first because its 20 points are what reach the milestone. Once it is
        // claimed this step is passed over, and a retry can still take a milestone left behind.
        if (quests->IsQuestClaimable(QuestId))
            quests->TryClaim(QuestId);
        std::vector<Quellmark::DailyQuestMilestoneConfig> claimed;
        co_return quests->TryClaimMilestones(claimed);
    }
    static Engine::Task<> Nothing() { co_return; }

    // Each start is given this same noon, so the quest day does not turn between them.
    FixedClock _clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    std::unique_ptr<Quellmark::DailyQuestService> _quests;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("quest", [] { return std::make_unique<DailyQuestCall>(); });

} // namespace
} // namespace Testing::Faults
