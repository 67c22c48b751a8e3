#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

#include <memory>

namespace Quellmark::Contracts {
class IRetryPrompt;
}

namespace Quellmark::Server {

// Puts the retry questions of the server client and of durable saves on the one retry popup, one at
// a time. Calls that fail while a network question is open share that question and its answer; a
// durable-save question waits until the open question is answered and then asks on its own. Without
// a prompt, or when the prompt fails or is cancelled, the answer is false.
class RetryQuestions final : public std::enable_shared_from_this<RetryQuestions>
{
public:
    explicit RetryQuestions(Contracts::IRetryPrompt* prompt);

    void SetPrompt(Contracts::IRetryPrompt* prompt) { _prompt = prompt; }

    Engine::Task<bool> AskNetworkRetryAsync();
    Engine::Task<bool> AskCriticalSaveRetryAsync(bool allowCancel, Engine::CancellationToken cancellation);

private:
    Engine::Task<bool> AskNetworkInTurnAsync();
    Engine::Task<> WaitTurnAsync();
    static Engine::Task<bool> AnswerOf(Engine::Task<bool> question);

    Contracts::IRetryPrompt* _prompt;
    // The question on the popup now, and the network question that failing calls share.
    Engine::Task<bool> _open;
    Engine::Task<bool> _network;
};

} // namespace Quellmark::Server
