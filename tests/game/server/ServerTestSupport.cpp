/*
 * Helpers for the server tests: a retry prompt that the test answers by hand, builders for
 * envelopes and HTTP outcomes, and readers that take a recorded request apart.
 */
#include "game/server/ServerTestSupport.h"

namespace Testing {

// Each question replaces the open one, so Answer reaches only the latest.
Engine::Task<bool> ManualRetryPrompt::AskNetworkRetryAsync()
{
    ++_asked;
    _open = std::make_shared<Engine::CompletionSource<bool>>();
    return _open->Task();
}

Engine::Task<bool> ManualRetryPrompt::AskCriticalSaveRetryAsync(bool allowCancel, Engine::CancellationToken)
{
    _lastAllowCancel = allowCancel;
    return AskNetworkRetryAsync();
}

// Needs a question asked before. The local copy keeps the source alive if the resumed code asks
// again at once and replaces _open.
void ManualRetryPrompt::Answer(bool retry)
{
    auto open = _open;
    open->TrySetResult(retry);
}

std::string EncodedEnvelope(const Quellmark::Server::AesServerPayloadCodec& codec, std::string_view endpoint,
                            Engine::JsonValue envelope)
{
    return codec.EncodeResponse(endpoint, envelope.ToText());
}

Engine::JsonValue Envelope(std::int32_t code, Engine::JsonValue data, bool hasError, std::int64_t utcTime)
{
    Engine::JsonValue envelope = Engine::JsonValue::MakeObject();
    envelope["code"] = Engine::JsonValue(code);
    envelope["message"] = Engine::JsonValue(std::string(hasError ? "refused" : ""));
    envelope["hasError"] = Engine::JsonValue(hasError);
    envelope["utcTime"] = Engine::JsonValue(utcTime);
    envelope["data"] = std::move(data);
    return envelope;
}

Engine::HttpResponse Answered(int status, std::string body)
{
    return {Engine::HttpOutcome::Answered, status, std::move(body), {}};
}

Engine::HttpResponse NoAnswer()
{
    return {Engine::HttpOutcome::NoAnswer, 0, {}, "Connection refused"};
}

Engine::HttpResponse TimedOut()
{
    return {Engine::HttpOutcome::TimedOut, 0, {}, "Timeout was reached"};
}

std::string PathOf(const Engine::HttpRequest& request)
{
    const auto start = request.Url.find("/v1/");
    return start == std::string::npos ? request.Url : request.Url.substr(start);
}

// The codec takes the path along with the body, so decoding uses the one the request was sent to.
Engine::JsonValue RequestJson(const Quellmark::Server::AesServerPayloadCodec& codec, const Engine::HttpRequest& request)
{
    return Engine::JsonValue::Parse(codec.DecodeRequest(PathOf(request), request.Body, 1 << 20));
}

// The pointer refers into the request and is valid only as long as its headers are.
const std::string* HeaderOf(const Engine::HttpRequest& request, std::string_view name)
{
    for (const auto& header : request.Headers)
        if (header.Name == name)
            return &header.Value;
    return nullptr;
}

} // namespace Testing
