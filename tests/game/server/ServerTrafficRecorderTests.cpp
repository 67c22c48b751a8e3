/*
 * Checks how server calls are logged for a developer: the bounded log itself, the HTTP client
 * wrapper that writes to it, and the start-up stack that switches the wrapper on or off. A call is
 * entered when it begins and gets an id; the outcome is filled in later under that id, so an entry
 * can be in flight, finished, or already pushed out. The wrapper tests put a scripted client
 * underneath and compare what the caller gets with what was logged. The stack test uses the log
 * shared by the whole process and has to clear it before counting.
 */
#include "engine/async/AsyncTestSupport.h"
#include "engine/core/Error.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Preferences.h"
#include "engine/net/ScriptedHttpClient.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/DevForceLogin.h"
#include "game/server/ServerRemoteSettings.h"
#include "game/server/ServerService.h"
#include "game/server/ServerTestSupport.h"
#include "game/server/ServerTrafficRecorder.h"
#include "game/server/ServerTrafficRecordingHttpClient.h"
#include "game/server/wire/ServerEndpointPolicy.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Quellmark::Server;

// Answers each endpoint as scripted, a network failure where nothing is; a held endpoint answers
// only once released, and a cancelled call ends cancelled.
class ScriptedClient final : public IServerHttpClient
{
public:
    std::map<std::string, UntypedServerResponse> Answers;

    Engine::Task<UntypedServerResponse> PostJsonAsync(std::string endpoint, Engine::JsonValue,
                                                      Engine::CancellationToken cancellation) override
    {
        // Thrown inside a coroutine, so it ends the returned task as cancelled and surfaces at
        // Result. It comes before the lookup, so a cancelled call gives no answer even where one
        // is scripted.
        cancellation.ThrowIfCancellationRequested();
        auto answer = Answers.find(endpoint);
        co_return answer == Answers.end() ? UntypedServerResponse::Failure(ServerErrorKind::Network, 0, "no answer")
                                          : answer->second;
    }
};

// Builds an answer that did arrive: the HTTP status is 200 even for a refusal, because the server
// reports a refusal in the envelope and not in the status.
UntypedServerResponse Answer(std::int32_t code, bool hasError, std::string message)
{
    UntypedServerResponse response;
    response.Code = code;
    response.HasError = hasError;
    response.Message = std::move(message);
    response.HttpStatus = 200;
    response.Data = Engine::JsonValue::MakeObject();
    // Without an error the kind keeps its default, which the success test relies on when it
    // expects IsSuccess.
    if (hasError)
        response.ErrorKind = ServerErrorKind::Server;
    return response;
}

TEST(ServerTrafficRecorder, KeepsTheLastCallsInOrderAndIgnoresALateCompletionOfADroppedOne)
{
    ServerTrafficRecorder recorder(ServerTrafficRecorder::DefaultCapacity);
    std::vector<std::int64_t> ids;
    // One call more than the 200 the log holds, so beginning the 201st pushes out the first.
    for (int i = 1; i <= 201; ++i)
        ids.push_back(recorder.BeginRequest("/v1/call/" + std::to_string(i), "{}", false, true));
    // Starts at index 1 because the entry of ids[0] is already gone; its completion is kept for
    // the late call below.
    for (std::size_t i = 1; i < ids.size(); ++i)
        recorder.CompleteRequest(ids[i], ServerTrafficStatus::Success, 1.5, 200, 0, "ok", ServerErrorKind::None, "{}");
    // Read after the other completions, so that a difference can come only from the late one.
    const auto version = recorder.Version();
    recorder.CompleteRequest(ids[0], ServerTrafficStatus::Success, 1, 200, 0, "", ServerErrorKind::None, "{}");
    EXPECT_EQ(recorder.Version(), version);

    const auto entries = recorder.Snapshot();
    ASSERT_EQ(entries.size(), 200u);
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Ids start at 1 and the first was dropped, so index 0 holds id 2 and index 199 holds id
        // 201.
        EXPECT_EQ(entries[i].Id, static_cast<std::int64_t>(i) + 2);
        EXPECT_EQ(entries[i].Endpoint, "/v1/call/" + std::to_string(i + 2));
        EXPECT_EQ(entries[i].Status, ServerTrafficStatus::Success);
        EXPECT_EQ(entries[i].HttpStatus, 200);
        EXPECT_EQ(entries[i].Message, "ok");
        EXPECT_TRUE(entries[i].RequiresAuth);
    }
}

TEST(ServerTrafficRecorder, ClearKeepsNumberingAndAnEmptyClearChangesNothing)
{
    // A capacity of 0 is not taken literally: the recorder falls back to its default size.
    ServerTrafficRecorder recorder(0);
    EXPECT_EQ(recorder.Capacity(), ServerTrafficRecorder::DefaultCapacity);
    recorder.Clear();
    EXPECT_EQ(recorder.Version(), 0);
    recorder.BeginRequest("/a", "{}", true, false);
    recorder.BeginRequest("/b", "{}", true, false);
    recorder.Clear();
    EXPECT_EQ(recorder.Count(), 0);
    // Two begins and one clear that removed something make 3; the earlier clear of the empty log
    // did not count.
    EXPECT_EQ(recorder.Version(), 3);
    // The ids go on after a clear, so a completion of a call from before it cannot hit a newer
    // entry.
    EXPECT_EQ(recorder.BeginRequest("/c", "{}", true, false), 3);
    EXPECT_TRUE(recorder.Snapshot().front().IsInFlight());
}

