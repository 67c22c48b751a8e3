#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/records/ArkResults.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The Ark mode's gachas, as far as the other Ark services reach them: the free pick of a cleared stage
// and what is left to draw.
class IArkGachaService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkGachaService> Declared{"Quellmark.Contracts",
                                                                                  "IArkGachaService"};

    virtual ~IArkGachaService() = default;

    // A drawn pick is waiting for the player.
    virtual bool HasPending() const = 0;
    // Draws the candidates of that gacha for free and keeps them as the waiting pick; a failure, with a
    // toast, when it has no candidate.
    virtual ArkGachaDrawResult DrawFree(std::int32_t gachaId) = 0;
    // The Ark cards and modules that the gachas can still hand out, which caps the Ark keys a grant
    // may hold.
    virtual std::int32_t CountAvailableGachaItems() const = 0;
    // Recomputes the gachas' red dots.
    virtual void RefreshRedDots() = 0;
};

} // namespace Quellmark::Contracts
