#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Modes {

// The Ark season's strength: the shared upgrade level, the tech power that Ark runs deal as their base
// damage, with the bonus of the card-count module, and the bunker's maximum hit points.
class IArkStatService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkStatService> Declared{"Quellmark.Ark", "IArkStatService"};

    virtual ~IArkStatService() = default;

    // 1 plus every upgrade bought on the four tracks.
    virtual std::int32_t UpgradeLevel() const = 0;
    virtual std::int32_t TechPower() const = 0;
    virtual std::int32_t ModuleTechPowerBonus() const = 0;
    virtual std::int32_t BunkerMaxHp() const = 0;
};

} // namespace Quellmark::Modes
