/*
 * Adds an integer `track` attribute to the Rect template element and puts a lane component with
 * that number on each Rect that carries it.
 */
#include "game/ui/kit/tracks/RewardLane.h"

#include "engine/assets/TemplateElements.h"
#include "engine/scene/SceneObject.h"

namespace Quellmark {

namespace {

void AddRewardLane(Engine::ElementContext& context)
{
    if (context.Has("track"))
        context.Object().AddComponent<RewardLane>()->SetTrackIndex(context.Integer("track"));
}

} // namespace

void RegisterRewardLaneAttribute()
{
    // The static's initializer runs once, so later calls add nothing.
    static const bool registered = [] {
        Engine::TemplateElements::Extend("Rect", &AddRewardLane, {{"track", Engine::AttributeKind::Integer}});
        return true;
    }();
    (void)registered;
}

} // namespace Quellmark
