#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The counted, blocking loading indicator: the first show opens the spinner and the last hide closes
// it. While it is counted it blocks input, also when its visual is suspended.
class ILoadingIndicatorService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ILoadingIndicatorService> Declared{"Quellmark.Contracts",
                                                                                          "ILoadingIndicatorService"};

    virtual ~ILoadingIndicatorService() = default;

    virtual bool IsBlocking() const = 0;
    // Completes once the spinner is up.
    virtual Engine::Task<> ShowAsync(Engine::CancellationToken cancellation) = 0;
    virtual void Hide() = 0;
    virtual void SuspendVisual() = 0;
    virtual void ResumeVisual() = 0;
};

} // namespace Quellmark::Contracts
