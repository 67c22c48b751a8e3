#include "game/battle/effects/DamageTextView.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "framework/services/PrivateSeeds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace Quellmark {

namespace {

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

float EaseOutCubic(float t)
{
    const float inverse = 1.0f - Clamp01(t);
    return 1.0f - inverse * inverse * inverse;
}

float EaseOutBack(float u)
{
    const float shifted = u - 1.0f;
    return 1.0f + 2.70158f * shifted * shifted * shifted + 1.70158f * shifted * shifted;
}

float SmoothStep(float v)
{
    return v * v * (3.0f - 2.0f * v);
}

// A uniform point inside the unit circle. Cosmetic only, so not the seeded game random, but a generator
// of the texts' own, seeded from the game's seed when the first text shows and shared by every text.
Engine::Vector2 RandomInsideUnitCircle()
{
    thread_local std::minstd_rand engine{Tavrik::Services::PrivateSeeds::For("DamageTextView")};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float radius = std::sqrt(unit(engine));
    const float angle = unit(engine) * 2.0f * std::numbers::pi_v<float>;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::int32_t RoundToInt(float product)
{
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(product)));
}

} // namespace

DamageTextSpawnData::DamageTextSpawnData(std::int32_t damage, Engine::Vector3 worldPosition, Engine::Color color,
                                         FloatingTextStyle style)
    : Damage(damage)
    , WorldPosition(worldPosition)
    , Color(color)
    , Style(style)
{}

DamageTextSpawnData::DamageTextSpawnData(std::string text, Engine::Vector3 worldPosition, Engine::Color color,
                                         FloatingTextStyle style)
    : WorldPosition(worldPosition)
    , Color(color)
    , Text(std::move(text))
    , Style(style)
{}

DamageTextView::DamageTextView(const DamageTextView& other)
    : TemplateBound(other)
    , _damageText(other._damageText)
    , _canvasGroup(other._canvasGroup)
    , _criticalMark(other._criticalMark)
{}

void DamageTextView::DescribeReferences(Engine::ReferenceList<DamageTextView>& list)
{
    list.Required("damageText", &DamageTextView::_damageText);
    list.Optional("canvasGroup", &DamageTextView::_canvasGroup);
    list.Optional("criticalMark", &DamageTextView::_criticalMark);
}

void DamageTextView::Awake()
{
    // A floating text is made in the frame of the hit that needs it, and shows a number one time and a
    // status word ("Mind Control Immune") the next: its label takes the storage of either now.
    if (_damageText)
        _damageText->ReserveLayout(LongestLabelCharacters);
    if (_defaultsRecorded)
        return;
    _defaultLocalScale = Owner().Transform().LocalScale();
    _defaultLocalRotation = Owner().Transform().LocalRotation();
    if (_damageText)
        _defaultFontSize = _damageText->FontSize();
    _defaultsRecorded = true;
}

void DamageTextView::OnSpawn(const DamageTextSpawnData& data)
{
    const Engine::Vector2 offset = RandomInsideUnitCircle();
    _startPosition = {data.WorldPosition.X + offset.X * SpawnJitterRadius,
                      data.WorldPosition.Y + offset.Y * SpawnJitterRadius, data.WorldPosition.Z};
    Owner().Transform().SetPosition(_startPosition);

    if (_damageText)
        _damageText->SetText(data.Text ? *data.Text : FormatNumber(data.Damage));

    ApplyStyle(data);
    ApplyEmphasis(data.Style == FloatingTextStyle::CriticalDamage);
    if (!data.Text)
    {
        const float jitter = CalculateSignedJitter(data);
        _driftDistance = DamageDriftDistance * jitter;
        _tiltAngle = -DamageTiltAngle * jitter;
    }

    if (_damageText)
        _damageText->SetColor(_baseColor);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(1.0f);
    ApplyPose(StartScale, _tiltAngle);
    KeepWholeOnScreen(data.CeilingWorldY, data.FloorWorldY);
    _elapsed = 0.0f;
    _isAnimating = true;
}

// A hit at the board's edge would print its number partly off the screen: the number starts far enough
// inside that all of it, outline and tilt included, at its largest, drifted and risen, stays in view;
// one under the bar across the top starts low enough to rise no higher than the bar's bottom, and one
// at or under the wave box high enough to be read over it. Called with the pose at its start scale.
void DamageTextView::KeepWholeOnScreen(float ceilingWorldY, float floorWorldY)
{
    _reachKnown = false;
    if (!Engine::Camera::Main() || !_damageText)
        return;
    const float worldPerUnit = std::abs(Owner().Transform().LossyScale().X) / StartScale * LargestScale;
    const float tilt = std::abs(_tiltAngle) * std::numbers::pi_v<float> / 180.0f;
    const float width = _damageText->PreferredSize(0);
    const float height = _damageText->PreferredSize(1);
    const float outline = _damageText->OutlineWidth();
    const float halfWidth = (width * std::cos(tilt) + height * std::sin(tilt)) * 0.5f + outline;
    const float halfHeight = (height * std::cos(tilt) + width * std::sin(tilt)) * 0.5f + outline;
    _sideReach = halfWidth * worldPerUnit + std::abs(_driftDistance);
    _reachBelow = halfHeight * worldPerUnit;
    _reachAbove = _reachBelow + std::max(_riseDistance, 0.0f);
    _reachKnown = true;
    ClampStart(ceilingWorldY, floorWorldY);
}

