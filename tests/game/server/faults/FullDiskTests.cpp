#include "game/data/records/AccountRecords.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/ServerEndpoints.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Testing::Faults {
namespace {

// Two starts on a full disk, each under a writer id of its own: the first is killed while its battle's
// push is held up on the way, and the push reaches the server only after the second start has loaded
// the save and stored a battle of its own. The late push went under an id that the second start's load
// does not name, and once it landed over the second start's newer wallet and profile: the next start
// held the first start's 100 gold and no experience, and the second start's battle was lost.
TEST(FullDiskTest, APushOfAKilledStartThatArrivesAfterTheNextStartsLoadStoresNothing)
{
    FaultServer server;
    FaultWorld world(server, 1);
    world.Launch();
    world.Preferences().Full = true;
    world.Restart();

    const FaultSchedule schedule{
        .Call = "battle",
        .Seed = 0,
        .Faults = {{.Kind = FaultKind::LateAcrossKill, .Request = 1}},
    };
    FaultPlan& plan = world.Plan();
    plan.Schedule = &schedule;
    plan.Endpoints = {std::string(Quellmark::Server::ServerEndpoints::SaveBatch)};
    plan.ArmedAt = plan.Starts;
    plan.Armed = true;
    plan.KillsWatched = true;
    world.Game().wallet.Gold().SetValue(100);
    world.Game().wallet.Save();
    auto held = world.Game().stack.Sync().FlushAsync({});
    world.RunUntil([&] { return plan.KillNow; });
    plan.KillsWatched = false;
    world.Restart();

    FaultGame& second = world.Game();
    EXPECT_EQ(second.wallet.Gold().Value(), 0) << "the first start's battle never reached the server";
    {
        const Quellmark::BatchScope battle = second.stack.Batching().BeginBatch();
        second.wallet.Gold().SetValue(40);
        second.wallet.Save();
        second.profile.Experience().SetValue(77);
        second.profile.Save();
    }
    world.Run(second.stack.Sync().FlushAsync({}));
    world.RunUntil([&] { return !plan.HeldLate; });
    world.Frames(10);

    plan.Armed = false;
    world.Preferences().Full = false;
    FaultGame& third = world.Restart();
    EXPECT_EQ(third.wallet.Gold().Value(), 40);
    EXPECT_EQ(third.profile.Experience().Value(), 77);
}

} // namespace
} // namespace Testing::Faults
