#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {

// What a camera hands to each visible renderer: where to draw, its object's placement in the world
// and what the camera sees.
struct DrawContext
{
    Engine::Renderer& Renderer;
    SortKey Key;
    const Affine2D& World;
    Rect VisibleWorld;
};

// The components that the scene renderer looks for, told apart by kind so that its walk over the
// scene asks each component once.
class RenderComponent : public Component
{
public:
    enum class Kind
    {
        Renderer,
        Camera,
        SortingGroup,
    };

    Kind NodeKind() const { return _kind; }

protected:
    explicit RenderComponent(Kind kind)
        : _kind(kind)
    {
        _renderNode = true;
    }

private:
    Kind _kind;
};

// A component that draws in the world: sprites, lines, trails and tilemaps. It sorts by its sorting
// layer and order, inside the nearest sorting group above it.
class Renderable : public RenderComponent
{
public:
    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // What it covers in the world when its object is placed by `world`, to skip it when no camera
    // sees it; none draws it always.
    virtual std::optional<Rect> WorldBounds(const Affine2D& world) const = 0;
    virtual void Draw(const DrawContext& context) = 0;
    // Draws unless what it covers misses what the camera sees; false when it was left out. This asks
    // WorldBounds, then Draw; a renderer whose bounds come from the corners it draws anyway finds both
    // at once.
    virtual bool DrawIfSeen(const DrawContext& context)
    {
        const std::optional<Rect> bounds = WorldBounds(context.World);
        if (bounds && !bounds->Overlaps(context.VisibleWorld))
            return false;
        Draw(context);
        return true;
    }

protected:
    Renderable()
        : RenderComponent(Kind::Renderer)
    {}

private:
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};

// Draws everything under its object as one block at its own layer and order, so that a character
// made of several sprites never interleaves with another.
class SortingGroup final : public RenderComponent
{
public:
    SortingGroup()
        : RenderComponent(Kind::SortingGroup)
    {}

    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};

} // namespace Engine
