#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/Pooling/PoolEntityHooks.h"

#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Quellmark {

// What a bounty marker needs at its spawn: nothing.
struct BountyIndicatorSpawnData
{};

// The marker of a living bounty enemy: a badge with a pointer whose pivot turns about the depth axis.
// At angle 0 the pointer aims straight down; positive angles turn it counter-clockwise.
class BountyIndicatorView final : public Engine::TemplateBound<BountyIndicatorView>,
                                  public Tavrik::Services::Pooling::IPoolEntitySpawn<BountyIndicatorSpawnData>,
                                  public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    // The template address of the marker, and its pool's key.
    static constexpr std::string_view PrefabKey = "Prefabs/UI/BountyIndicator";

    BountyIndicatorView() = default;
    BountyIndicatorView(const BountyIndicatorView& other);

    static void DescribeReferences(Engine::ReferenceList<BountyIndicatorView>& list);

    void OnSpawn(const BountyIndicatorSpawnData& data) override;
    void OnDespawn() override {}

    float CurrentAngle() const { return _currentAngle; }
    void SetPointerAngle(float degrees);

private:
    Engine::Handle<Engine::SceneObject> _tailPivot;
    float _currentAngle = 0.0f;
};

} // namespace Quellmark
