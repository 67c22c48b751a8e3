/*
 * Checks that an expected error line is counted by its guard, and that a sink may remove itself
 * from within its own call.
 */
#include "engine/core/Log.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

TEST(Log, ExpectedErrorLinesAreCountedAndDoNotFail)
{
    Testing::ExpectLogError expected("[Boot]");
    Engine::Log::Error("[Boot] Initialization failed: {0}", "no server");
    EXPECT_EQ(expected.Count(), 1);
}

TEST(Log, SinkRemovingItselfWhileCalledIsSafe)
{
    int calls = 0;
    int id = 0;
    id = Engine::Log::AddSink([&](Engine::LogLevel, std::string_view) {
        ++calls;
        Engine::Log::RemoveSink(id);
    });
    Engine::Log::Warning("first");
    // No sink is left to take this line.
    Engine::Log::Warning("second");
    EXPECT_EQ(calls, 1);
}
