#pragma once

#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// A pull's outcome fixed in advance: these skills, an id listed twice counting twice, and this gold.
struct ForcedSkillGachaResult
{
    std::vector<std::int32_t> SkillConfigIds;
    std::int32_t Gold = 0;
};

// The result that the next pull of the lobby's skill gacha must give. It holds one, not a queue.
class ISkillGachaForceResultService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkillGachaForceResultService> Declared{
        "Quellmark.Tutorial", "ISkillGachaForceResultService"};

    virtual ~ISkillGachaForceResultService() = default;

    virtual bool HasPendingResult() const = 0;
    // Replaces a pending one; negative gold counts as 0.
    virtual void EnqueueForcedResult(const std::vector<std::int32_t>& skillConfigIds, std::int32_t forcedGold) = 0;
    // Hands out the pending result and forgets it; nothing when none is pending.
    virtual std::optional<ForcedSkillGachaResult> TryConsumeForced() = 0;
    virtual void Clear() = 0;
};

} // namespace Quellmark::Contracts
