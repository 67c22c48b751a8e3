#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Quellmark::Contracts {

// The result that the next pull of the lobby's skill gacha must give.
class ISkillGachaForceResultService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillGachaForceResultService> Declared{
        "Quellmark.Tutorial", "ISkillGachaForceResultService"};

    virtual ~ISkillGachaForceResultService() = default;

    // Replaces a pending one; negative gold counts as 0.
    virtual void EnqueueForcedResult(const std::vector<std::int32_t>& skillConfigIds, std::int32_t forcedGold) = 0;
};

} // namespace Quellmark::Contracts
