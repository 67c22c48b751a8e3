#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class RectTransform;
}

namespace Quellmark {

// Keeps a UI element on a bone of an animated figure: after every frame's updates it takes the bone's
// place, turn and scale, with fixed offsets in the bone's own space, and divides out the scale of the
// figure's sprite root.
class UIBoneFollower final : public Engine::TemplateBound<UIBoneFollower>
{
public:
    static void DescribeReferences(Engine::ReferenceList<UIBoneFollower>& list);

    void Configure(Engine::Handle<Engine::Ui::RectTransform> bone,
                   Engine::Handle<Engine::Ui::RectTransform> spritesRoot, Engine::Vector3 localPositionOffset,
                   Engine::Vector3 localRotationOffsetEuler, Engine::Vector3 localScaleMultiplier);
    void Apply();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::Handle<Engine::Ui::RectTransform> _bone;
    Engine::Handle<Engine::Ui::RectTransform> _spritesRoot;
    Engine::Vector3 _localPositionOffset;
    Engine::Vector3 _localRotationOffsetEuler;
    Engine::Vector3 _localScaleMultiplier{1, 1, 1};
    Engine::Handle<Engine::Ui::RectTransform> _self;
};

} // namespace Quellmark
