#include "game/battle/enemies/EnemyTemplates.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/assets/WorldElements.h"
#include "game/battle/enemies/EnemyFacade.h"

namespace Quellmark {

void EnemyTemplates::Register()
{
    static const bool registered = [] {
        Engine::RegisterWorldElements();
        Engine::RegisterAnimationElements();
        Engine::TemplateClasses::Register<EnemyFacade>("EnemyFacade");
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
