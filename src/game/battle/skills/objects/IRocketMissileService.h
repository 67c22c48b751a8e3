#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

struct RocketGiantSpawnData;
struct RocketMissileSpawnData;

// The rockets of the rocket unit: rockets that curve to a point and explode into split rockets, and
// giant rockets that cross the board hitting what they touch.
class IRocketMissileService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IRocketMissileService> Declared{"Quellmark.Battle",
                                                                                       "IRocketMissileService"};

    virtual ~IRocketMissileService() = default;

    virtual std::int32_t ActiveCount() const = 0;
    virtual void Launch(const RocketMissileSpawnData& data) = 0;
    virtual void LaunchGiant(const RocketGiantSpawnData& data) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
};

} // namespace Quellmark
