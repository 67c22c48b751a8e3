/*
 * Claims a finished ad-watching quest and checks that the claimed mark and the tickets it pays
 * were kept together. Prepare writes a quest that needs two ads, Start builds the event and the
 * quest service over it, Arrange publishes the two ad messages, and TapAsync makes the claim.
 * Check then compares the quest's snapshot with the event's tickets. The quest service works on
 * the event by plain pointer, so the event has to be built before it and dropped after it.
 */
#include "game/data/messages/ShopMessages.h"
#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/meta/luckyminion/LuckyMinionQuestService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/faults/LuckyMinionEventStart.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

constexpr std::int32_t QuestId = 7;
constexpr std::int32_t QuestTickets = 4;

// The Lucky Minion quest of two ads watched, claimed for 4 tickets: its claimed mark lives in the
// quest record, the tickets in the event's record.
class LuckyMinionQuestCall final : public FaultCall
{
public:
    // The claim names no endpoint, refusal code or payment; its gain is in tickets, which Check
    // reads from the event.
    std::vector<std::string> Endpoints() const override { return {}; }
    RefusalCodes Codes() const override { return {}; }
    Payment Pays() const override { return {}; }

    void Prepare(FaultWorld& world) override
    {
        auto& configs = world.Configs();
        auto season = LuckyMinionFixture::Event();
        // Player 3 plays season 4, so players with different numbers have seasons of their own.
        season.SeasonNumber = world.Player() + 1;
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionEventConfig>{season});
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionSlotConfig>{
                                        LuckyMinionFixture::Slot(1, 0, Quellmark::StageRewardType::Gem, 3000, 1)});
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionProgressRewardConfig>{});
        Quellmark::LuckyMinionQuestConfig quest;
        quest.Id = QuestId;
        quest.QuestType = Quellmark::LuckyMinionQuestType::AdWatch;
        quest.Step = 1;
        // Arrange publishes exactly this many ads and Check expects at least this progress, so the
        // three numbers must change together.
        quest.RequiredValue = 2;
        quest.TicketReward = QuestTickets;
        PutLuckyMinionRows(configs, std::vector<Quellmark::LuckyMinionQuestConfig>{quest});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _event = StartLuckyMinionEvent(world, game, _clock, _rng, _reminders, _preferences);
        _quests = std::make_shared<Quellmark::LuckyMinionQuestService>(Quellmark::LuckyMinionQuestServiceDependencies{
            .ConfigsProvider = &world.Configs(),
            .DataService = &game.stack.Data(),
            .LuckyMinionService = _event.get(),
            .ToastService = &game.toasts,
            .LocalizationService = &game.localization,
            .RedDotService = &game.redDots,
            .MessageBroker = &game.log,
            .TimeService = &_clock,
        });
        _quests->Initialize();
        // Kept for Arrange, which publishes through this game's broker; each Start replaces it
        // with the new game.
        _game = &game;
    }

    void Stop() override
    {
        // The guard lets Stop run when no quest service exists. Dispose comes while the event is
        // still alive, before either object is released.
        if (_quests)
            _quests->Dispose();
        _quests.reset();
        _event.reset();
    }

    void Arrange(FaultWorld&) override
    {
        // Goes out on the same broker that the quest service was given in Start, so two messages
        // bring the quest to its required 2.
        for (int ad = 0; ad < 2; ++ad)
            _game->log.Publish(Quellmark::AdWatchedMessage{.Placement = "lobby"});
    }

    Engine::Task<bool> TapAsync() override { return Claim(_quests.get()); }
    Engine::Task<> EnterAsync() override { return Nothing(); }
    bool Offered(FaultWorld&) override { return !Quest().Claimed; }
    bool Kept(FaultWorld&) override { return false; }

    // After one paid claim there must be 4 tickets and a claimed quest; after none, 0 tickets and
    // an unclaimed one. The progress must be at least 2 in both cases, so losing the watched ads
    // is a finding even when no claim was paid.
    void Check(FaultWorld&, int times, std::vector<std::string>& findings) override
    {
        const auto quest = Quest();
        if (_event->Tickets() != QuestTickets * times || quest.Claimed != (times == 1) || quest.Progress < 2)
            findings.push_back(fmt::format("{} tickets with the quest {}claimed at a progress of {}, after {} claim{} "
                                           "paid",
                                           _event->Tickets(), quest.Claimed ? "" : "not ", quest.Progress, times,
                                           times == 1 ? "" : "s"));
    }

private:
    // Looks the quest up afresh on each call and returns a copy, so Check judges a single
    // snapshot. A quest that is not listed gives a default one.
    Quellmark::Contracts::LuckyMinionQuestSnapshot Quest() const
    {
        for (const auto& quest : _quests->GetQuests())
            if (quest.Config.Id == QuestId)
                return quest;
        return {};
    }
    // Wraps the synchronous claim in a task, as TapAsync must return one. It has no suspension
    // point of its own, so once it runs the claim goes through in one go.
    static Engine::Task<bool> Claim(Quellmark::LuckyMinionQuestService* quests) { co_return quests->TryClaim(QuestId); }
    static Engine::Task<> Nothing() { co_return; }

    FixedClock _clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    FixedRng _rng;
    RecordingReminders _reminders;
    Engine::MemoryPreferences _preferences;
    FaultGame* _game = nullptr;
    std::shared_ptr<Quellmark::LuckyMinionService> _event;
    std::shared_ptr<Quellmark::LuckyMinionQuestService> _quests;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("luckyminion.quest", [] { return std::make_unique<LuckyMinionQuestCall>(); });

} // namespace
} // namespace Testing::Faults