TEST(ServerTrafficRecordingHttpClient, RecordsEachOutcomeAndHandsTheAnswerOnUnchanged)
{
    auto inner = std::make_shared<ScriptedClient>();
    inner->Answers["/v1/ok"] = Answer(0, false, "");
    inner->Answers["/v1/refused"] = Answer(1203, true, "not enough gems");
    ServerTrafficRecorder recorder;
    ServerTrafficRecordingHttpClient client(inner, &recorder);

    Engine::JsonValue body = Engine::JsonValue::MakeObject();
    body["count"] = Engine::JsonValue(std::int64_t{3});
    auto ok = PostAsync<Engine::JsonValue>(client, "/v1/ok", body);
    const auto refused = client.PostJsonAsync("/v1/refused", {}, {}).Result();
    EXPECT_TRUE(ok.Result().IsSuccess());
    EXPECT_EQ(refused.Code, 1203);
    EXPECT_EQ(refused.Message, "not enough gems");

    const auto entries = recorder.Snapshot();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Status, ServerTrafficStatus::Success);
    EXPECT_EQ(entries[0].RequestJson, body.ToPrettyText());
    // The log keeps the whole envelope as indented text, not just its data part.
    EXPECT_EQ(entries[0].ResponseJson, Engine::ToJson(inner->Answers["/v1/ok"]).ToPrettyText());
    EXPECT_GE(entries[0].LatencyMs, 0);
    EXPECT_EQ(entries[1].Status, ServerTrafficStatus::Failed);
    // An empty body is logged as an empty object.
    EXPECT_EQ(entries[1].RequestJson, "{}");
    EXPECT_EQ(entries[1].Code, 1203);
    EXPECT_EQ(entries[1].Message, "not enough gems");
    EXPECT_EQ(entries[1].ErrorKind, ServerErrorKind::Server);
    // Compared with the policy and not with a fixed value, so the test holds whichever way the
    // policy treats this endpoint.
    EXPECT_EQ(entries[1].Encrypted, ServerEndpointPolicy::ShouldEncrypt("/v1/refused"));
}

TEST(ServerTrafficRecordingHttpClient, ACancelledCallIsRecordedAndStillEndsCancelled)
{
    auto inner = std::make_shared<ScriptedClient>();
    ServerTrafficRecorder recorder;
    ServerTrafficRecordingHttpClient client(inner, &recorder);
    Engine::CancellationSource source;
    // Cancelled before the call, so the inner client throws at its first step; the wrapper must
    // close its entry and still pass the cancellation on.
    source.Cancel();
    auto call = client.PostJsonAsync("/v1/ok", {}, source.Token());
    EXPECT_THROW(call.Result(), Engine::CancelledError);
    // Copied out, because the snapshot is a temporary that is gone after this line.
    const auto entry = recorder.Snapshot().at(0);
    EXPECT_EQ(entry.Status, ServerTrafficStatus::Canceled);
    EXPECT_EQ(entry.Message, "요청이 취소되었습니다.");
    EXPECT_EQ(entry.ErrorKind, ServerErrorKind::Canceled);
    EXPECT_EQ(entry.HttpStatus, 0);
    EXPECT_TRUE(entry.ResponseJson.empty());
    // Both parts are required, so a null is refused at construction and not at the first call.
    EXPECT_THROW(ServerTrafficRecordingHttpClient(nullptr, &recorder), Engine::ArgumentNullError);
    EXPECT_THROW(ServerTrafficRecordingHttpClient(inner, nullptr), Engine::ArgumentNullError);
    EXPECT_EQ(DevForceLoginResult::Skipped().GamerId, "");
    EXPECT_FALSE(DevForceLoginResult::Skipped().Environment.has_value());
}

// The start-up's stack records into the process's log only when the developer setting asks for it.
class ServerTrafficStackTest : public Testing::LoopTest
{
protected:
    // Builds a whole stack, makes one call through it and returns how many entries the process's
    // log then holds.
    std::size_t CallsRecordedBy(bool record)
    {
        // The log outlives the stack and the test, so entries left by an earlier run would be
        // counted too.
        ServerTrafficLog::Recorder().Clear();
        DataAndServerStackOptions options;
        options.ServerBaseUrl = "http://game.test";
        options.Passphrase = Testing::TestPassphrase;
        options.Preferences = &_preferences;
        options.Http = &_http;
        options.Device = &_device;
        options.Loop = &Loop();
        options.RecordServerTraffic = record;
        _http.SetResponder([](const Engine::HttpRequest&) { return Testing::Answered(200, "{}"); });
        DataAndServerStack stack(std::move(options));
        auto call = stack.Server().PostJsonAsync(std::string(ServerRemoteSettings::Endpoint), {}, {});
        // The call needs the loop to finish; five frames are enough with an answer that is ready
        // at once.
        Frames(5);
        EXPECT_TRUE(call.IsCompleted());
        return ServerTrafficLog::Recorder().Snapshot().size();
    }

    Engine::FixedDeviceInfo _device;
    Engine::MemoryPreferences _preferences;
    Engine::ScriptedHttpClient _http;
};

TEST_F(ServerTrafficStackTest, RecordsOnlyWhenAsked)
{
    EXPECT_EQ(CallsRecordedBy(false), 0u);
    EXPECT_EQ(CallsRecordedBy(true), 1u);
    // The stack of the second run is destroyed by now, but its entry is still in the shared log,
    // and it was completed and not just begun.
    EXPECT_FALSE(ServerTrafficLog::Recorder().Snapshot().front().IsInFlight());
}

} // namespace
