#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>

namespace Engine {
class RenderTarget;
}

namespace Quellmark::Contracts {

// A small scripted fight of one unit, looped, drawn into a texture that the unit detail popup shows.
// It runs in a world of its own: it never touches a running battle or the player's records.
class IUnitCombatPreviewService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitCombatPreviewService> Declared{"Quellmark.Contracts",
                                                                                           "IUnitCombatPreviewService"};

    virtual ~IUnitCombatPreviewService() = default;

    // Whether the unit has a scripted fight; the popup leaves the preview page out when it has none.
    virtual bool IsSupported(std::int32_t unitConfigId) const = 0;
    // The texture the fight draws into, or null when no preview could be opened. Opening the unit
    // already shown resumes it; opening another closes the one shown first.
    virtual Engine::Task<std::shared_ptr<Engine::RenderTarget>> OpenPreviewAsync(std::int32_t unitConfigId,
                                                                                 Engine::CancellationToken token) = 0;
    // Pausing keeps the fight as it stands and stops drawing it.
    virtual void SetPaused(bool paused) = 0;
    virtual void ClosePreview() = 0;
};

} // namespace Quellmark::Contracts
