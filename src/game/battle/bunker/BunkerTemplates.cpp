/*
 * Makes the bunker prefab's building blocks known by name: the engine's world, animation and UI
 * elements first, then the two game classes.
 */
#include "game/battle/bunker/BunkerTemplates.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/assets/UiElements.h"
#include "engine/assets/WorldElements.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/ui/PlayerHealthBarView.h"

namespace Quellmark {

void BunkerTemplates::Register()
{
    // The static's initializer runs on the first call; if it throws, C++ runs it again on the
    // next.
    static const bool registered = [] {
        Engine::RegisterWorldElements();
        Engine::RegisterAnimationElements();
        Engine::UiElements::Register();
        Engine::TemplateClasses::Register<PlayerFacade>("PlayerFacade");
        Engine::TemplateClasses::Register<PlayerHealthBarView>("PlayerHealthBarView");
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
