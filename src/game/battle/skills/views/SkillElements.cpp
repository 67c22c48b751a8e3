/*
 * Connects element names used in templates to builder functions that turn them into components.
 * Each builder gets an ElementContext, adds its component to the context's object and copies in
 * any attributes it reads, mostly with a fallback value. RegisterSkillElements hands the builders
 * to TemplateElements together with the attribute names and kinds they read, so an attribute has
 * to be added both in its builder and in that table. The call has to come before templates using
 * these elements are built.
 */
#include "game/battle/skills/views/SkillElements.h"

#include "engine/assets/TemplateElements.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/TrailEffectFacade.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/IcicleFacade.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/objects/SnowballRollingFacade.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"

namespace Quellmark {

namespace {

void BuildProjectile(Engine::ElementContext& context)
{
    auto projectile = context.Object().AddComponent<ProjectileFacade>();
    // A template without hit-radius gets 0.5; fields of the geometry that are not named here keep
    // their own defaults.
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

void BuildMine(Engine::ElementContext& context)
{
    context.Object().AddComponent<MineFacade>();
}

void BuildGroundZone(Engine::ElementContext& context)
{
    auto zone = context.Object().AddComponent<GroundZoneFacade>();
    zone->SetZoneScaleFactor(context.Number("scale-factor", GroundZoneFacade::DefaultZoneScaleFactor));
    // Fixed scaling is switched on by the presence of the attribute, not by its value, so even a
    // fixed-radius of 0 leads to the SetFixedScale call. The scale factor above is set in both
    // cases.
    if (context.Has("fixed-radius"))
        zone->SetFixedScale(true, context.Number("fixed-radius", GroundZoneFacade::DefaultFixedRadius));
}

void BuildIcicle(Engine::ElementContext& context)
{
    context.Object().AddComponent<IcicleFacade>();
}

void BuildSnowball(Engine::ElementContext& context)
{
    context.Object().AddComponent<SnowballRollingFacade>()->SetCollisionVerticalOffset(
        context.Number("collision-offset"));
}

void BuildPsionicStorm(Engine::ElementContext& context)
{
    context.Object().AddComponent<PsionicStormFacade>();
}

// The beam's look: its width, colours along it and an optional sprite stretched over it.
void BuildLaserLine(Engine::ElementContext& context)
{
    auto line = context.Object().AddComponent<Engine::LineRenderer>();
    // Read first because it doubles as the fallback for the far end: width 0.5 alone gives an even
    // beam of 0.5, while adding end-width 0.1 makes it taper from 0.5 to 0.1.
    const float width = context.Number("width", 0.3f);
    line->SetWidth(width, context.Number("end-width", width));
    // The same scheme as the width: one colour paints the whole beam, two blend along it, and none
    // leaves it white.
    const auto color = context.Color("color", Engine::Color::White());
    line->SetColors(color, context.Color("end-color", color));
    line->SetSprite(context.SpriteOf("sprite"));
    // A missing attribute means additive; whatever else is given ends up as normal blending.
    line->SetBlendMode(context.Choice("blend", "additive") == "additive" ? Engine::BlendMode::Additive
                                                                         : Engine::BlendMode::Normal);
    line->SetSortingLayer(context.Integer("layer"));
    line->SetSortingOrder(context.Integer("order"));
    // Two points, the start and the end, are enough for a straight beam.
    line->SetPositionCount(2);
    context.Object().AddComponent<LaserLineFacade>();
}

// A trail that follows a projectile: its <Trail> children draw it, an optional particle system on the
// root sparkles along.
void BuildSkillTrail(Engine::ElementContext& context)
{
    context.Object().AddComponent<TrailEffectFacade>();
}

} // namespace

void RegisterSkillElements()
{
    using Engine::AttributeKind;
    using Engine::TemplateElements;
    // The first name registered stands for the whole set, so a second call changes nothing.
    // Elements added later belong below this check, with Projectile kept among them, or the check
    // stops working.
    if (TemplateElements::IsRegistered("Projectile"))
        return;
    TemplateElements::Register("Projectile", &BuildProjectile, {{"hit-radius", AttributeKind::Number}});
    TemplateElements::Register("CircleAreaVfx", &BuildCircleAreaVfx, {{"visual-radius", AttributeKind::Number}});
    TemplateElements::Register("AttachedSkillVfx", &BuildAttachedSkillVfx);
    TemplateElements::Register("Mine", &BuildMine);
    TemplateElements::Register("GroundZone", &BuildGroundZone,
                               {{"scale-factor", AttributeKind::Number}, {"fixed-radius", AttributeKind::Number}});
    TemplateElements::Register("Icicle", &BuildIcicle);
    TemplateElements::Register("Snowball", &BuildSnowball, {{"collision-offset", AttributeKind::Number}});
    TemplateElements::Register("PsionicStorm", &BuildPsionicStorm);
    TemplateElements::Register("SkillTrail", &BuildSkillTrail);
    // The blend attribute lists its permitted words instead of a kind; they must stay in step with
    // the comparison in BuildLaserLine.
    TemplateElements::Register("LaserLine", &BuildLaserLine,
                               {{"width", AttributeKind::Number},
                                {"end-width", AttributeKind::Number},
                                {"color", AttributeKind::Color},
                                {"end-color", AttributeKind::Color},
                                {"sprite", AttributeKind::Sprite},
                                {"blend", {"additive", "normal"}},
                                {"layer", AttributeKind::Integer},
                                {"order", AttributeKind::Integer}});
}

} // namespace Quellmark
