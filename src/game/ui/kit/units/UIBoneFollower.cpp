/*
 * Carries a bone's position, rotation and scale over to the component's own transform. Configure,
 * OnEnable and LateUpdate all lead to Apply, which works everything out afresh from the bone, so
 * repeated calls do not add up. Nothing moves until there is a bone.
 */
#include "game/ui/kit/units/UIBoneFollower.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Approximately.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<UIBoneFollower> registrar{"UIBoneFollower"};

// A divisor of about zero gives 0, so no infinite or NaN scale reaches the transform.
float Divided(float value, float divisor)
{
    return Tavrik::UiService::Approximately(divisor, 0) ? 0.0f : value / divisor;
}

} // namespace

void UIBoneFollower::DescribeReferences(Engine::ReferenceList<UIBoneFollower>& list)
{
    list.Optional("bone", &UIBoneFollower::_bone);
    list.Optional("spritesRoot", &UIBoneFollower::_spritesRoot);
}

void UIBoneFollower::Configure(Engine::Handle<Engine::Ui::RectTransform> bone,
                               Engine::Handle<Engine::Ui::RectTransform> spritesRoot,
                               Engine::Vector3 localPositionOffset, Engine::Vector3 localRotationOffsetEuler,
                               Engine::Vector3 localScaleMultiplier)
{
    _bone = std::move(bone);
    _spritesRoot = std::move(spritesRoot);
    _localPositionOffset = localPositionOffset;
    _localRotationOffsetEuler = localRotationOffsetEuler;
    _localScaleMultiplier = localScaleMultiplier;
    _self = Owner().GetComponent<Engine::Ui::RectTransform>();
    Apply();
}

void UIBoneFollower::OnEnable()
{
    Apply();
}

void UIBoneFollower::LateUpdate()
{
    Apply();
}

void UIBoneFollower::Apply()
{
    // Fetched on demand, since the bone may come from the template's references without a call to
    // Configure.
    if (!_self)
        _self = Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!_bone || !_self)
        return;
    const auto& bone = _bone->Owner().Transform();
    auto& self = _self->Owner().Transform();
    // The offset passes through the bone's transform and so turns and scales with it: at bone
    // scale 2, an X offset of 10 lands 20 away.
    self.SetPosition(bone.TransformPoint(_localPositionOffset));
    // The UI turns in its plane alone: the offset's turn about the view axis adds to the bone's.
    self.SetRotation(bone.Rotation() + _localRotationOffsetEuler.Z);
    // Without a sprite root the divisor is 1 and the bone's scale is kept.
    const Engine::Vector2 rootScale =
        _spritesRoot ? _spritesRoot->Owner().Transform().LossyScale() : Engine::Vector2{1, 1};
    // For example, a bone scale of 0.5 with multiplier 2 under a root scale of 0.25 gives 0.5 * 2
    // / 0.25 = 4.
    const Engine::Vector2 boneScale = bone.LossyScale();
    // The bone's scale as the figure's sprite root sees it; a root squashed flat gives 0, not a division.
    const Engine::Vector2 wanted{Divided(boneScale.X * _localScaleMultiplier.X, rootScale.X),
                                 Divided(boneScale.Y * _localScaleMultiplier.Y, rootScale.Y)};
    self.SetLocalScale(wanted);
}

} // namespace Quellmark
