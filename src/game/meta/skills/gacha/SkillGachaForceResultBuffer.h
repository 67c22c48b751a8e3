#pragma once

#include "game/contracts/tutorial/ISkillGachaForceResultService.h"

#include <optional>

namespace Quellmark {

// The one pull result that the tutorial fixes for the skill gacha's next pull; it is not saved.
class SkillGachaForceResultBuffer final : public Contracts::ISkillGachaForceResultService
{
public:
    bool HasPendingResult() const override { return _pending.has_value(); }
    void EnqueueForcedResult(const std::vector<std::int32_t>& skillConfigIds, std::int32_t forcedGold) override;
    std::optional<Contracts::ForcedSkillGachaResult> TryConsumeForced() override;
    void Clear() override { _pending.reset(); }

private:
    std::optional<Contracts::ForcedSkillGachaResult> _pending;
};

} // namespace Quellmark
