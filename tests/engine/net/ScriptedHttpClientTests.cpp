/*
 * Drives a scripted HTTP client through its two ways of answering, at once from a responder or
 * later by hand from a queue of waiting requests. A request the responder declines stays pending
 * until Respond or the cancellation token ends it, and either one takes it out of the queue.
 */
#include "engine/async/Cancellation.h"
#include "engine/core/Error.h"
#include "engine/net/ScriptedHttpClient.h"

#include <gtest/gtest.h>

namespace {

using Engine::HttpOutcome;
using Engine::HttpResponse;

TEST(ScriptedHttpClient, AnswersFromTheResponderOrFromTheScript)
{
    Engine::ScriptedHttpClient client;
    client.SetResponder([](const Engine::HttpRequest& request) -> std::optional<HttpResponse> {
        if (request.Url.ends_with("/v1/notice/list"))
            return HttpResponse{HttpOutcome::Answered, 200, "{}", {}};
        return std::nullopt;
    });
    auto notice = client.PostAsync({"https://play.quellmark.example/v1/notice/list", {}, ""});
    EXPECT_EQ(notice.Result().Body, "{}");

    auto login = client.PostAsync({"https://play.quellmark.example/v1/account/loginByGamerId", {}, "body"});
    ASSERT_EQ(client.PendingCount(), 1u);
    EXPECT_EQ(client.Pending(0).Body, "body");
    EXPECT_FALSE(login.IsCompleted());
    client.Respond(0, {HttpOutcome::TimedOut, 0, {}, "time-out"});
    EXPECT_EQ(login.Result().Outcome, HttpOutcome::TimedOut);
    // Requests keeps both posts, the one answered at once included, while the pending queue is
    // empty again, which puts index 0 out of range.
    EXPECT_EQ(client.Requests().size(), 2u);
    EXPECT_THROW(client.Respond(0, {}), Engine::IndexOutOfRangeError);
}

TEST(ScriptedHttpClient, CancellationEndsAWaitingRequest)
{
    Engine::ScriptedHttpClient client;
    Engine::CancellationSource cancellation;
    auto waiting = client.PostAsync({"https://play.quellmark.example/v1/stage/clear", {}, ""}, cancellation.Token());
    cancellation.Cancel();
    EXPECT_TRUE(waiting.IsCancelled());
    EXPECT_EQ(client.PendingCount(), 0u);
    // The scheme is refused by a throw from PostAsync itself.
    EXPECT_THROW(client.PostAsync({"ftp://x", {}, ""}), Engine::ArgumentError);
}

} // namespace
