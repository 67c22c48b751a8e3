/*
 * Tests the path of a server call from a typed record down to an HTTP request and back up to a
 * classified envelope, and then the retry layer on top of it. The transport adds the device id and
 * headers, enciphers by endpoint and turns most outcomes into an error kind; a caller's
 * cancellation and an empty endpoint end the task instead. The retry client repeats calls that
 * found no answer, and after three attempts asks a question that calls failing together share.
 * Time is virtual: nothing moves on until a test runs frames, so waits can be measured exactly.
 */
#include "engine/async/AsyncTestSupport.h"
#include "game/server/RetryQuestions.h"
#include "game/server/RetryingServerHttpClient.h"
#include "game/server/ServerTestSupport.h"
#include "game/server/WebRequestServerHttpClient.h"
#include "game/server/wire/ServerEndpoints.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark::Server;
using Testing::Answered;
using Testing::Envelope;

// A record with a device id of its own, used to show that the transport's id replaces whatever the
// caller put there.
struct Echo
{
    std::string Text;
    std::string DeviceUniqId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("text", Text);
        v("deviceUniqId", DeviceUniqId);
    }
};

class ServerTransportTest : public Testing::LoopTest
{
protected:
    ServerTransportTest()
    {
        _device.Id = "install-1";
        // The address ends in two slashes on purpose; the first test checks that they are joined
        // to the endpoint as one.
        _transport = std::make_shared<WebRequestServerHttpClient>(ServerConfig("http://game.test//", 0), _codec,
                                                                  _tokens, _http, _device);
    }

