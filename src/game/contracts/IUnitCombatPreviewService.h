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

// The small scripted fight of one unit that the unit detail popup shows on its preview page: a world
// of its own drawn into a texture, which touches neither a running battle nor the player's records.
// One preview is open at a time; opening another unit's closes the one before.
class IUnitCombatPreviewService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitCombatPreviewService> Declared{"Quellmark.Contracts",
                                                                                           "IUnitCombatPreviewService"};

    virtual ~IUnitCombatPreviewService() = default;

    // Whether the unit has a scripted fight; a unit without one gets no preview page.
    virtual bool IsSupported(std::int32_t unitConfigId) const = 0;
    // The texture the fight is drawn into while it plays; null when no preview could be opened.
    virtual Engine::Task<std::shared_ptr<Engine::RenderTarget>> OpenPreviewAsync(std::int32_t unitConfigId,
                                                                                 Engine::CancellationToken token) = 0;
    // Holds the fight where it stands while its page is not shown.
    virtual void SetPaused(bool paused) = 0;
    // Ends the fight and releases its world and texture.
    virtual void ClosePreview() = 0;
};

} // namespace Quellmark::Contracts
