#pragma once

#include "game/battle/skills/IGachaForceResultService.h"

#include <deque>

namespace Quellmark {

// Holds the draw results queued by a scripted sequence, first in first out, and one merge result.
class GachaForceResultBuffer final : public IGachaForceResultService
{
public:
    void EnqueueDrawResults(const std::vector<SkillId>& skillIds) override;
    void EnqueueDrawConfigIds(const std::vector<std::int32_t>& configIds) override;
    void SetNextMergeResult(SkillId skillId) override;
    std::optional<SkillId> TryDequeueDrawResult() override;
    std::optional<SkillId> TryConsumeMergeResult() override;
    void Clear() override;
    std::int32_t PendingDrawCount() const override;

private:
    std::deque<SkillId> _drawQueue;
    std::optional<SkillId> _mergeResult;
};

} // namespace Quellmark
