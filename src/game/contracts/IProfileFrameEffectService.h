#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/configs/ProfileConfigs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::Contracts {

// One counted profile frame effect.
struct ProfileFrameEffectContribution
{
    std::int32_t FrameId = 0;
    std::string NameKey;
    float Value = 0;
};

// The battle bonuses of the profile frames whose effects count now.
class IProfileFrameEffectService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IProfileFrameEffectService> Declared{
        "Quellmark.Contracts", "IProfileFrameEffectService"};

    virtual ~IProfileFrameEffectService() = default;

    // A fraction of added damage.
    virtual float GetDamageMultiplier() = 0;
    // Percent points of added bunker hit points.
    virtual float GetBunkerHpPercent() = 0;
    virtual const std::vector<ProfileFrameEffectContribution>& GetContributions(ProfileFrameEffectTarget target) = 0;
    virtual bool IsEffectActive(std::int32_t frameId) = 0;
};

} // namespace Quellmark::Contracts
