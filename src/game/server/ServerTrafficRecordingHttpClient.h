#pragma once

#include "game/server/IServerHttpClient.h"

#include <memory>

namespace Quellmark::Server {

class ServerTrafficRecorder;

// Passes every call on to the client it wraps and records it: the request as it starts, then its
// outcome, time and answer as it ends. A cancelled call is recorded as such and still ends cancelled;
// any other failure of the inner client passes through and leaves its entry in flight.
class ServerTrafficRecordingHttpClient final : public IServerHttpClient
{
public:
    // Throws ArgumentNullError "inner" or "recorder" for a missing one; the recorder must outlive
    // the calls.
    ServerTrafficRecordingHttpClient(std::shared_ptr<IServerHttpClient> inner, ServerTrafficRecorder* recorder);

    Engine::Task<UntypedServerResponse> PostJsonAsync(std::string endpoint, Engine::JsonValue body,
                                                      Engine::CancellationToken cancellation) override;

private:
    std::shared_ptr<IServerHttpClient> _inner;
    ServerTrafficRecorder* _recorder;
};

// A recorded body: "{}" for none, else indented JSON.
std::string RecordedBodyText(const Engine::JsonValue& body);

} // namespace Quellmark::Server
