/*
 * Ties the names EnemyFacade and EnemyProjectile to the code that serves them in templates, next
 * to the engine's own world and animation elements.
 */
#include "game/battle/enemies/EnemyTemplates.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/assets/TemplateElements.h"
#include "engine/assets/WorldElements.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemyProjectileFacade.h"

namespace Quellmark {

namespace {

void BuildEnemyProjectile(Engine::ElementContext& context)
{
    auto projectile = context.Object().AddComponent<EnemyProjectileFacade>();
    // Without a hit-radius attribute the default radius applies; the hit centre is not offset.
    projectile->SetHitGeometry(
        {.CenterOffset = {}, .Radius = context.Number("hit-radius", EnemyProjectileHitGeometry::DefaultRadius)});
}

} // namespace

void EnemyTemplates::Register()
{
    // The initializer of a static local runs once even when threads arrive together, and runs
    // again on a later call if it threw.
    static const bool registered = [] {
        Engine::RegisterWorldElements();
        Engine::RegisterAnimationElements();
        Engine::TemplateClasses::Register<EnemyFacade>("EnemyFacade");
        Engine::TemplateElements::Register("EnemyProjectile", &BuildEnemyProjectile,
                                           {{"hit-radius", Engine::AttributeKind::Number}});
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
