/*
 * Keeps retry questions in line behind `_open`, the one on the popup: an asker waits in
 * WaitTurnAsync and then, given a prompt, puts its own question there. Network askers share
 * `_network`, which covers the waiting as well, while each save question is its own.
 */
#include "game/server/RetryQuestions.h"

#include "engine/core/Error.h"
#include "game/contracts/IRetryPrompt.h"

namespace Quellmark::Server {

RetryQuestions::RetryQuestions(Contracts::IRetryPrompt* prompt)
    : _prompt(prompt)
{}

Engine::Task<bool> RetryQuestions::AskNetworkRetryAsync()
{
    // A finished question is not reused, so a call that fails after the answer asks anew.
    if (!_network.IsValid() || _network.IsCompleted())
        _network = AskNetworkInTurnAsync();
    return _network;
}

Engine::Task<bool> RetryQuestions::AskNetworkInTurnAsync()
{
    co_await WaitTurnAsync();
    if (!_prompt)
        co_return false;
    _open = AnswerOf(_prompt->AskNetworkRetryAsync());
    co_return co_await _open;
}

Engine::Task<bool> RetryQuestions::AskCriticalSaveRetryAsync(bool allowCancel, Engine::CancellationToken cancellation)
{
    co_await WaitTurnAsync();
    cancellation.ThrowIfCancellationRequested();
    if (!_prompt)
        co_return false;
    _open = AnswerOf(_prompt->AskCriticalSaveRetryAsync(allowCancel, cancellation));
    const bool retry = co_await _open;
    // AnswerOf turns an exception of the prompt into false, so a cancelled caller is told apart
    // from a "no" here.
    cancellation.ThrowIfCancellationRequested();
    co_return retry;
}

Engine::Task<> RetryQuestions::WaitTurnAsync()
{
    // Waiters resume one after another, and each takes the popup before the next one looks.
    while (_open.IsValid() && !_open.IsCompleted())
        co_await AnswerOf(_open);
}

Engine::Task<bool> RetryQuestions::AnswerOf(Engine::Task<bool> question)
{
    try
    {
        co_return co_await question;
    }
    catch (const std::exception&)
    {
        co_return false;
    }
}

} // namespace Quellmark::Server
