#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"

#include <string_view>

namespace Quellmark::Contracts {

// Named signals that the running tutorial waits for ("Tutorial.Game.Started"). A signal published
// while nobody waits is remembered once, so that a step which starts a moment later still hears it.
class ITutorialSignalService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialSignalService> Declared{"Quellmark.Contracts",
                                                                                        "ITutorialSignalService"};

    virtual ~ITutorialSignalService() = default;

    // Ends at once for an empty name or one that is remembered (which it forgets).
    virtual Engine::Task<> WaitForSignalAsync(std::string_view signal) = 0;
    // `onPublished` runs inside the publish, before any waiter goes on.
    virtual Engine::Task<> WaitForSignalAsync(std::string_view signal, Engine::Callback<void()> onPublished) = 0;
    virtual void Publish(std::string_view signal) = 0;
    // Forgets a remembered publication; whether there was one.
    virtual bool TryConsumePending(std::string_view signal) = 0;
};

} // namespace Quellmark::Contracts
