#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"

namespace Engine {
class SceneObject;
}

namespace Quellmark {

// The Collector's orb: the view stands on the bunker and the runtime swings the orb around it.
class CollectorView final : public Engine::TemplateBound<CollectorView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<CollectorView>& list);

    void Initialize(Engine::Vector2 bunkerCenter);
    void SetOrbiter(Engine::Vector2 localPosition, float scale);

private:
    Engine::Handle<Engine::SceneObject> _orbiter;
};

} // namespace Quellmark
