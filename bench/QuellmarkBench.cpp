#include "BattleBench.h"
#include "DrawBench.h"
#include "EnduranceBench.h"

#include "engine/core/Log.h"
#include "engine/render/Window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

// With no argument: the battle's speed and memory, then the renderer against bare GL. With "endurance":
// twenty battles in a row, and what they leave behind.
int main(int argc, char** argv)
{
    const auto processStart = std::chrono::steady_clock::now();
    // Figures come from the same offscreen software rasteriser wherever the bench runs.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    try
    {
        const bool endurance = argc > 1 && std::string_view(argv[1]) == "endurance";
        if (argc > 2 || (argc == 2 && !endurance))
        {
            std::fprintf(stderr, "usage: quellmark-bench [endurance]\n");
            return 2;
        }
        auto window = Engine::Window::Open({.Title = "quellmark-bench", .Width = 540, .Height = 960, .VSync = false});
        if (endurance)
        {
            Bench::RunEnduranceBench(*window);
            return 0;
        }
        // The battle first: its boot figure counts from the start of the process.
        Bench::RunBattleBench(*window, processStart);
        Bench::RunDrawBench(*window);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "quellmark-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
