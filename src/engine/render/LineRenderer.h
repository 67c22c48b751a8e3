#pragma once

#include "engine/render/StripRenderer.h"

#include <vector>

namespace Engine {

// A ribbon through a list of points, in the world or in its object's space, its width and colour
// running from the first point to the last. Lasers and tethers.
class LineRenderer final : public StripRenderer
{
public:
    LineRenderer();

    const std::vector<Vector2>& Positions() const { return _positions; }
    void SetPositions(std::vector<Vector2> positions) { _positions = std::move(positions); }
    void SetPosition(std::size_t index, Vector2 position);
    // Keeps the storage, so a line redrawn every frame does not allocate.
    void SetPositionCount(std::size_t count) { _positions.resize(count); }

    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool worldSpace) { _useWorldSpace = worldSpace; }
    // Joins the last point back to the first.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    std::optional<Rect> WorldBounds(const Affine2D& world) const override;
    void Draw(const DrawContext& context) override;

private:
    std::vector<Vector2> _positions;
    bool _useWorldSpace = true;
    bool _loop = false;
};

} // namespace Engine
