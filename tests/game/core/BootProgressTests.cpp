/*
 * Checks the object that start-up reports through: observers hear its progress and phase, and a
 * step can wait there for the player's retry. A retry request ends a waiting step at once, or is
 * kept for the next wait when nobody waits. The tests run no loop, so each result is read straight
 * after the call that causes it.
 */
#include "game/core/BootProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quellmark::Contracts::BootPhase;
using Quellmark::Core::BootProgress;

TEST(BootProgressTest, ProgressIsHeardBeforeThePhase)
{
    BootProgress progress;
    std::vector<std::string> heard;
    Engine::LifetimeToken owner;
    progress.Progress().Observe({owner, [&](const float&, const float& value) {
                                     heard.push_back("progress " + std::to_string(static_cast<int>(value * 100)));
                                 }});
    progress.Phase().Observe({owner, [&](const BootPhase&, const BootPhase& phase) {
                                  heard.push_back("phase " + std::string(Engine::EnumToString(phase)));
                              }});

    progress.Report(BootPhase::LoadingData, 0.6f);
    // Changes the phase alone: no progress is heard and the value stays at 0.6.
    progress.ReportPhase(BootPhase::Failed);

    EXPECT_EQ(heard, (std::vector<std::string>{"progress 60", "phase LoadingData", "phase Failed"}));
    EXPECT_FLOAT_EQ(progress.Progress().Value(), 0.6f);
}

TEST(BootProgressTest, ARetryReleasesTheStepThatWaits)
{
    BootProgress progress;
    auto wait = progress.WaitForRetryAsync({});
    EXPECT_FALSE(wait.IsCompleted());

    progress.RequestRetry();
    EXPECT_TRUE(wait.IsSucceeded());
    // Nobody waits now: the next wait is the player's to end.
    EXPECT_FALSE(progress.WaitForRetryAsync({}).IsCompleted());
}

TEST(BootProgressTest, EarlyRetriesCountAsOne)
{
    BootProgress progress;
    progress.RequestRetry();
    // Still one kept retry, not two: the first wait below takes it and the second finds none.
    progress.RequestRetry();

    EXPECT_TRUE(progress.WaitForRetryAsync({}).IsSucceeded());
    EXPECT_FALSE(progress.WaitForRetryAsync({}).IsCompleted());
}

TEST(BootProgressTest, ACancelledTokenEndsTheWaitAsCancelled)
{
    BootProgress progress;
    Engine::CancellationSource source;
    auto wait = progress.WaitForRetryAsync(source.Token());

    source.Cancel();
    EXPECT_TRUE(wait.IsCancelled());
    // The retry that follows is kept for the next wait rather than lost on the cancelled one.
    progress.RequestRetry();
    EXPECT_TRUE(progress.WaitForRetryAsync({}).IsSucceeded());

    // A token cancelled beforehand ends the wait at once, with no later Cancel to wake it.
    Engine::CancellationSource already;
    already.Cancel();
    EXPECT_TRUE(progress.WaitForRetryAsync(already.Token()).IsCancelled());
}

} // namespace
