/*
 * Checks that the failure being handled can be turned into text from inside a catch block,
 * whatever type was thrown. A small helper raises and catches on behalf of the cases, so a table
 * can hold the throwing code as callables.
 */
#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

std::string DescribeWhatIsThrown(const std::function<void()>& raise)
{
    try
    {
        raise();
    }
    catch (...)
    {
        // Has to be called inside the handler, because the exception counts as current only until
        // the handler ends.
        return Engine::DescribeCurrentFailure();
    }
    return "nothing was thrown";
}

TEST(DescribeCurrentFailure, ReadsTheMessageOfWhatIsHandled)
{
    struct Case
    {
        const char* Name;
        std::function<void()> Raise;
        std::string Expected;
    };
    // The last entry throws an int, which has no message to read and so gets a fixed text.
    const Case cases[] = {
        {"standard", [] { throw std::runtime_error("disk full"); }, "disk full"},
        {"engine", [] { throw Engine::ArgumentNullError("owner"); }, "Value cannot be null. (Parameter 'owner')"},
        {"cancelled", [] { throw Engine::CancelledError(); }, "The operation was canceled."},
        {"not an exception", [] { throw 42; }, "unknown failure"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeWhatIsThrown(c.Raise), c.Expected) << c.Name;
}

TEST(DescribeCurrentFailure, OutsideACatchSaysSoInsteadOfEndingTheProcess)
{
    // No handler is active here, and a bare rethrow in that state would call std::terminate.
    EXPECT_EQ(Engine::DescribeCurrentFailure(), "no failure");
}

TEST(DescribeCurrentFailure, AfterAnInnerFailureIsHandledReadsTheOuterOne)
{
    std::string described;
    try
    {
        throw std::runtime_error("outer");
    }
    catch (...)
    {
        // The inner exception is caught and finished within the helper, which makes the outer one
        // current again before the next line reads it.
        DescribeWhatIsThrown([] { throw std::logic_error("inner"); });
        described = Engine::DescribeCurrentFailure();
    }
    EXPECT_EQ(described, "outer");
}

} // namespace
