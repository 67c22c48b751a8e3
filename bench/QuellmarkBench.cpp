#include "DrawBench.h"

#include "engine/core/Log.h"
#include "engine/render/Window.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main()
{
    // Figures come from the same offscreen software rasteriser wherever the bench runs.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    try
    {
        auto window = Engine::Window::Open({.Title = "quellmark-bench", .Width = 540, .Height = 960, .VSync = false});
        Bench::RunDrawBench(*window);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "quellmark-bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
