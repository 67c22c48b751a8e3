/*
 * Makes units and their views available to the template system. Register adds the element types,
 * the "Unit" element with its attributes, and the facade and view classes that templates refer to
 * by name. BuildUnit then runs for a "Unit" element and turns its attributes into a transform and
 * one movement component.
 */
#include "game/battle/units/UnitTemplates.h"

#include "engine/assets/AnimationElements.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/assets/TemplateElements.h"
#include "engine/assets/WorldElements.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/units/AssaultMovementComponent.h"
#include "game/battle/units/KeycatCopyElementView.h"
#include "game/battle/units/OrbitMovementComponent.h"
#include "game/battle/units/StationedMovementComponent.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitManaBarView.h"
#include "game/battle/units/VoidlingFacade.h"

namespace Quellmark {
namespace {

void BuildUnit(Engine::ElementContext& context)
{
    auto& transform = context.Object().Transform();
    const auto position = context.Vector("position");
    transform.SetLocalPosition({position.X, position.Y, 0});
    // A template that gives no scale gets a scale of one.
    transform.SetLocalScale(context.Vector("scale", Engine::Vector2::One()));
    // The names must match the list in Register. A name added there without a branch here would
    // end up as stationed movement.
    const auto movement = context.Choice("movement");
    if (movement == "assault")
        context.Object().AddComponent<AssaultMovementComponent>();
    else if (movement == "orbit")
        context.Object().AddComponent<OrbitMovementComponent>();
    else
        context.Object().AddComponent<StationedMovementComponent>();
}

} // namespace

void UnitTemplates::Register()
{
    // The initializer of a local static runs once, even with several threads, so repeated calls to
    // Register add nothing twice.
    static const bool registered = [] {
        Engine::RegisterWorldElements();
        Engine::RegisterAnimationElements();
        Engine::TemplateElements::Register("Unit", &BuildUnit,
                                           {{"movement", {"assault", "orbit", "stationed"}, true},
                                            {"position", Engine::AttributeKind::Vector2},
                                            {"scale", Engine::AttributeKind::Vector2}});
        Engine::TemplateClasses::Register<UnitFacade>("UnitFacade");
        Engine::TemplateClasses::Register<UnitManaBarView>("UnitManaBarView");
        Engine::TemplateClasses::Register<KeycatCopyElementView>("KeycatCopyElementView");
        Engine::TemplateClasses::Register<VoidlingFacade>("VoidlingFacade");
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
