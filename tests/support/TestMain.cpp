/*
 * Runs the tests with a log sink that turns unexpected error lines into failures of the running
 * test. Living ExpectLogError objects form a linked list that the sink searches for a matching
 * fragment.
 */
#include "support/LogGuard.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Testing {
namespace {

ExpectLogError* expectations = nullptr;

} // namespace

ExpectLogError::ExpectLogError(std::string fragment)
    : _fragment(std::move(fragment))
    , _previous(expectations)
{
    expectations = this;
}

ExpectLogError::~ExpectLogError()
{
    // Correct only when the newest expectation dies first, as nested scopes ensure.
    expectations = _previous;
}

bool ConsumeExpectedError(std::string_view line)
{
    for (auto* expectation = expectations; expectation; expectation = expectation->_previous)
    {
        if (line.find(expectation->_fragment) != std::string_view::npos)
        {
            ++expectation->_count;
            // The newest match takes the line, so an older expectation with the same fragment does
            // not count it.
            return true;
        }
    }
    return false;
}

} // namespace Testing

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Engine::ScopedLogSink sink([](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error && !Testing::ConsumeExpectedError(line))
            ADD_FAILURE() << "error logged: " << line;
        else if (level >= Engine::LogLevel::Warning)
            std::fprintf(stderr, "[%s] %.*s\n", Engine::LogLevelName(level).data(), static_cast<int>(line.size()),
                         line.data());
    });
    return RUN_ALL_TESTS();
}