void DamageTextView::ClampStart(float ceilingWorldY, float floorWorldY)
{
    _ceilingWorldY = ceilingWorldY;
    _floorWorldY = floorWorldY;
    const auto* camera = Engine::Camera::Main();
    if (!camera || !_reachKnown)
        return;
    const auto view = camera->VisibleWorldRect();
    Engine::Vector3 start = _startPosition;
    if (view.Width > 2 * _sideReach)
        start.X = std::clamp(start.X, view.X + _sideReach, view.X + view.Width - _sideReach);
    const float top = std::min(view.Y + view.Height, ceilingWorldY);
    // Where the band between the two stacks of the HUD is too low for the text, it keeps at least under
    // the top bar.
    const float floor = std::max(view.Y, floorWorldY);
    const float bottom = top - floor > _reachBelow + _reachAbove ? floor : view.Y;
    if (top - bottom > _reachBelow + _reachAbove)
        start.Y = std::clamp(start.Y, bottom + _reachBelow, top - _reachAbove);
    if (start.X == _startPosition.X && start.Y == _startPosition.Y)
        return;
    _startPosition = start;
    Owner().Transform().SetPosition(_startPosition);
}

void DamageTextView::FollowBounds(float ceilingWorldY, float floorWorldY)
{
    if (_isAnimating && (ceilingWorldY != _ceilingWorldY || floorWorldY != _floorWorldY))
        ClampStart(ceilingWorldY, floorWorldY);
}

void DamageTextView::OnDespawn()
{
    _isAnimating = false;
}

void DamageTextView::ApplyStyle(const DamageTextSpawnData& data)
{
    _baseColor = data.Color;
    _driftDistance = 0.0f;
    _tiltAngle = 0.0f;
    switch (data.Style)
    {
    case FloatingTextStyle::Immune:
        _duration = ImmuneDuration;
        _riseDistance = ImmuneRiseDistance;
        break;
    case FloatingTextStyle::CriticalDamage:
        _duration = DamageDuration * 1.1f;
        _riseDistance = DamageRiseDistance * 1.15f;
        break;
    default:
        _duration = DamageDuration;
        _riseDistance = DamageRiseDistance;
        break;
    }
}

void DamageTextView::ApplyEmphasis(bool critical)
{
    if (_damageText && _defaultFontSize > 0)
        _damageText->SetFontSize(critical ? _defaultFontSize * CriticalFontScale : _defaultFontSize);
    if (_criticalMark)
        _criticalMark->SetActive(critical);
}

void DamageTextView::ApplyPose(float scaleFactor, float degrees)
{
    auto& transform = Owner().Transform();
    transform.SetLocalScale({_defaultLocalScale.X * scaleFactor, _defaultLocalScale.Y * scaleFactor});
    // In the plane a turn about the screen axis composes by adding angles.
    transform.SetLocalRotation(degrees + _defaultLocalRotation);
}

void DamageTextView::UpdateAnimation(float deltaTime)
{
    if (!_isAnimating)
        return;
    _elapsed += deltaTime;
    const float t = _elapsed / _duration;
    if (t >= 1.0f)
    {
        _isAnimating = false;
        return;
    }
    const float eased = EaseOutCubic(t);
    Owner().Transform().SetPosition(
        {_startPosition.X + eased * _driftDistance, _startPosition.Y + eased * _riseDistance, _startPosition.Z});
    ApplyPose(EvaluateScale(t), (1.0f - eased) * _tiltAngle);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(EvaluateAlpha(t));
}

void DamageTextView::RestartLifetime(Engine::Vector3 worldPosition, float ceilingWorldY, float floorWorldY)
{
    Owner().Transform().SetPosition(worldPosition);
    _startPosition = worldPosition;
    if (_canvasGroup)
        _canvasGroup->SetAlpha(1.0f);
    ApplyPose(StartScale, _tiltAngle);
    KeepWholeOnScreen(ceilingWorldY, floorWorldY);
    _elapsed = 0.0f;
    _isAnimating = true;
}

void DamageTextView::SetAccumulatedDamage(std::int32_t totalDamage)
{
    if (_damageText)
        _damageText->SetText(FormatNumber(totalDamage));
}

float DamageTextView::CalculateSignedJitter(const DamageTextSpawnData& data)
{
    const auto rx = static_cast<std::uint32_t>(RoundToInt(data.WorldPosition.X * 100.0f));
    const auto ry = static_cast<std::uint32_t>(RoundToInt(data.WorldPosition.Y * 100.0f));
    std::uint32_t hash = static_cast<std::uint32_t>(data.Damage) * 397u;
    hash = ((hash ^ rx) * 397u) ^ ry;
    return static_cast<float>(hash & 0xFFFFu) / 32767.5f - 1.0f;
}

float DamageTextView::EvaluateScale(float t)
{
    if (t < PopEndProgress)
        return StartScale + (PeakScale - StartScale) * EaseOutBack(Clamp01(t / PopEndProgress));
    if (t < SettleEndProgress)
    {
        const float v = Clamp01((t - PopEndProgress) / (SettleEndProgress - PopEndProgress));
        return PeakScale - (PeakScale - 1.0f) * SmoothStep(v);
    }
    return 1.0f;
}

float DamageTextView::EvaluateAlpha(float t)
{
    if (t < FadeStartProgress)
        return 1.0f;
    const float v = Clamp01((t - FadeStartProgress) * 2.0f);
    return 1.0f - SmoothStep(v);
}

std::string DamageTextView::FormatNumber(std::int32_t value)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(static_cast<float>(value)));
    return buffer;
}

} // namespace Quellmark
