/*
 * Sends one encoded POST per call and turns what comes back into an UntypedServerResponse.
 * PostJsonAsync builds body and headers, waits for the HTTP layer and hands the answer to
 * Classify, which looks at the transport outcome first, then the HTTP status, then the envelope's
 * own error flag. Encoding and connection failures come back as responses with an ErrorKind, while
 * an empty endpoint and a cancellation are thrown. This object and the codec, token source and
 * HTTP client it refers to must live until the call ends.
 */
#include "game/server/WebRequestServerHttpClient.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "game/server/wire/IServerPayloadCodec.h"
#include "game/server/wire/ServerEndpointPolicy.h"
#include "game/server/wire/ServerJson.h"

#include <fmt/format.h>

namespace Quellmark::Server {

namespace Detail {

std::string UnreadableAnswerMessage(std::string_view endpoint)
{
    return fmt::format("응답 파싱 실패: {}", endpoint);
}

std::string HttpFailureMessage(std::int32_t status)
{
    // Ends in a colon and a space because Classify appends the transport's error text: 503 with
    // "Service Unavailable" gives "HTTP 503: Service Unavailable".
    return fmt::format("HTTP {}: ", status);
}

} // namespace Detail

// Device details are read once here and kept, so the device object is not needed after
// construction.
WebRequestServerHttpClient::WebRequestServerHttpClient(ServerConfig config, const IServerPayloadCodec& codec,
                                                       const IServerAccessTokenSource& tokenSource,
                                                       Engine::IHttpClient& http, const Engine::IDeviceInfo& device)
    : _config(std::move(config))
    , _codec(codec)
    , _tokenSource(tokenSource)
    , _http(http)
    , _deviceId(device.UniqueId())
    , _model(device.Model())
    , _operatingSystem(device.OperatingSystem())
    , _appVersion(device.AppVersion())
{}

Engine::Task<UntypedServerResponse> WebRequestServerHttpClient::PostJsonAsync(std::string endpoint,
                                                                              Engine::JsonValue body,
                                                                              Engine::CancellationToken cancellation)
{
    if (endpoint.empty())
        throw Engine::ArgumentError("endpoint must not be empty (parameter 'endpoint')");

    Engine::HttpRequest request;
    request.Url = _config.BuildUrl(endpoint);
    request.TimeoutSeconds = _config.RequestTimeoutSeconds();
    try
    {
        // A missing body becomes an empty object so that the device id has a place: null is
        // encoded as an object holding just deviceUniqId. An array or a plain value raises
        // FormatError, which the handler below turns into a Parse failure before anything is sent.
        Engine::JsonValue object = body.IsNull() ? Engine::JsonValue::MakeObject() : std::move(body);
        if (!object.IsObject())
            throw Engine::FormatError("the request record is not a JSON object");
        object.AsObject().Set("deviceUniqId", Engine::JsonValue(_deviceId));
        request.Body = _codec.EncodeRequest(endpoint, object.ToText());
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Error("[Server] {} 요청 인코딩 실패: {}", endpoint, failure.what());
        co_return UntypedServerResponse::Failure(ServerErrorKind::Parse, 0,
                                                 fmt::format("요청 인코딩 실패: {}", endpoint));
    }

    request.Headers = {
        {"Content-Type", std::string(_codec.ContentType(endpoint))},
        {"Platform", std::string(Platform)},
        {"AppVersion", _appVersion},
        {"ModelNo", _model},
        {"ModelOS", _operatingSystem},
    };
    if (ServerEndpointPolicy::RequiresAuthentication(endpoint))
    {
        std::string token = _tokenSource.GetAccessToken();
        // Without a token the request still goes out, just without this header, and the server's
        // answer decides the outcome.
        if (!token.empty())
            request.Headers.push_back({"Authorization", "Bearer " + token});
    }

    // Whatever the HTTP layer raises, an address it cannot use among them, ends the call as one that
    // found no connection; only the caller's cancellation goes on as it is.
    Engine::HttpResponse answer;
    // Optional rather than a plain string, so an exception with an empty text still counts as
    // raised and ends as "connection error".
    std::optional<std::string> raised;
    try
    {
        answer = co_await _http.PostAsync(std::move(request), cancellation);
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (const std::exception& failure)
    {
        raised = failure.what();
    }
    if (raised)
        co_return UntypedServerResponse::Failure(ServerErrorKind::Network, 0,
                                                 raised->empty() ? std::string("connection error") : *raised);
    co_return Classify(endpoint, answer);
}

UntypedServerResponse WebRequestServerHttpClient::Classify(const std::string& endpoint,
                                                           const Engine::HttpResponse& answer) const
{
    const int status = answer.Status;
    const std::string& error = answer.Error;
    // An answer without a body, as after a refused connection, decodes as a missing one.
    std::optional<std::string_view> raw;
    // Stays unset for NoAnswer alone; an answered call with an empty body passes an empty text.
    // The view points into the answer, which outlives its use here.
    if (answer.Outcome != Engine::HttpOutcome::NoAnswer)
        raw = answer.Body;
    const std::string decoded = _codec.DecodeResponse(endpoint, raw);
    switch (answer.Outcome)
    {
    case Engine::HttpOutcome::TimedOut:
        return UntypedServerResponse::Failure(ServerErrorKind::Timeout, status,
                                              fmt::format("요청 타임아웃: {}", endpoint));
    case Engine::HttpOutcome::NoAnswer:
        return UntypedServerResponse::Failure(ServerErrorKind::Network, status,
                                              error.empty() ? std::string("connection error") : error);
    case Engine::HttpOutcome::Answered: break;
    default:
        return UntypedServerResponse::Failure(ServerErrorKind::Parse, status,
                                              error.empty() ? std::string("data processing error") : error);
    }

    std::optional<UntypedServerResponse> envelope = ServerJson::TryDeserialize<UntypedServerResponse>(decoded);
    // The status is judged before readability: a 404 with an unreadable body is an Http failure,
    // not a Parse one. With a readable envelope its other fields are kept, but HasError is forced
    // on even if the server left it off.
    if (status >= 400)
    {
        if (!envelope)
            return UntypedServerResponse::Failure(ServerErrorKind::Http, status,
                                                  Detail::HttpFailureMessage(status) + error);
        envelope->ErrorKind = ServerErrorKind::Http;
        envelope->HttpStatus = status;
        envelope->HasError = true;
        return std::move(*envelope);
    }
    if (!envelope)
        return UntypedServerResponse::Failure(ServerErrorKind::Parse, status,
                                              Detail::UnreadableAnswerMessage(endpoint));
    // Kind and status are set from this call, over anything the body said. A 200 whose envelope
    // has HasError set is a Server error; without it the kind is None.
    envelope->ErrorKind = envelope->HasError ? ServerErrorKind::Server : ServerErrorKind::None;
    envelope->HttpStatus = status;
    return std::move(*envelope);
}

} // namespace Quellmark::Server
