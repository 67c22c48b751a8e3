#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// The one way into a Horde battle: today's theme at its current difficulty, for one daily challenge.
class IHordeRunLauncher
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IHordeRunLauncher> Declared{"Quellmark.Contracts",
                                                                                   "IHordeRunLauncher"};

    virtual ~IHordeRunLauncher() = default;

    // False, after a toast, when there is no stage to play or no challenge left.
    virtual bool TryStartRun() = 0;
};

} // namespace Quellmark::Contracts
