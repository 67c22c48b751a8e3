/*
 * Shows whether memory and live objects pile up when battles are played one after another in the
 * same process. RunEnduranceBench keeps one game and one script runner for the whole run and
 * drives each battle through PlayAndGiveUp, which starts and ends in the lobby. Measure then takes
 * a snapshot of the process, the scene trees, the task loop and the message broker. The snapshots
 * can be compared because each is taken at the same point of the cycle, and the summary subtracts
 * the second from the last.
 */
#include "EnduranceBench.h"

#include "BenchGame.h"

#include "FeatureCommands.h"
#include "ScriptRunner.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/MessageBrokerService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/StaminaModel.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace Bench {
namespace {

using Tavrik::Services::MainInstaller;

// Has to be 2 or more: the growth lines subtract the second battle's counts, which stay zero if
// that battle is not played. With 20, the growth covers the 18 battles after it, so one object
// left behind by each would show as 18.
constexpr int Battles = 20;
// Autoplay reaches the second wave in this much game time.
constexpr double PlaySeconds = 30;

struct Counts
{
    double RssMb = 0;
    double HeapMb = 0;
    long Objects = 0;
    long Components = 0;
    long Tasks = 0;
    long Subscriptions = 0;
};

// statm counts in pages, the total size first and the resident part second. With 4096-byte pages,
// 51200 resident pages give 200 MB. If the file cannot be read, the result is 0.
double ResidentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Adds to the counts handed in rather than starting afresh, so that Measure can sum over the roots
// of the loaded scenes. It recurses once per tree level and skips a child that comes back null.
void CountTree(const Engine::SceneObject& object, Counts& counts)
{
    ++counts.Objects;
    counts.Components += static_cast<long>(object.ComponentCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (auto child = object.Child(i))
            CountTree(*child, counts);
}

Counts Measure()
{
    Counts counts;
    counts.RssMb = ResidentMb();
    // The sum below takes the blocks in use inside the heap and the large ones mapped on their
    // own, but not the free memory that the allocator holds back. The word struct is needed
    // because the function of the same name hides the type.
    const struct mallinfo2 heap = mallinfo2();
    counts.HeapMb = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    auto& scenes = Engine::SceneManager::Current();
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s)
    {
        const auto& scene = scenes.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r)
            if (auto root = scene.Root(r))
                CountTree(*root, counts);
    }
    counts.Tasks = static_cast<long>(Engine::Loop::Current().Tasks().Count());
    auto broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    // The cast gives null when no broker is bound or when it is another implementation; the count
    // then stays 0 and the run goes on.
    if (auto* concrete = dynamic_cast<Tavrik::Services::MessageBrokerService*>(broker.get()))
        for (const auto& [type, subscribers] : concrete->Subscriptions())
            counts.Subscriptions += static_cast<long>(subscribers->Count());
    return counts;
}

// Twenty battles cost more stamina than the lobby holds; each is paid for before it starts.
void GrantBattleStamina()
{
    auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    auto stamina = MainInstaller::ResolveOrNull<Tavrik::Services::Commands::ICommandService<Quellmark::StaminaModel>>();
    if (!configs || !stamina)
        throw Engine::Error("the stamina's services are not bound");
    // The amount is read from the configs, so it follows a change of the battle's cost.
    stamina->ExecuteCommand(
        Quellmark::AddStaminaCommand{.Amount = configs->GetConfig<Quellmark::StaminaConfig>().BattleCost});
}

void PlayAndGiveUp(Playtest::ScriptRunner& runner, Playtest::IFeatureCommand& autoplay,
                   Playtest::IFeatureCommand& weapons)
{
    GrantBattleStamina();
    // Runs given up make the lobby push package offers over the battle button, one after the other.
    while (runner.WaitFor("ForcedPackagePopupPresenter", 3))
    {
        runner.Tap("ForcedPackagePopupPresenter/closeButton");
        // Leaves the closed popup time to go before the loop looks for the next one, or the same
        // popup could be found and tapped again.
        runner.Wait(2);
    }
    runner.Tap("battleButton");
    WaitFor(runner, "HudPresenter", 30);
    // The weapons fire within the battle's 30 s: their views, marks and projectiles come and go.
    weapons.Run(runner, "ready");
    // The command takes its argument as text. The cast to int makes it "30" rather than
    // "30.000000", and would drop a fraction of a second.
    autoplay.Run(runner, std::to_string(static_cast<int>(PlaySeconds)));
    // A battle that the bunker lost already shows its result.
    if (!runner.WaitFor("GameOverPresenter", 0))
        GiveUpThroughPause(runner, "pauseButton");
    runner.Wait(2);
    runner.Tap("lobbyButton");
    WaitFor(runner, "LobbyPresenter", 60);
    // Measure runs as soon as this returns, so whatever the battle leaves to be torn down late has
    // these seconds to go before it is counted.
    runner.Wait(3);
}

} // namespace

void RunEnduranceBench(Engine::Window& window)
{
    // A player past the first battle's tutorial, with the Collector, the Micro and Omega equipped: the
    // weapons with views of their own and subscriptions.
    BenchGame game(
        window, SettledPlayerTables(
                    {{"ancientweapon", R"({"SlotCount": 3, "SystemUnlocked": true, "SubTabEntered": true, )"
                                       R"("OwnedWeaponIds": [2, 5, 6], "SlotUnlocked": [true, true, true], )"
                                       R"("SlotAssignments": [2, 5, 6], "ParamLevels": [], "SeenRedDotKeys": []})"}}));
    auto& machine = game.Machine();
    auto* autoplay = Playtest::FeatureCommands::Find("autoplay");
    auto* weapons = Playtest::FeatureCommands::Find("weapons");
    if (!autoplay || !weapons)
        throw Engine::Error("the autoplay or weapons command is not there");
    Counts second;
    Counts last;
    {
        // The runner lives only in this inner block; the summary below it needs nothing but the
        // two copied snapshots.
        Playtest::ScriptRunner runner(machine, machine.Seed, game.FailureShot());
        StartIntoLobby(runner);
        for (int battle = 1; battle <= Battles; ++battle)
        {
            PlayAndGiveUp(runner, *autoplay, *weapons);
            const Counts counts = Measure();
            std::printf("endurance_battle %d rss_mb %.1f heap_mb %.1f objects %ld components %ld tasks %ld "
                        "subscriptions %ld\n",
                        battle, counts.RssMb, counts.HeapMb, counts.Objects, counts.Components, counts.Tasks,
                        counts.Subscriptions);
            // Flushed after each battle, so the lines already measured are kept if a later battle
            // ends the process.
            std::fflush(stdout);
            if (battle == 2)
                second = counts;
            last = counts;
        }
    }
    // A growth can be negative, when the last battle left less behind than the second.
    std::printf("endurance_rss_growth_mb %.1f\n", last.RssMb - second.RssMb);
    std::printf("endurance_heap_growth_mb %.1f\n", last.HeapMb - second.HeapMb);
    std::printf("endurance_objects_growth %ld\n", last.Objects - second.Objects);
    std::printf("endurance_components_growth %ld\n", last.Components - second.Components);
    std::printf("endurance_tasks_growth %ld\n", last.Tasks - second.Tasks);
    std::printf("endurance_subscriptions_growth %ld\n", last.Subscriptions - second.Subscriptions);
    std::fflush(stdout);
}

} // namespace Bench
