#include "engine/async/Waits.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/records/LuckyMinionProgressData.h"
#include "game/meta/luckyminion/LuckyMinionFixture.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/faults/LuckyMinionEventStart.h"
#include "game/server/wire/ServerEndpoints.h"

#include <fmt/format.h>

namespace Testing::Faults {
namespace {

// The event of a season of the player's own, whose wins the server lists apart from other players'.
Quellmark::LuckyMinionEventConfig Season(const FaultWorld& world)
{
    auto row = LuckyMinionFixture::Event();
    row.SeasonNumber = world.Player() + 1;
    return row;
}

// The Lucky Minion's 200th spin of the season: its draw pays 500 gold and the guaranteed reward, the
// jackpot's 3,000 gems, whose win goes to the server's list once the spin is stored there.
class LuckyMinionSpinCall final : public FaultCall
{
public:
    std::vector<std::string> Endpoints() const override
    {
        return {std::string(Quellmark::Server::ServerEndpoints::LuckyminionRecord)};
    }
    // A win the server will not keep is refused with 400, and dropped.
    RefusalCodes Codes() const override { return {.NotTaken = {400}, .Other = {500}}; }
    Payment Pays() const override { return {.Gold = 500, .Gems = 3000}; }

    void Prepare(FaultWorld& world) override
    {
        PutLuckyMinionRows(world.Configs(), std::vector<Quellmark::LuckyMinionEventConfig>{Season(world)});
        PutLuckyMinionRows(world.Configs(),
                           std::vector<Quellmark::LuckyMinionSlotConfig>{
                               LuckyMinionFixture::Slot(1, 0, Quellmark::StageRewardType::Gem, 3000, 1),
                               LuckyMinionFixture::Slot(2, 1, Quellmark::StageRewardType::Gold, 500, 99)});
        PutLuckyMinionRows(world.Configs(), std::vector<Quellmark::LuckyMinionProgressRewardConfig>{});
    }

    void Start(FaultWorld& world, FaultGame& game) override
    {
        _game = &game;
        _rng.IntValue = 50;
        _event = StartLuckyMinionEvent(world, game, _clock, _rng, _reminders, _preferences);
    }

    void Stop() override { _event.reset(); }

    // 199 spins of the season made, three tickets left.
    void Arrange(FaultWorld&) override
    {
        auto& record = Record();
        record.SeasonTotalSpins = 199;
        record.GuaranteedProgress = 199;
        _game->stack.Data().SaveData<Quellmark::LuckyMinionProgressData>();
        _event->AddTickets(3);
    }

    Engine::Task<bool> TapAsync() override { return Spin(_event); }
    // The start sends the wins that a cut-off game left pending.
    Engine::Task<> EnterAsync() override { return Settle(); }
    bool Offered(FaultWorld&) override { return _event->SeasonTotalSpins() < 200; }
    bool Kept(FaultWorld&) override { return !Record().PendingRecords.empty(); }

    void Check(FaultWorld& world, int times, std::vector<std::string>& findings) override
    {
        if (_event->SeasonTotalSpins() != (times == 1 ? 200 : 0))
            findings.push_back(fmt::format("{} spins of the season", _event->SeasonTotalSpins()));
        if (times == 0)
            return;
        if (_event->Tickets() != 2)
            findings.push_back(fmt::format("{} tickets left where 2 are", _event->Tickets()));
        if (!Record().PendingRecords.empty())
            findings.push_back("a win is still kept pending");
        const auto wins = world.Run(_event->GetRecordListAsync({}, false)).size();
        if (wins != 1 && !world.Plan().RefusedAsNotTaken)
            findings.push_back(fmt::format("the server lists {} wins where 1 is", wins));
    }

private:
    Quellmark::LuckyMinionProgressData& Record()
    {
        return *Quellmark::DataServiceExtensions::GetOrLoadData<Quellmark::LuckyMinionProgressData>(
            _game->stack.Data());
    }

    // The 200th spin only: the event's screen makes one spin at a time, and a spin after it is a claim of
    // its own.
    static Engine::Task<bool> Spin(std::shared_ptr<Quellmark::LuckyMinionService> event)
    {
        co_return event->SeasonTotalSpins() < 200 && event->TrySpin(1).has_value();
    }
    static Engine::Task<> Settle() { co_await Engine::Delay(1.0); }

    FaultGame* _game = nullptr;
    FixedClock _clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    FixedRng _rng;
    RecordingReminders _reminders;
    Engine::MemoryPreferences _preferences;
    std::shared_ptr<Quellmark::LuckyMinionService> _event;
};

[[maybe_unused]] const bool Registered =
    FaultCalls::Register("luckyminion.spins", [] { return std::make_unique<LuckyMinionSpinCall>(); });

} // namespace
} // namespace Testing::Faults
