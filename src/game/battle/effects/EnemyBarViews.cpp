/*
 * Drives the pooled bars that hang on enemies: a spawn parents the bar, undoes the parent's scale
 * and resets the fills, and later calls move the fills. Each view remembers the last values it
 * wrote and skips a write that would change nothing visible. That memory is reset on spawn and
 * despawn, so a reused bar never compares against its previous enemy.
 */
#include "game/battle/effects/EnemyBarViews.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {

namespace {

bool ApproximatelyEqual(float a, float b)
{
    // The tolerance is relative, a millionth of the larger value: 0.5 and 0.5000001 count as
    // equal, since 0.0000001 is below 0.0000005. The tiny floor keeps it above zero, so that 0
    // against 0 still passes the strict comparison below.
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

float InverseOrOne(float value)
{
    // A zero scale gives 1 instead of a division by zero.
    return value > std::numeric_limits<float>::denorm_min() ? 1.0f / value : 1.0f;
}

// Cancels the parent's scale and mirroring, so that the bar is drawn at unit size and unflipped.
void CompensateParentMirror(Engine::SceneObject& bar)
{
    const auto parent = bar.Parent();
    if (!parent)
        return;
    const Engine::Vector2 scale = parent->Transform().LocalScale();
    // A parent scale of (-2, 4) gives the bar (-0.5, 0.25), and the products are 1 on both axes.
    float x = InverseOrOne(std::abs(scale.X));
    if (scale.X < 0)
        x = -x;
    bar.Transform().SetLocalScale({x, InverseOrOne(std::abs(scale.Y))});
}

void Attach(Engine::SceneObject& bar, const Engine::Handle<Engine::SceneObject>& parent, float localY)
{
    bar.SetParent(parent, false);
    bar.Transform().SetLocalPosition({0.0f, localY, 0.0f});
    bar.Transform().SetLocalRotation(0.0f);
    // Comes after SetParent, because the compensation reads the scale of the bar's current parent.
    CompensateParentMirror(bar);
}

} // namespace

// Takes over the slider references only; the remembered values start at -1, so the copy's first
// update is written.
EnemyHpBarView::EnemyHpBarView(const EnemyHpBarView& other)
    : TemplateBound(other)
    , _slider(other._slider)
    , _shieldSlider(other._shieldSlider)
{}

void EnemyHpBarView::DescribeReferences(Engine::ReferenceList<EnemyHpBarView>& list)
{
    list.Optional("slider", &EnemyHpBarView::_slider);
    list.Optional("shieldSlider", &EnemyHpBarView::_shieldSlider);
}

void EnemyHpBarView::OnSpawn(const EnemyHpBarSpawnData& data)
{
    Attach(Owner(), data.Parent, data.LocalY);
    if (_slider)
        _slider->SetValueWithoutNotify(1.0f);
    if (_shieldSlider)
        _shieldSlider->SetValueWithoutNotify(0.0f);
    // -1 lies outside the clamped range 0..1, so the first SetValues after a spawn gets past the
    // equality check, even with a health of 0.
    _lastHpNormalized = -1.0f;
    _lastHpWithShieldNormalized = -1.0f;
}

void EnemyHpBarView::OnDespawn()
{
    _lastHpNormalized = -1.0f;
    _lastHpWithShieldNormalized = -1.0f;
}

void EnemyHpBarView::SetValues(float hpNormalized, float hpWithShieldNormalized)
{
    const float hp = std::clamp(hpNormalized, 0.0f, 1.0f);
    // The health is the lower bound here: with health 0.6, an input of 0.4 becomes 0.6 and one of
    // 1.3 becomes 1.
    const float withShield = std::clamp(hpWithShieldNormalized, hp, 1.0f);
    // Both fills must be unchanged to skip, as a shield can change while the health stays the
    // same.
    if (ApproximatelyEqual(hp, _lastHpNormalized) && ApproximatelyEqual(withShield, _lastHpWithShieldNormalized))
        return;
    _lastHpNormalized = hp;
    _lastHpWithShieldNormalized = withShield;
    if (_slider)
        _slider->SetValueWithoutNotify(hp);
    if (_shieldSlider)
        _shieldSlider->SetValueWithoutNotify(withShield);
}

void EnemyHpBarView::ApplyParentMirrorCompensation()
{
    // Repeats the scale step of the spawn, for a parent whose scale or facing has changed since;
    // position and fills stay as they are.
    CompensateParentMirror(Owner());
}

EnemyCooldownBarView::EnemyCooldownBarView(const EnemyCooldownBarView& other)
    : TemplateBound(other)
    , _slider(other._slider)
{}

void EnemyCooldownBarView::DescribeReferences(Engine::ReferenceList<EnemyCooldownBarView>& list)
{
    list.Optional("slider", &EnemyCooldownBarView::_slider);
}

void EnemyCooldownBarView::OnSpawn(const EnemyCooldownBarSpawnData& data)
{
    // The spawn data carries no height, so each cooldown bar hangs at the same fixed offset.
    Attach(Owner(), data.Parent, DefaultLocalY);
    if (_slider)
        _slider->SetValueWithoutNotify(0.0f);
    _lastNormalized = -1.0f;
}

void EnemyCooldownBarView::OnDespawn()
{
    _lastNormalized = -1.0f;
}

void EnemyCooldownBarView::SetCooldown(float normalized)
{
    const float value = std::clamp(normalized, 0.0f, 1.0f);
    if (ApproximatelyEqual(value, _lastNormalized))
        return;
    _lastNormalized = value;
    if (_slider)
        _slider->SetValueWithoutNotify(value);
}

void EnemyCooldownBarView::ApplyParentMirrorCompensation()
{
    CompensateParentMirror(Owner());
}

} // namespace Quellmark
