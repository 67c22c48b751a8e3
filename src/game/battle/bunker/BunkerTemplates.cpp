#include "game/battle/bunker/BunkerTemplates.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/assets/WorldElements.h"
#include "game/battle/bunker/PlayerFacade.h"

namespace Quellmark {

void BunkerTemplates::Register()
{
    static const bool registered = [] {
        Engine::RegisterWorldElements();
        Engine::RegisterAnimationElements();
        Engine::TemplateClasses::Register<PlayerFacade>("PlayerFacade");
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
