#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// Asks the player whether to try a failed server call again, on the network retry popup. Either
// question answers true for "try again"; a popup closed without an answer, or one that cannot be
// opened, answers false.
class IRetryPrompt
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRetryPrompt> Declared{"Quellmark.Contracts", "IRetryPrompt"};

    virtual ~IRetryPrompt() = default;

    // After a call kept failing for want of a connection.
    virtual Engine::Task<bool> AskNetworkRetryAsync() = 0;
    // After a save that must reach the server did not. Without `allowCancel` the second button quits
    // the game instead of answering false.
    virtual Engine::Task<bool> AskCriticalSaveRetryAsync(bool allowCancel, Engine::CancellationToken cancellation) = 0;
};

} // namespace Quellmark::Contracts
