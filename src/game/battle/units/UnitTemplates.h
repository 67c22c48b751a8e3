#pragma once

namespace Quellmark {

// Lets the unit templates (content/templates/battle/units) build a unit's object with its movement,
// name the unit view, its mana bar and the allied voidling view, and build their world sprites and
// animators:
//
//     <Unit view="UnitFacade" name="Torch" movement="assault"> ... </Unit>
//
// movement is "assault" (chases enemies), "orbit" (circles the bunker) or "stationed" (holds its post).
// Registers once; a second call does nothing.
class UnitTemplates final
{
public:
    UnitTemplates() = delete;
    static void Register();
};

} // namespace Quellmark
