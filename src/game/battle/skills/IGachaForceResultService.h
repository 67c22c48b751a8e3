#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/SkillId.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark {

// Results that a scripted sequence sets in advance for the next draws and the next merge.
class IGachaForceResultService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGachaForceResultService> Declared{"Quellmark.Battle",
                                                                                          "IGachaForceResultService"};

    virtual ~IGachaForceResultService() = default;

    virtual void EnqueueDrawResults(const std::vector<SkillId>& skillIds) = 0;
    virtual void EnqueueDrawConfigIds(const std::vector<std::int32_t>& configIds) = 0;
    // Replaces a pending merge result.
    virtual void SetNextMergeResult(SkillId skillId) = 0;
    virtual std::optional<SkillId> TryDequeueDrawResult() = 0;
    virtual std::optional<SkillId> TryConsumeMergeResult() = 0;
    virtual void Clear() = 0;
    virtual std::int32_t PendingDrawCount() const = 0;
};

} // namespace Quellmark
