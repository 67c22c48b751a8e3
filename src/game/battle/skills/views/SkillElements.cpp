#include "game/battle/skills/views/SkillElements.h"

#include "engine/assets/TemplateElements.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"

namespace Quellmark {

namespace {

void BuildProjectile(Engine::ElementContext& context)
{
    auto projectile = context.Object().AddComponent<ProjectileFacade>();
    projectile->SetHitGeometry({.Radius = context.Number("hit-radius", 0.5f)});
}

void BuildCircleAreaVfx(Engine::ElementContext& context)
{
    auto view = context.Object().AddComponent<CircleAreaVfxFacade>();
    view->SetVisualRadiusAtUnitScale(context.Number("visual-radius", CircleAreaVfxFacade::DefaultVisualRadius));
}

void BuildAttachedSkillVfx(Engine::ElementContext& context)
{
    context.Object().AddComponent<AttachedSkillVfxFacade>();
}

} // namespace

void RegisterSkillElements()
{
    using Engine::AttributeKind;
    using Engine::TemplateElements;
    if (TemplateElements::IsRegistered("Projectile"))
        return;
    TemplateElements::Register("Projectile", &BuildProjectile, {{"hit-radius", AttributeKind::Number}});
    TemplateElements::Register("CircleAreaVfx", &BuildCircleAreaVfx, {{"visual-radius", AttributeKind::Number}});
    TemplateElements::Register("AttachedSkillVfx", &BuildAttachedSkillVfx);
}

} // namespace Quellmark
