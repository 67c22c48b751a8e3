#pragma once

#include "engine/scene/Handle.h"
#include "game/data/types/UnitTypes.h"

#include <memory>

namespace Quellmark {

class ActiveUnit;
class EnemyFacade;

// How one kind of unit skill acts when its unit casts. The unit service keeps one per skill type and
// runs it once the cast's effect delay has passed.
class IUnitSkillBehaviour
{
public:
    virtual ~IUnitSkillBehaviour() = default;

    virtual UnitSkillType Type() const = 0;
    // The target is the one chosen at the cast; it may be none, or have died during the delay.
    virtual void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) = 0;
};

} // namespace Quellmark
