#include "StopSignals.h"

#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

// The window's library takes SIGTERM for itself unless the driver caught it first; a run that a time
// limit ended would then play on to its end. Played in a process of its own, since a received stop
// lasts for the rest of the process and would stop every later run of the game in it.
TEST(StopSignalTest, ATerminationReachesTheDriverOnceTheWindowIsOpen)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Playtest::StopSignals::Catch();
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            auto window = Engine::Window::Open({.Title = "stop signals", .Width = 64, .Height = 64, .VSync = false});
            const bool before = Playtest::StopSignals::Received();
            std::raise(SIGTERM);
            std::_Exit(!before && Playtest::StopSignals::Received() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
