/*
 * Turns the shapes held by the debug service into pooled line renderers once a frame. LateUpdate
 * passes the loop's step to Draw, which ages the shapes, then takes lines from index 0 upward
 * through UseLine and hides the ones left over. An Overlay owns both the scene object and a share
 * of the service, while the renderer itself keeps only a raw pointer, so Initialize(nullptr) has
 * to come before the service goes.
 */
#include "game/battle/diagnostics/HitboxDebugRenderer.h"

#include "engine/async/Loop.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/contracts/battle/IHitboxDebugService.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Quellmark {

using Contracts::HitboxDebugKind;

HitboxDebugRenderer::HitboxDebugRenderer()
{
    _lines.reserve(8);
}

HitboxDebugRenderer::Overlay::~Overlay()
{
    if (!Renderer)
        return;
    // Service is released only after this body ends, so the raw pointer is cleared while its
    // target still exists. A later Draw then returns at its first check.
    Renderer->Initialize(nullptr);
    Renderer->Owner().Destroy();
}

std::shared_ptr<HitboxDebugRenderer::Overlay>
HitboxDebugRenderer::Create(std::shared_ptr<Contracts::IHitboxDebugService> service)
{
    auto object = Engine::SceneObject::Create(std::string(ObjectName));
    object->KeepAcrossLoads();
    auto overlay = std::make_shared<Overlay>();
    overlay->Renderer = object->AddComponent<HitboxDebugRenderer>();
    // The raw pointer is taken here because the move below leaves service empty.
    overlay->Renderer->Initialize(service.get());
    overlay->Service = std::move(service);
    return overlay;
}

std::size_t HitboxDebugRenderer::VisibleLineCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(), [](const auto& line) { return line && line->IsEnabled(); }));
}

void HitboxDebugRenderer::LateUpdate()
{
    Draw(Engine::Loop::Current().DeltaTime());
}

void HitboxDebugRenderer::Draw(float deltaTime)
{
    if (!_service)
        return;
    if (!_service->Enabled())
    {
        // While the overlay is off the lines are hidden and Update is not called, so held shapes
        // do not age and show again when it is switched on.
        HideFrom(0);
        return;
    }
    // Ageing comes before the shapes are read: Update may erase from the list that ActiveShapes
    // exposes, which must not happen during the loop.
    _service->Update(deltaTime);
    std::size_t used = 0;
    for (const auto& shape : _service->ActiveShapes())
    {
        auto color = LineColor;
        // Full strength at 0.25 seconds or more, then a linear fade: 0.125 seconds left gives a
        // factor of 0.5, so alpha drops from 0.85 to 0.425.
        color.A *= std::clamp(shape.RemainingLifetime * 4.0f, 0.0f, 1.0f);
        if (shape.Kind == HitboxDebugKind::Rect)
        {
            const Engine::Vector2 half{shape.Size.X * 0.5f, shape.Size.Y * 0.5f};
            const auto& c = shape.Center;
            // Four corners and the first one again, so that the open line closes into a rectangle.
            _rectBuffer = {Engine::Vector2{c.X - half.X, c.Y - half.Y}, Engine::Vector2{c.X + half.X, c.Y - half.Y},
                           Engine::Vector2{c.X + half.X, c.Y + half.Y}, Engine::Vector2{c.X - half.X, c.Y + half.Y},
                           Engine::Vector2{c.X - half.X, c.Y - half.Y}};
            auto& line = UseLine(used++, _rectBuffer.size(), color);
            for (std::size_t i = 0; i < _rectBuffer.size(); ++i)
                line.SetPosition(i, _rectBuffer[i]);
            continue;
        }
        DrawCircle(used++, shape.Center, shape.Radius, color);
        // A ring takes a second line for its inner edge, so one shape can use two indices.
        if (shape.InnerRadius > 0)
            DrawCircle(used++, shape.Center, shape.InnerRadius, color);
    }
    // Lines beyond the count used now still show shapes from an earlier frame.
    HideFrom(used);
}

void HitboxDebugRenderer::DrawCircle(std::size_t index, Engine::Vector2 center, float radius, Engine::Color color)
{
    // The bound is inclusive: 40 segments need 41 points, and the last one, at a full turn, meets
    // the first.
    for (int i = 0; i <= CircleSegments; ++i)
    {
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / CircleSegments;
        _circleBuffer[static_cast<std::size_t>(i)] = {center.X + std::cos(angle) * radius,
                                                      center.Y + std::sin(angle) * radius};
    }
    auto& line = UseLine(index, _circleBuffer.size(), color);
    for (std::size_t i = 0; i < _circleBuffer.size(); ++i)
        line.SetPosition(i, _circleBuffer[i]);
}

Engine::LineRenderer& HitboxDebugRenderer::UseLine(std::size_t index, std::size_t pointCount, Engine::Color color)
{
    // Lines are created until the index exists and are then kept, so the returned reference is to
    // a line that later frames reuse.
    while (_lines.size() <= index)
    {
        auto object = Engine::SceneObject::Create("HitboxLine_" + std::to_string(_lines.size()), OwnerHandle());
        auto line = object->AddComponent<Engine::LineRenderer>();
        line->SetUseWorldSpace(true);
        line->SetWidth(LineWidth, LineWidth);
        line->SetSortingLayer(SortingLayer);
        line->SetSortingOrder(SortingOrder);
        line->SetEnabled(false);
        _lines.push_back(line);
    }
    auto& line = *_lines[index];
    line.SetPositionCount(pointCount);
    line.SetColors(color, color);
    if (!line.IsEnabled())
        line.SetEnabled(true);
    return line;
}

void HitboxDebugRenderer::HideFrom(std::size_t index)
{
    for (std::size_t i = index; i < _lines.size(); ++i)
        if (_lines[i] && _lines[i]->IsEnabled())
            _lines[i]->SetEnabled(false);
}

} // namespace Quellmark