    template <typename T>
    T Finish(Engine::Task<T> task)
    {
        // The bound makes a call that never ends fail the test instead of hanging it.
        for (int frame = 0; frame < 2000 && !task.IsCompleted(); ++frame)
            Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    void AnswerWith(Engine::HttpResponse response)
    {
        _http.SetResponder([response](const Engine::HttpRequest&) { return response; });
    }

    // The endpoint must be the one about to be called, since it decides whether the text is
    // enciphered; the wrong form would be read as a parse failure.
    void AnswerEnvelope(std::string_view endpoint, Engine::JsonValue envelope, int status = 200)
    {
        AnswerWith(Answered(status, Testing::EncodedEnvelope(_codec, endpoint, std::move(envelope))));
    }

    Engine::FixedDeviceInfo _device;
    Testing::FixedTokenSource _tokens;
    AesServerPayloadCodec _codec{Testing::TestPassphrase};
    Engine::ScriptedHttpClient _http;
    std::shared_ptr<WebRequestServerHttpClient> _transport;
};

TEST_F(ServerTransportTest, SendsTheRecordWithTheDeviceIdAndTheFixedHeaders)
{
    AnswerEnvelope(ServerEndpoints::NoticeList, Envelope());
    // Set after the transport was built, so the token has to be read when the request is made.
    _tokens.Token = "secret-token";
    // The endpoint has no leading slash and the base address has two trailing ones, yet the URL
    // gets exactly one between them.
    Finish(PostAsync<Engine::JsonValue>(*_transport, "v1/notice/list", Echo{"hi", "forged"}));

    const Engine::HttpRequest& sent = _http.Requests().at(0);
    EXPECT_EQ(sent.Url, "http://game.test/v1/notice/list");
    EXPECT_EQ(sent.TimeoutSeconds, 30.0);
    // The caller's "forged" is overwritten in its place with the device's own id; the other field
    // is left alone.
    EXPECT_EQ(Testing::RequestJson(_codec, sent).ToText(), R"({"text":"hi","deviceUniqId":"install-1"})");
    std::vector<std::string> names;
    for (const auto& header : sent.Headers)
        names.push_back(header.Name);
    // The order is checked as well, with the authorization last because it is added only when
    // there is a token.
    EXPECT_EQ(names, (std::vector<std::string>{"Content-Type", "Platform", "AppVersion", "ModelNo", "ModelOS",
                                               "Authorization"}));
    EXPECT_EQ(*Testing::HeaderOf(sent, "Authorization"), "Bearer secret-token");
    EXPECT_EQ(*Testing::HeaderOf(sent, "Platform"), "ANDROID");
}

TEST_F(ServerTransportTest, WithoutATokenOrBodySendsNoAuthorizationAndOnlyTheDeviceId)
{
    AnswerEnvelope(ServerEndpoints::LoadAll, Envelope());
    Finish(PostAsync<Engine::JsonValue>(*_transport, ServerEndpoints::LoadAll));
    const Engine::HttpRequest& sent = _http.Requests().at(0);
    // Read straight from the body without the codec, because this endpoint is sent as plain text.
    EXPECT_EQ(sent.Body, R"({"deviceUniqId":"install-1"})");
    // An empty token leaves the header out altogether, instead of sending "Bearer" with nothing
    // after it.
    EXPECT_EQ(Testing::HeaderOf(sent, "Authorization"), nullptr);
}

TEST_F(ServerTransportTest, ClassifiesEveryOutcome)
{
    struct Case
    {
        const char* Name;
        Engine::HttpResponse Response;
        ServerErrorKind Kind;
        std::int32_t Code;
        std::string Message;
    };
    const std::string path(ServerEndpoints::NoticeList);
    const std::string refused = Testing::EncodedEnvelope(_codec, path, Envelope(2001, {}, true));
    // The flag says no error here, so the 500 case below shows that the HTTP status alone makes
    // the call a failure.
    const std::string failed = Testing::EncodedEnvelope(_codec, path, Envelope(77, {}, false));
    // With status 200 the envelope decides between success and refusal. With a 5xx the kind is
    // Http in any case, and the code is taken from the envelope if one can be read: 77 in one
    // case, 0 for "busy". Text that gives no envelope is a parse failure, and that includes valid
    // JSON sent plain where this endpoint calls for cipher. Where nothing came back, the kind
    // tells a time-out from a failed connection.
    const std::vector<Case> cases = {
        {"success", Answered(200, Testing::EncodedEnvelope(_codec, path, Envelope())), ServerErrorKind::None, 0, ""},
        {"refusal", Answered(200, refused), ServerErrorKind::Server, 2001, "refused"},
        {"5xx with envelope", Answered(500, failed), ServerErrorKind::Http, 77, ""},
        {"5xx without", Answered(503, "busy"), ServerErrorKind::Http, 0, "HTTP 503: "},
        {"null body", Answered(200, _codec.EncodeResponse(path, "null")), ServerErrorKind::Parse, 0,
         "응답 파싱 실패: " + path},
        {"empty body", Answered(200, ""), ServerErrorKind::Parse, 0, "응답 파싱 실패: " + path},
        {"plain text where cipher is due", Answered(200, R"({"code":0})"), ServerErrorKind::Parse, 0,
         "응답 파싱 실패: " + path},
        {"no answer", Testing::NoAnswer(), ServerErrorKind::Network, 0, "Connection refused"},
        {"time-out", Testing::TimedOut(), ServerErrorKind::Timeout, 0, "요청 타임아웃: " + path},
        {"unreadable body",
         {Engine::HttpOutcome::BodyUnreadable, 200, {}, ""},
         ServerErrorKind::Parse,
         0,
         "data processing error"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Replaces the answer of the case before, so it has to come ahead of the call.
        AnswerWith(c.Response);
        auto response = Finish(PostAsync<Engine::JsonValue>(*_transport, path));
        EXPECT_EQ(response.ErrorKind, c.Kind);
        EXPECT_EQ(response.Code, c.Code);
        EXPECT_EQ(response.Message, c.Message);
        EXPECT_EQ(response.IsSuccess(), c.Kind == ServerErrorKind::None);
        // The status is passed on whatever the kind, so a parse failure still shows the 200 it
        // came with.
        EXPECT_EQ(response.HttpStatus, c.Response.Status);
    }
}

TEST_F(ServerTransportTest, DataThatDoesNotFitTheRecordIsUnreadable)
{
    Engine::JsonValue data = Engine::JsonValue::MakeObject();
    // A number where the record wants text is not converted. The envelope itself is fine, with
    // code 0, so the failure comes from reading the data into the record.
    data["text"] = Engine::JsonValue(5);
    AnswerEnvelope(ServerEndpoints::NoticeList, Envelope(0, data));
    auto response = Finish(PostAsync<Echo>(*_transport, ServerEndpoints::NoticeList));
    EXPECT_EQ(response.ErrorKind, ServerErrorKind::Parse);
}

TEST_F(ServerTransportTest, AnEmptyEndpointFailsAndACallersCancellationPropagates)
{
    auto empty = _transport->PostJsonAsync("", {}, {});
    // Failed at once, without a frame; the error is kept in the task and comes out at Result, not
    // from the call itself.
    EXPECT_TRUE(empty.IsFailed());
    EXPECT_THROW(empty.Result(), Engine::ArgumentError);

    Engine::CancellationSource cancel;
    // No responder is set, so the request stays open until the cancellation ends it, again without
    // running a frame.
    auto pending = _transport->PostJsonAsync(std::string(ServerEndpoints::NoticeList), {}, cancel.Token());
    cancel.Cancel();
    EXPECT_TRUE(pending.IsCancelled());
}

// An address that the HTTP layer refuses to send to ends the call in an envelope, as a call that found
// no connection, and is never raised to the caller.
TEST_F(ServerTransportTest, WhatTheHttpLayerRaisesEndsInANetworkEnvelope)
{
    auto transport = std::make_shared<WebRequestServerHttpClient>(ServerConfig("ftp://game.test", 0), _codec, _tokens,
                                                                  _http, _device);
    // A good answer is ready, so the call could only fail because of its address.
    AnswerEnvelope(ServerEndpoints::NoticeList, Envelope());
    auto response = Finish(PostAsync<Engine::JsonValue>(*transport, ServerEndpoints::NoticeList));
    EXPECT_EQ(response.ErrorKind, ServerErrorKind::Network);
    EXPECT_EQ(response.Code, 0);
    EXPECT_TRUE(response.HasError);
    EXPECT_FALSE(response.Message.empty());
    EXPECT_TRUE(_http.Requests().empty());
}

// Puts the retry client on the transport of the base fixture and leads its questions through
// RetryQuestions to a prompt the test answers. RetryQuestions sits in between because it lets
// calls share a question and puts others in a queue.
class RetryingClientTest : public ServerTransportTest
{
protected:
    RetryingClientTest()
    {
        _questions = std::make_shared<RetryQuestions>(&_prompt);
        _retrying = std::make_shared<RetryingServerHttpClient>(
            _transport,
            RetryingServerHttpClient::RetryQuestion(_questions.get(), &RetryQuestions::AskNetworkRetryAsync), &_tokens);
    }

    // Runs frames until the prompt opens or the task ends; the seconds of virtual time taken.
    double RunUntilAsked(const Engine::Task<UntypedServerResponse>& task)
    {
        const double start = Clock().Now();
        // An answered prompt no longer counts as open, so calling this again after Answer runs on
        // to the next question.
        for (int frame = 0; frame < 2000 && !task.IsCompleted() && !_prompt.IsOpen(); ++frame)
            Frames(1);
        return Clock().Now() - start;
    }

    Testing::ManualRetryPrompt _prompt;
    std::shared_ptr<RetryQuestions> _questions;
    std::shared_ptr<RetryingServerHttpClient> _retrying;
};

TEST_F(RetryingClientTest, ThreeTimeOutsWaitHalfASecondThenASecondAndAskOnce)
{
    AnswerWith(Testing::TimedOut());
    auto call = _retrying->PostJsonAsync(std::string(ServerEndpoints::NoticeList), {}, {});
    const double waited = RunUntilAsked(call);
    EXPECT_EQ(_http.Requests().size(), 3u);
    // Half a second after the first attempt and one second after the second make 1.5. The third is
    // followed by the question with no further wait, and the tolerance covers the length of a
    // frame.
    EXPECT_NEAR(waited, 1.5, 0.05);
    EXPECT_EQ(_prompt.Asked(), 1);

    // Yes starts a whole new cycle; no then hands back the last time-out.
    _prompt.Answer(true);
    RunUntilAsked(call);
    // Three attempts of the first cycle and three of the second: a yes resets the count instead of
    // granting a single attempt.
    EXPECT_EQ(_http.Requests().size(), 6u);
    _prompt.Answer(false);
    auto response = Finish(call);
    EXPECT_EQ(response.ErrorKind, ServerErrorKind::Timeout);
    EXPECT_EQ(_prompt.Asked(), 2);
}

TEST_F(RetryingClientTest, ASecondAttemptThatSucceedsIsReturnedWithoutAsking)
{
    int calls = 0;
    const std::string ok = Testing::EncodedEnvelope(_codec, ServerEndpoints::NoticeList, Envelope());
    // The first attempt finds no connection and later ones succeed, so exactly one repeat is
    // needed. The lambda refers to the locals, which live until the end of the test.
    _http.SetResponder(
        [&](const Engine::HttpRequest&) { return ++calls == 1 ? Testing::NoAnswer() : Answered(200, ok); });
    auto response = Finish(_retrying->PostJsonAsync(std::string(ServerEndpoints::NoticeList), {}, {}));
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(_prompt.Asked(), 0);
}

TEST_F(RetryingClientTest, OtherFailuresAreReturnedAtOnce)
{
    AnswerWith(Answered(503, "busy"));
    auto call = _retrying->PostJsonAsync(std::string(ServerEndpoints::NoticeList), {}, {});
    // Done without a frame, which proves that no wait was begun: the server did answer, so a 503
    // is not repeated.
    EXPECT_TRUE(call.IsCompleted());
    EXPECT_EQ(call.Result().ErrorKind, ServerErrorKind::Http);
    EXPECT_EQ(_http.Requests().size(), 1u);
    EXPECT_EQ(_prompt.Asked(), 0);
}

TEST_F(RetryingClientTest, CallsThatFailTogetherShareOneQuestionAndAllGoOnAfterRetry)
{
    AnswerWith(Testing::NoAnswer());
    auto first = _retrying->PostJsonAsync(std::string(ServerEndpoints::Save), {}, {});
    auto second = _retrying->PostJsonAsync(std::string(ServerEndpoints::LoadAll), {}, {});
    RunUntilAsked(first);
    // Gives the second call time to use up its attempts as well and join the open question instead
    // of opening another.
    Frames(5);
    EXPECT_EQ(_prompt.Asked(), 1);

    // Set before the answer, so that the new cycle finds a working server. One answer serves both
    // calls, as saving and loading read the same form of text.
    AnswerEnvelope(ServerEndpoints::LoadAll, Envelope());
    _prompt.Answer(true);
    EXPECT_TRUE(Finish(first).IsSuccess());
    EXPECT_TRUE(Finish(second).IsSuccess());
    EXPECT_EQ(_prompt.Asked(), 1);
}

TEST_F(RetryingClientTest, ADurableSaveQuestionWaitsForTheOpenOne)
{
    AnswerWith(Testing::NoAnswer());
    auto call = _retrying->PostJsonAsync(std::string(ServerEndpoints::LoadAll), {}, {});
    RunUntilAsked(call);
    // Asked while the other question is open, so the count below stays at 1: it waits its turn and
    // does not share the answer, since it is a question of another kind.
    auto durable = _questions->AskCriticalSaveRetryAsync(false, {});
    EXPECT_EQ(_prompt.Asked(), 1);
    _prompt.Answer(false);
    EXPECT_EQ(Finish(call).ErrorKind, ServerErrorKind::Network);
    // Answering the first question lets the waiting one open by itself.
    EXPECT_EQ(_prompt.Asked(), 2);
    EXPECT_FALSE(_prompt.LastAllowCancel());
    _prompt.Answer(true);
    EXPECT_TRUE(Finish(durable));
}

TEST_F(RetryingClientTest, WithoutAPromptTheQuestionAnswersNo)
{
    _questions->SetPrompt(nullptr);
    AnswerWith(Testing::NoAnswer());
    auto response = Finish(_retrying->PostJsonAsync(std::string(ServerEndpoints::LoadAll), {}, {}));
    EXPECT_EQ(response.ErrorKind, ServerErrorKind::Network);
    // The missing prompt affects only the question; the three attempts are still made before it.
    EXPECT_EQ(_http.Requests().size(), 3u);
}

} // namespace
