/*
 * Holds one forced pull and hands it out once; enqueuing again before it is consumed replaces it,
 * and negative gold becomes 0.
 */
#include "game/meta/skills/gacha/SkillGachaForceResultBuffer.h"

#include <algorithm>

namespace Quellmark {

void SkillGachaForceResultBuffer::EnqueueForcedResult(const std::vector<std::int32_t>& skillConfigIds,
                                                      std::int32_t forcedGold)
{
    _pending = Contracts::ForcedSkillGachaResult{.SkillConfigIds = skillConfigIds, .Gold = std::max(0, forcedGold)};
}

std::optional<Contracts::ForcedSkillGachaResult> SkillGachaForceResultBuffer::TryConsumeForced()
{
    auto result = std::move(_pending);
    // A moved-from optional still counts as filled, so without this reset HasPendingResult would
    // stay true.
    _pending.reset();
    return result;
}

} // namespace Quellmark
