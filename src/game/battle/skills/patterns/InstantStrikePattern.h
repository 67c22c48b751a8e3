#pragma once

#include "game/battle/skills/patterns/IAttackPattern.h"

namespace Quellmark {

// Strikes the nearest enemy in range at once, with the row's impact effect on it.
class InstantStrikePattern final : public IAttackPattern
{
public:
    bool Execute(const AttackContext& context) override;
    bool StrikesOnlyInRange() const override { return true; }
    bool IsPersistent() const override { return false; }
};

} // namespace Quellmark
