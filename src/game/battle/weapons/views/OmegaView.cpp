/*
 * Moves a body in short eased hops around the bunker and draws curved laser lines from it to the
 * target. Update advances the hop, and LateUpdate redraws the lines from the body's current
 * position, but only while they are shown and an end has moved or a redraw is forced. Awake
 * prepares the lines, Initialize puts everything to rest at the bunker, and ShowLasers switches
 * the lines on and off.
 */
#include "game/battle/weapons/views/OmegaView.h"

#include "engine/async/Loop.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Quellmark {

namespace {

// Compared with a squared length, so it stands for a move of about 0.00001 units.
constexpr float MovedEpsilon = 9.9999994e-11f;

bool Moved(Engine::Vector2 a, Engine::Vector2 b)
{
    return (a - b).SqrLength() >= MovedEpsilon;
}

Engine::Vector2 Flat(Engine::Vector3 point)
{
    return {point.X, point.Y};
}

} // namespace

void OmegaView::DescribeReferences(Engine::ReferenceList<OmegaView>& list)
{
    list.Required("body", &OmegaView::_body);
}

void OmegaView::Awake()
{
    _lasers = Owner().GetComponentsInChildren<Engine::LineRenderer>(true);
    for (const auto& laser : _lasers)
    {
        // The curve points are world positions, and DrawLasers writes CurveSampleCount of them
        // without setting the count again.
        laser->SetUseWorldSpace(true);
        laser->SetPositionCount(CurveSampleCount);
    }
}

void OmegaView::Initialize(Engine::Vector2 bunkerCenter)
{
    _center = bunkerCenter;
    Owner().Transform().SetPosition({bunkerCenter.X, bunkerCenter.Y, 0});
    if (_body)
        _body->Transform().SetPosition({bunkerCenter.X, bunkerCenter.Y, 0});
    _hopStart = _hopEnd = {bunkerCenter.X, bunkerCenter.Y, 0};
    // A zero duration means no hop is under way, so with no pause left the next Hop call picks a
    // fresh one.
    _hopDuration = 0;
    _pauseLeft = 0;
    _hopElapsed = 0;
    _target = bunkerCenter;
    ShowLasers(false);
}

void OmegaView::ShowLasers(bool show)
{
    _lasersShown = show;
    // The first LateUpdate after showing draws even when both ends equal the remembered ones, as
    // they may before anything was drawn.
    if (show)
        _forceRedraw = true;
    for (const auto& laser : _lasers)
        if (laser)
            laser->SetEnabled(show);
}

float OmegaView::Uniform(float min, float max)
{
    return std::uniform_real_distribution<float>(min, max)(_random);
}

void OmegaView::Update()
{
    Hop(Engine::Loop::Current().DeltaTime());
}

void OmegaView::Hop(float deltaTime)
{
    if (!_body)
        return;
    if (_pauseLeft > 0)
    {
        // The call that uses up the pause starts no hop; that waits for the next one.
        _pauseLeft -= deltaTime;
        return;
    }
    auto& body = _body->Transform();
    if (_hopDuration <= 0)
    {
        _hopStart = body.Position();
        const float angle = Uniform(0, 2 * std::numbers::pi_v<float>);
        const float distance = Uniform(BodyRadiusMin, BodyRadiusMax);
        // The distance is measured from the bunker, not from the body, so hops do not wander off
        // over time.
        _hopEnd = {_center.X + std::cos(angle) * distance, _center.Y + std::sin(angle) * distance, _hopStart.Z};
        _hopElapsed = 0;
        _hopDuration = Uniform(HopMoveDurationMin, HopMoveDurationMax);
    }
    _hopElapsed += deltaTime;
    const float t = std::clamp(_hopElapsed / _hopDuration, 0.0f, 1.0f);
    // Smoothstep, slow at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.15625 of the way.
    const float eased = t * t * (3 - 2 * t);
    body.SetPosition({_hopStart.X + (_hopEnd.X - _hopStart.X) * eased, _hopStart.Y + (_hopEnd.Y - _hopStart.Y) * eased,
                      _hopStart.Z});
    if (t < 1)
        return;
    body.SetPosition(_hopEnd);
    _hopDuration = 0;
    _pauseLeft = Uniform(PauseMin, PauseMax);
}

void OmegaView::LateUpdate()
{
    if (!_lasersShown || !_body)
        return;
    const auto from = Flat(_body->Transform().Position());
    // Compared with the ends last drawn, not with the last frame, so a slow drift still adds up to
    // a redraw.
    if (!_forceRedraw && !Moved(from, _lastBody) && !Moved(_target, _lastTarget))
        return;
    _lastBody = from;
    _lastTarget = _target;
    _forceRedraw = false;
    DrawLasers();
}

std::array<Engine::Vector2, OmegaView::CurveSampleCount> OmegaView::CurvePoints(Engine::Vector2 from,
                                                                                Engine::Vector2 to, std::size_t index)
{
    const auto delta = to - from;
    const float distance = delta.Length();
    // Unit vector at right angles to the line. When the ends coincide, the fallback avoids
    // dividing by zero, and the bend is then about 0 as well.
    const Engine::Vector2 side = distance > std::numeric_limits<float>::min()
                                     ? Engine::Vector2{-delta.Y / distance, delta.X / distance}
                                     : Engine::Vector2{0, 1};
    const float bend = CurveStrength * distance;
    // At distance 10 the bend is 3.5, so index 1 shifts its control point by 3.5 * 2 / 3 = 2.33
    // and index 4 by -2.33; the curve itself bows half as far.
    const float offset = (index < 3 ? bend : -bend) * static_cast<float>(index % 3 + 1) / 3;
    const auto control = (from + to) * 0.5f + side * offset;
    std::array<Engine::Vector2, CurveSampleCount> points;
    for (std::size_t k = 0; k < CurveSampleCount; ++k)
    {
        const float u = static_cast<float>(k) / static_cast<float>(CurveSampleCount - 1);
        const float v = 1 - u;
        points[k] = from * (v * v) + control * (2 * u * v) + to * (u * u);
    }
    return points;
}

void OmegaView::DrawLasers()
{
    const auto from = _lastBody;
    for (std::size_t i = 0; i < _lasers.size(); ++i)
    {
        if (!_lasers[i])
            continue;
        const auto points = CurvePoints(from, _target, i);
        for (std::size_t k = 0; k < CurveSampleCount; ++k)
            _lasers[i]->SetPosition(k, points[k]);
    }
}

} // namespace Quellmark
