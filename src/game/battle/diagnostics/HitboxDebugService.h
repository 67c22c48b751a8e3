#pragma once

#include "game/contracts/battle/IHitboxDebugService.h"

#include <vector>

namespace Quellmark {

// Holds the areas that area damage has just struck, each for a quarter of a second of game time, while
// the overlay is on. Off (as the released game leaves it), reports are ignored and held shapes keep
// their age.
class HitboxDebugService final : public Contracts::IHitboxDebugService
{
public:
    static constexpr float ShapeLifetime = 0.25f;
    static constexpr int MaxShapes = 64;

    HitboxDebugService();

    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    std::span<const Contracts::HitboxDebugShape> ActiveShapes() const override { return _shapes; }
    void ReportCircle(Engine::Vector2 center, float radius) override;
    void ReportRing(Engine::Vector2 center, float innerRadius, float outerRadius) override;
    void ReportRect(Engine::Vector2 center, Engine::Vector2 size) override;
    void Update(float deltaTime) override;
    void Clear() override { _shapes.clear(); }

private:
    void Add(const Contracts::HitboxDebugShape& shape);

    std::vector<Contracts::HitboxDebugShape> _shapes;
    bool _enabled = false;
};

} // namespace Quellmark
