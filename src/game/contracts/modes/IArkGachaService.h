#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// The Ark mode's gachas, as far as the result of a cleared stage reaches them: the free pick it offers.
class IArkGachaService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkGachaService> Declared{"Quellmark.Contracts",
                                                                                  "IArkGachaService"};

    virtual ~IArkGachaService() = default;

    // A drawn pick is waiting for the player.
    virtual bool HasPending() const = 0;
    // Draws the candidates of that gacha for free and keeps them as the waiting pick; false, with a
    // toast, when it has no candidate.
    virtual bool DrawFree(std::int32_t gachaId) = 0;
};

} // namespace Quellmark::Contracts
