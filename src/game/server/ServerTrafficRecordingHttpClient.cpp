/*
 * Brackets a server call with BeginRequest and CompleteRequest of the recorder, linked by the
 * number the first returns. The wrapped client's response goes back to the caller as it came,
 * while the recorder gets text copies of the body and the answer.
 */
#include "game/server/ServerTrafficRecordingHttpClient.h"

#include "engine/core/Error.h"
#include "engine/core/Record.h"
#include "game/server/ServerTrafficRecorder.h"
#include "game/server/wire/ServerEndpointPolicy.h"

#include <chrono>
#include <exception>

namespace Quellmark::Server {

namespace {

using Clock = std::chrono::steady_clock;

// Uses a steady clock, so a change of the device's time during a call cannot distort the latency.
double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A free coroutine with parameters by value: its frame holds the inner client, the endpoint and
// the body, so a waiting call does not depend on the wrapper object still existing.
Engine::Task<UntypedServerResponse> RecordedCall(std::shared_ptr<IServerHttpClient> inner,
                                                 ServerTrafficRecorder* recorder, std::string endpoint,
                                                 Engine::JsonValue body, Engine::CancellationToken cancellation)
{
    // The body is turned into text here, before it is moved into PostJsonAsync. The record thus
    // shows the body as handed in, before the inner client adds to it or enciphers it.
    const auto id =
        recorder->BeginRequest(endpoint, RecordedBodyText(body), ServerEndpointPolicy::ShouldEncrypt(endpoint),
                               ServerEndpointPolicy::RequiresAuthentication(endpoint));
    const auto start = Clock::now();
    std::exception_ptr cancelled;
    UntypedServerResponse response;
    try
    {
        response = co_await inner->PostJsonAsync(endpoint, std::move(body), std::move(cancellation));
    }
    catch (const Engine::CancelledError&)
    {
        cancelled = std::current_exception();
    }
    if (cancelled)
    {
        recorder->CompleteRequest(id, ServerTrafficStatus::Canceled, MillisecondsSince(start), 0, 0,
                                  "요청이 취소되었습니다.", ServerErrorKind::Canceled, {});
        std::rethrow_exception(cancelled);
    }
    recorder->CompleteRequest(id, response.IsSuccess() ? ServerTrafficStatus::Success : ServerTrafficStatus::Failed,
                              MillisecondsSince(start), response.HttpStatus, response.Code, response.Message,
                              response.ErrorKind, RecordedBodyText(Engine::ToJson(response)));
    co_return response;
}

} // namespace

std::string RecordedBodyText(const Engine::JsonValue& body)
{
    if (body.IsNull())
        return "{}";
    try
    {
        return body.ToPrettyText();
    }
    catch (const std::exception& error)
    {
        // Returns the error as text, so a body that cannot be printed does not make the call
        // itself fail.
        return std::string("// 직렬화 실패: ") + error.what();
    }
}

ServerTrafficRecordingHttpClient::ServerTrafficRecordingHttpClient(std::shared_ptr<IServerHttpClient> inner,
                                                                   ServerTrafficRecorder* recorder)
    : _inner(std::move(inner))
    , _recorder(recorder)
{
    // The member is tested, not the parameter, which has already been moved from and would read as
    // null.
    if (!_inner)
        throw Engine::ArgumentNullError("inner");
    if (!_recorder)
        throw Engine::ArgumentNullError("recorder");
}

Engine::Task<UntypedServerResponse>
ServerTrafficRecordingHttpClient::PostJsonAsync(std::string endpoint, Engine::JsonValue body,
                                                Engine::CancellationToken cancellation)
{
    return RecordedCall(_inner, _recorder, std::move(endpoint), std::move(body), std::move(cancellation));
}

} // namespace Quellmark::Server
