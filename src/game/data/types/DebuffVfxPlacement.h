#pragma once

#include "engine/core/Vector2.h"

namespace Quellmark {

// Where a debuff or enemy-skill effect sits on an enemy: an offset in the enemy's local space and a
// scale. An enemy whose config gave none shows its effects at its origin, unscaled.
struct DebuffVfxPlacement
{
    Engine::Vector2 Offset;
    float Scale = 1;

    bool operator==(const DebuffVfxPlacement&) const = default;
};

} // namespace Quellmark
