#include "StopSignals.h"

#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

// The window's library takes SIGTERM for itself unless the driver caught it first; a run that a time
// limit ended would then play on to its end.
TEST(StopSignalTest, ATerminationReachesTheDriverOnceTheWindowIsOpen)
{
    Playtest::StopSignals::Catch();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Engine::Window::Open({.Title = "stop signals", .Width = 64, .Height = 64, .VSync = false});
    EXPECT_FALSE(Playtest::StopSignals::Received());
    std::raise(SIGTERM);
    EXPECT_TRUE(Playtest::StopSignals::Received());
}

} // namespace
