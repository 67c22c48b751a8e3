#include "BalanceBench.h"
#include "BattleBench.h"
#include "DrawBench.h"
#include "EnduranceBench.h"

#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/render/Window.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>

namespace {

constexpr const char* Usage = "usage: quellmark-bench [endurance | horde | draw | battle | memory | boot | balance "
                              "graduate|veteran ranking SEED | balance "
                              "graduate|veteran alone|handed ID SEED | balance graduate|veteran weapon ID SEED]\n";

std::optional<long> Number(std::string_view text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

// "balance ACCOUNT ranking SEED", "balance ACCOUNT alone ID SEED", "balance ACCOUNT handed ID SEED" and
// "balance ACCOUNT weapon ID SEED"; 2 on a malformed command line.
int RunBalance(int argc, char** argv)
{
    const std::string_view account = argc > 2 ? argv[2] : "";
    const std::string_view mode = argc > 3 ? argv[3] : "";
    const auto seed = Number(argc > 4 ? argv[argc - 1] : "");
    const bool ranking = mode == "ranking" && argc == 5;
    const bool handed = mode == "handed";
    const auto source = (mode == "alone" || handed) && argc == 6 ? Number(argv[4]) : std::nullopt;
    // A weapon's id, or 0 for a run without one.
    const auto weapon = mode == "weapon" && argc == 6 && (account == "graduate" || account == "veteran")
                            ? (std::string_view(argv[4]) == "0" ? std::optional<long>(0) : Number(argv[4]))
                            : std::nullopt;
    const auto who = account == "veteran" ? Bench::BalanceAccount::Veteran : Bench::BalanceAccount::Graduate;
    if (weapon && seed)
    {
        auto window = Engine::Window::Open({.Title = "quellmark-bench", .Width = 540, .Height = 960, .VSync = false});
        Bench::RunBalanceWeapon(*window, who, static_cast<std::uint32_t>(*seed), static_cast<std::int32_t>(*weapon));
        return 0;
    }
    if ((account != "graduate" && account != "veteran") || !seed || (!ranking && !source) || (handed && *source < 100))
    {
        std::fputs(Usage, stderr);
        return 2;
    }
    auto window = Engine::Window::Open({.Title = "quellmark-bench", .Width = 540, .Height = 960, .VSync = false});
    if (ranking)
        Bench::RunBalanceRanking(*window, who, static_cast<std::uint32_t>(*seed));
    else
        Bench::RunBalanceAlone(*window, who, static_cast<std::uint32_t>(*seed), static_cast<std::int32_t>(*source),
                               handed ? Bench::BalanceStart::Handed : Bench::BalanceStart::Empty);
    return 0;
}

} // namespace

// With no argument: the battle's speed and memory, a Horde run's largest crowd, then the renderer
// against bare GL. With "horde": the Horde run alone; with "draw", the renderer against bare GL alone; with
// "battle", the battle alone, without the lobby tour before it; with "memory", the tour and the battle; with "boot",
// the start-up to the title alone. With "endurance": twenty battles in a row, and what they leave behind. With
// "balance": one measured battle of the balance notes, its damage ranking or one damage source played alone.
int main(int argc, char** argv)
{
    const auto processStart = std::chrono::steady_clock::now();
    // As the program does.
    Engine::ReturnLargeBlocksToTheSystem();
    // Figures come from the same offscreen software rasteriser wherever the bench runs.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    try
    {
        if (argc > 1 && std::string_view(argv[1]) == "balance")
            return RunBalance(argc, argv);
        const bool endurance = argc > 1 && std::string_view(argv[1]) == "endurance";
        const bool horde = argc > 1 && std::string_view(argv[1]) == "horde";
        const bool draw = argc > 1 && std::string_view(argv[1]) == "draw";
        const bool battle = argc > 1 && std::string_view(argv[1]) == "battle";
        const bool boot = argc > 1 && std::string_view(argv[1]) == "boot";
        const bool memory = argc > 1 && std::string_view(argv[1]) == "memory";
        if (argc > 2 || (argc == 2 && !endurance && !horde && !draw && !battle && !boot && !memory))
        {
            std::fputs(Usage, stderr);
            return 2;
        }
        auto window = Engine::Window::Open({.Title = "quellmark-bench", .Width = 540, .Height = 960, .VSync = false});
        if (endurance)
        {
            Bench::RunEnduranceBench(*window);
            return 0;
        }
        if (horde)
        {
            Bench::RunHordeBench(*window);
            return 0;
        }
        if (draw)
        {
            Bench::RunDrawBench(*window);
            return 0;
        }
        if (boot)
        {
            Bench::RunBootBench(*window, processStart);
            return 0;
        }
        // The battle first: its boot figure counts from the start of the process.
        Bench::RunBattleBench(*window, processStart, !battle);
        if (battle || memory)
            return 0;
        Bench::RunHordeBench(*window);
        Bench::RunDrawBench(*window);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "quellmark-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
