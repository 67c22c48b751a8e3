#pragma once

#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// Opens a unit's info when the player taps it where it stands on the board. The battle's tick updates
// it every frame; it acts only between Start and Stop, which frame a run.
class IUnitTapInfoService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IUnitTapInfoService> Declared{"Quellmark.Contracts",
                                                                                     "IUnitTapInfoService"};

    virtual ~IUnitTapInfoService() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Update(float deltaTime) = 0;
};

} // namespace Quellmark::Contracts
