#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

struct PsionicStormSpawnData;

// The storm areas of the lightning unit: fixed circles that strike what stands in them at each period.
class IPsionicStormService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IPsionicStormService> Declared{"Quellmark.Battle",
                                                                                      "IPsionicStormService"};

    virtual ~IPsionicStormService() = default;

    virtual std::int32_t ActiveCount() const = 0;
    // Nothing without a duration; fails with the pool's error when the storm's template has no pool.
    virtual void Spawn(const PsionicStormSpawnData& data) = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void DespawnAll() = 0;
};

} // namespace Quellmark
