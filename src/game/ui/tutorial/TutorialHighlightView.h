#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"
#include "game/meta/tutorial/TutorialStep.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Texture;
}

namespace Quellmark {

// Signed distances: negative inside, 0 on the edge, positive outside.
struct SdfMath
{
    static float Box(Engine::Vector2 p, Engine::Vector2 halfSize);
    static float RoundedBox(Engine::Vector2 p, Engine::Vector2 halfSize, float radius);
    static float Circle(Engine::Vector2 p, float radius);
};

// One hole of the highlight, in the overlay's local units.
struct TutorialHighlightHoleParams
{
    Engine::Vector2 CenterLocal{};
    // Half width and half height, padding included.
    Engine::Vector2 HalfExtentsLocal{};
    // The HighlightShape's value.
    float Shape = 0;
    float CornerRadius = 0;

    // The distance of a local point to the hole's edge.
    float DistanceTo(Engine::Vector2 localPoint) const;
};

// The values that the dim layer is drawn with, as fractions of the view's size.
struct TutorialHighlightMaterial
{
    Engine::Color OverlayColor{0, 0, 0, 0};
    std::array<Engine::Vector2, 2> HoleCenter{};
    std::array<Engine::Vector2, 2> HoleSize{};
    std::array<float, 2> HoleShape{};
    std::array<float, 2> CornerRadius{};
    float Softness = 0;
    std::int32_t HoleCount = 0;
};

// The full-screen dim layer of the highlight: dark everywhere but in one or two holes, through which it
// lets touches pass to the controls beneath; every other touch it takes. Fully transparent, it takes none.
class TutorialHighlightView final : public Engine::Ui::Graphic
{
public:
    static constexpr std::int32_t MaxHoleCount = 2;
    static constexpr float DefaultSoftness = 6.0f;

    TutorialHighlightView() = default;
    TutorialHighlightView(const TutorialHighlightView&) = default;

    void SetHole(Engine::Vector2 center, Engine::Vector2 halfExtents, float shape, float cornerRadius);
    // Two holes when count is 2 or more, else one.
    void SetHoles(const std::array<TutorialHighlightHoleParams, 2>& holes, std::int32_t count);
    void SetOverlayAlpha(float alpha);

    float OverlayAlpha() const { return _overlayAlpha; }
    std::int32_t ActiveHoleCount() const { return _activeHoleCount; }
    // The first hole; zero without one.
    Engine::Vector2 HoleCenterLocal() const;
    Engine::Vector2 HoleSizeLocal() const;
    float HoleShape() const;
    float CornerRadius() const;
    const TutorialHighlightHoleParams& Hole(std::size_t index) const { return _holes.at(index); }
    // The view's parent, or its own object without one.
    Engine::SceneObject& CanvasObject() const;
    const TutorialHighlightMaterial& Material() const { return _material; }

    // Whether the dim layer takes a touch at this point of its own space.
    bool TakesTouch(Engine::Vector2 localPoint) const;
    void Draw(Engine::Ui::UiDrawContext& context) override;

protected:
    void Awake() override;

private:
    void UpdateMaterial();
    void BakeMask(int width, int height);

    std::array<TutorialHighlightHoleParams, 2> _holes{};
    std::int32_t _activeHoleCount = 0;
    float _overlayAlpha = 0;
    TutorialHighlightMaterial _material;
    std::shared_ptr<Engine::Texture> _mask;
    bool _maskDirty = true;
};

} // namespace Quellmark
