#pragma once

#include "engine/core/Vector2.h"
#include "game/data/types/CombatTypes.h"

namespace Quellmark {

// A pooled fighter on the board as the other side sees it: enemies answer Hostile, allied voidlings Ally.
class IFactionMember
{
public:
    virtual ~IFactionMember() = default;

    virtual Quellmark::Faction Faction() const = 0;
    virtual Engine::Vector2 Position() const = 0;
    virtual bool IsAlive() const = 0;
};

} // namespace Quellmark
