/*
 * Buffers scripted outcomes until a draw or merge takes them. Draws queue up in order, while the
 * merge result is a single slot that a later call overwrites. Taking either removes it, so it
 * applies once.
 */
#include "game/battle/skills/GachaForceResultBuffer.h"

namespace Quellmark {

void GachaForceResultBuffer::EnqueueDrawResults(const std::vector<SkillId>& skillIds)
{
    _drawQueue.insert(_drawQueue.end(), skillIds.begin(), skillIds.end());
}

void GachaForceResultBuffer::EnqueueDrawConfigIds(const std::vector<std::int32_t>& configIds)
{
    for (const auto configId : configIds)
        _drawQueue.push_back(SkillId::FromConfigId(configId));
}

void GachaForceResultBuffer::SetNextMergeResult(SkillId skillId)
{
    _mergeResult = skillId;
}

std::optional<SkillId> GachaForceResultBuffer::TryDequeueDrawResult()
{
    if (_drawQueue.empty())
        return std::nullopt;
    const auto result = _drawQueue.front();
    _drawQueue.pop_front();
    return result;
}

std::optional<SkillId> GachaForceResultBuffer::TryConsumeMergeResult()
{
    // Reads and empties the slot in one step, so a second call finds nothing.
    return std::exchange(_mergeResult, std::nullopt);
}

void GachaForceResultBuffer::Clear()
{
    _drawQueue.clear();
    _mergeResult.reset();
}

// Counts queued draws only; a waiting merge result is not included.
std::int32_t GachaForceResultBuffer::PendingDrawCount() const
{
    return static_cast<std::int32_t>(_drawQueue.size());
}

} // namespace Quellmark
