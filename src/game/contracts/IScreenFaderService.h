#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

#include <optional>

namespace Quellmark::Contracts {

// The full-screen cover that hides scene swaps: the game starts covered, and the flow fades it out
// (to opaque) and in (to clear) around every change of scene.
class IScreenFaderService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IScreenFaderService> Declared{"Quellmark.Contracts",
                                                                                     "IScreenFaderService"};

    virtual ~IScreenFaderService() = default;

    // Without a duration the cover's own default applies. A cancelled wait ends quietly.
    virtual Engine::Task<> FadeOutAsync(std::optional<float> duration = {},
                                        Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<> FadeInAsync(std::optional<float> duration = {},
                                       Engine::CancellationToken cancellation = {}) = 0;
    virtual void SetCovered(bool covered) = 0;
    virtual bool IsCovered() const = 0;
};

} // namespace Quellmark::Contracts
