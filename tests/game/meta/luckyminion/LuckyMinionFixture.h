/*
 * Builds a Lucky Minion service over in-memory configs, a fixed clock, a fixed draw and recording
 * fakes, so a test can drive the event and read back what it granted, stored or scheduled. The
 * fixture's constructor fills the configs and registers the red dot nodes but creates no service;
 * a test changes rows, clock or generator first, then calls MakeEvent or StartEvent. The service
 * is given the addresses of the fixture's members, so the fixture must outlive each service it
 * makes. The row helper, the granter and the reminder log stand outside the fixture, so tests that
 * build their own game can use them too.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "engine/device/Preferences.h"
#include "framework/data/ConfigTable.h"
#include "framework/data/ConfigsProvider.h"
#include "game/battle/support/FixedRng.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/configs/LuckyMinionConfigs.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/records/LuckyMinionProgressData.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/data/support/FixedClock.h"
#include "game/data/support/MessageLog.h"
#include "game/data/support/RecordStore.h"
#include "game/meta/luckyminion/LuckyMinionService.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/notifications/ILocalNotificationGateway.h"
#include "game/server/ScriptedServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

// Puts a table in place of the one the row type had, rows keyed by position from 1.
template <typename Row>
void PutLuckyMinionRows(Tavrik::DataExtensions::IConfigsAdder& configs, std::vector<Row> rows)
{
    // The key comes from the position alone and the row's Id is not read: a row with Id 7 put
    // first is stored under key 1.
    auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<Row>>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        table->Add(static_cast<std::int32_t>(i + 1), rows[i]);
    Tavrik::DataExtensions::ConfigsMap map;
    // The map names just this row type, so putting slots passes no event or milestone table. An
    // empty vector still adds a table, one without rows.
    map[Tavrik::DataExtensions::Detail::RowKey<Row>()] = table;
    configs.AddAllConfigs(map);
}

// The rewards granted, each bundle as it came.
class BundleGranter final : public Quellmark::IRewardGranter
{
public:
    // One entry per call, so a test can tell one grant of two rewards from two grants of one.
    std::vector<Quellmark::RewardAmounts> Bundles;

    // A single grant is kept as a bundle of one, so Total reads both kinds of call alike.
    void Grant(Quellmark::StageRewardType type, std::int32_t amount) override { Bundles.push_back({{type, amount}}); }
    void GrantAll(const Quellmark::RewardAmounts& rewards) override { Bundles.push_back(rewards); }

    // Sums one reward type over the bundles; a bundle without it adds nothing. Bundles of 3000
    // gems, 500 gold and 3000 gems give 6000 for Gem, and 0 for a type that was not granted.
    std::int32_t Total(Quellmark::StageRewardType type) const
    {
        std::int32_t total = 0;
        for (const auto& bundle : Bundles)
            if (auto found = bundle.find(type); found != bundle.end())
                total += found->second;
        return total;
    }
};

// The notifications set and cancelled, in order.
class RecordingReminders final : public Quellmark::ILocalNotificationGateway
{
public:
    std::vector<std::string> Log;
    // Grows on Schedule only, so Times[n] belongs to the nth "schedule" entry of Log, not to
    // Log[n].
    std::vector<Engine::DateTime> Times;

    void RequestAuthorizationIfNeeded() override {}
    void Schedule(std::int32_t id, std::string_view, std::string_view, Engine::DateTime when) override
    {
        Log.push_back("schedule " + std::to_string(id));
        Times.push_back(when);
    }
    void Cancel(std::int32_t id) override { Log.push_back("cancel " + std::to_string(id)); }
    void Dismiss(std::int32_t) override {}
};

// A Lucky Minion event of season 1 that runs through December 2026, "now" being the 28th, over a board
// of a rare jackpot (slot 0, 3000 gems, weight 1) and a common slot (slot 1, 500 gold, weight 99). The
// generator's value picks the draw: below 1 the jackpot, from 1 the common slot.
class LuckyMinionFixture
{
public:
    LuckyMinionFixture()
    {
        namespace Paths = Quellmark::Contracts::RedDotPaths;
        for (auto path : {Paths::Lobby_LuckyMinion_Reward, Paths::Lobby_LuckyMinion_SpinSingle,
                          Paths::Lobby_LuckyMinion_SpinMulti, Paths::Lobby_LuckyMinion_Quest})
            redDots.RegisterNode(std::string(path));
        SetEvent(Event());
        SetSlots({Slot(1, 0, Quellmark::StageRewardType::Gem, 3000, 1),
                  Slot(2, 1, Quellmark::StageRewardType::Gold, 500, 99)});
        // The row type is spelled out because empty braces give the compiler nothing to deduce it
        // from.
        PutLuckyMinionRows<Quellmark::LuckyMinionProgressRewardConfig>(configs, {});
        // Draws land on the common slot unless a test sets a value below 1 before it spins.
        rng.IntValue = 50;
    }

    // Static, so the kill tests can use the same row without building a fixture.
    static Quellmark::LuckyMinionEventConfig Event()
    {
        Quellmark::LuckyMinionEventConfig row;
        row.Id = 1;
        row.SeasonNumber = 1;
        row.StartUtc = "2026-12-01T00:00:00Z";
        // A bare date without time or zone, unlike the start, so the service is given both forms.
        row.EndUtc = "2027-01-01";
        row.SpinTicketCost = 1;
        row.MultiSpinCount = 10;
        row.GuaranteedThreshold = 200;
        row.RecordListCount = 10;
        return row;
    }

    static Quellmark::LuckyMinionSlotConfig Slot(std::int32_t id, std::int32_t index, Quellmark::StageRewardType type,
                                                 std::int32_t amount, std::int32_t weight, std::int32_t box = 0)
    {
        return {.Id = id,
                .SlotIndex = index,
                .RewardType = type,
                .RewardAmount = amount,
                .Weight = weight,
                .RandomBoxId = box};
    }

    // Replaces the whole table, so there is one event at most; nullopt leaves the table empty.
    void SetEvent(std::optional<Quellmark::LuckyMinionEventConfig> row)
    {
        std::vector<Quellmark::LuckyMinionEventConfig> rows;
        if (row)
            rows.push_back(*row);
        PutLuckyMinionRows(configs, std::move(rows));
    }
    void SetSlots(std::vector<Quellmark::LuckyMinionSlotConfig> rows) { PutLuckyMinionRows(configs, std::move(rows)); }
    void SetMilestones(std::vector<Quellmark::LuckyMinionProgressRewardConfig> rows)
    {
        PutLuckyMinionRows(configs, std::move(rows));
    }

    // The service is returned before Initialize, for tests that check or change something ahead of
    // it. PersistGate is null and SaveSync keeps its default here, while the kill tests pass the
    // ones of their stack.
    std::shared_ptr<Quellmark::LuckyMinionService> MakeEvent()
    {
        return std::make_shared<Quellmark::LuckyMinionService>(Quellmark::LuckyMinionServiceDependencies{
            .ConfigsProvider = &configs,
            .DataService = &store,
            .RewardGranter = &granter,
            .TimeService = &clock,
            .Rng = &rng,
            .ServerService = &server,
            .ToastService = &toasts,
            .LocalizationService = &localization,
            .RedDotService = &redDots,
            .MessageBroker = &log,
            .PersistGate = nullptr,
            .UserProfile = &profile,
            .NotificationGateway = &reminders,
            .Preferences = &preferences,
        });
    }

    // Whatever Initialize should find, such as rows or the clock's time, has to be set before this
    // call.
    std::shared_ptr<Quellmark::LuckyMinionService> StartEvent()
    {
        auto service = MakeEvent();
        service->Initialize();
        return service;
    }

    // The result of GetData is dereferenced unchecked, so the record must already be in the store.
    Quellmark::LuckyMinionProgressData& Record() { return *store.GetData<Quellmark::LuckyMinionProgressData>(); }

    // Members are built from top to bottom, so preferences must stay above the store, and the
    // store and configs above the profile that takes both.
    Engine::MemoryPreferences preferences;
    RecordStore store{preferences};
    MessageLog log;
    FixedClock clock{Engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Tavrik::DataExtensions::ConfigsProvider configs;
    Quellmark::UserProfileModel profile{store, configs};
    BundleGranter granter;
    FixedRng rng;
    ScriptedServer server;
    RecordingToasts toasts;
    FakeLocalization localization;
    RecordingRedDots redDots;
    RecordingReminders reminders;
};

} // namespace Testing
