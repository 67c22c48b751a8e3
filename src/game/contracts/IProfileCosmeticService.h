#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The profile's icons and frames, as far as a visit to the lobby reaches them.
class IProfileCosmeticService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IProfileCosmeticService> Declared{"Quellmark.Contracts",
                                                                                         "IProfileCosmeticService"};

    virtual ~IProfileCosmeticService() = default;

    // Removes the timed frame effects that have run out.
    virtual void SweepExpiredFrameEffects() = 0;
};

} // namespace Quellmark::Contracts
