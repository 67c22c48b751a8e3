/*
 * Ties names used in effect templates to the code behind them, through two registries. The
 * builders run later, when a template with their element is built, and each adds a component to
 * the object at hand; the view classes are registered by type and need no builder here.
 */
#include "game/battle/effects/EffectTemplates.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/assets/TemplateElements.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/bounty/BountyIndicatorView.h"
#include "game/battle/effects/DamageTextView.h"
#include "game/battle/effects/EnemyBarViews.h"
#include "game/battle/effects/ParticleEffectFacade.h"

namespace Quellmark::EffectTemplates {

namespace {

void BuildParticleEffect(Engine::ElementContext& context)
{
    context.Object().AddComponent<ParticleEffectFacade>();
}

void BuildAreaCapsule(Engine::ElementContext& context)
{
    auto capsule = context.Object().AddComponent<ParticleEffectAreaCapsule>();
    // An attribute left out falls back to length 4 or radius 1, the values a
    // ParticleEffectAreaCapsule starts with anyway.
    capsule->SetCapsule(context.Number("length", 4), context.Number("radius", 1));
}

} // namespace

void Register()
{
    using Engine::AttributeKind;
    using Engine::TemplateElements;
    // One name stands for the whole set, since everything below is registered in one go; a
    // repeated call therefore adds nothing twice.
    if (TemplateElements::IsRegistered("ParticleEffect"))
        return;
    TemplateElements::Register("ParticleEffect", &BuildParticleEffect);
    TemplateElements::Register("AreaCapsule", &BuildAreaCapsule,
                               {{"length", AttributeKind::Number}, {"radius", AttributeKind::Number}});
    Engine::TemplateClasses::Register<DamageTextView>("DamageTextView");
    Engine::TemplateClasses::Register<EnemyHpBarView>("EnemyHpBarView");
    Engine::TemplateClasses::Register<EnemyCooldownBarView>("EnemyCooldownBarView");
    Engine::TemplateClasses::Register<BountyIndicatorView>("BountyIndicatorView");
}

} // namespace Quellmark::EffectTemplates
