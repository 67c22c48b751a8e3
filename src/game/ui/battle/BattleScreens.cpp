#include "game/ui/battle/BattleScreens.h"

#include "engine/assets/AnimationElements.h"

namespace Quellmark::Ui {

// The battle's screens, views and parts register themselves in their own files; the panels' effects
// are particles, whose elements the templates need first.
void BattleScreens::Register()
{
    static const bool registered = [] {
        Engine::RegisterAnimationElements();
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark::Ui
