#include "BattleBench.h"
#include "DrawBench.h"

#include "engine/core/Log.h"
#include "engine/render/Window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

int main()
{
    const auto processStart = std::chrono::steady_clock::now();
    // Figures come from the same offscreen software rasteriser wherever the bench runs.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    try
    {
        auto window = Engine::Window::Open({.Title = "quellmark-bench", .Width = 540, .Height = 960, .VSync = false});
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
