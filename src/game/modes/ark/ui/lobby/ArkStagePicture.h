#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <optional>

namespace Engine {
class Camera;
class RenderTarget;
class Texture;
} // namespace Engine

namespace Quellmark::Ui {

// The picture of a decorative scene behind the Ark lobby: its camera draws into a square texture that
// the lobby shows, and draws nothing while no picture is taken, so that the scene costs nothing then.
class ArkStagePicture final
{
public:
    // The picture's side at most; a window that shows it smaller gets it at the pixels it shows.
    static constexpr int RenderTextureSize = 1024;
    static constexpr int RenderTextureDepthBits = 24;

    // `shownUnits` is the longer side of the rectangle that shows the picture, in canvas units.
    explicit ArkStagePicture(float shownUnits);
    ~ArkStagePicture();

    // The same texture while the same camera draws; null without a camera.
    std::shared_ptr<Engine::Texture> Take(const Engine::Handle<Engine::Camera>& camera);
    void Release();
    bool IsTaken() const { return _renderTexture != nullptr; }

    // The side of the square picture in a window of `scale` drawable pixels a canvas unit: the pixels
    // that it is shown at, at most RenderTextureSize, and RenderTextureSize where the scale is not known.
    static int SideFor(float shownUnits, float scale);

    // A band across the picture, as shares of its height from its foot.
    struct Band
    {
        float Bottom = 0.0f;
        float Top = 1.0f;
    };
    // The part of the square picture that a rectangle of `shownSize` shows undistorted: a full height
    // once it is taller than wide and a full width while it is wider than tall, around the picture's
    // middle, though moved up or down as far as it takes to show the whole of `kept` where that fits,
    // and centred on `kept` where it does not.
    static Engine::Rect WindowFor(Engine::Vector2 shownSize, std::optional<Band> kept);

private:
    float _shownUnits;
    Engine::Handle<Engine::Camera> _camera;
    std::shared_ptr<Engine::RenderTarget> _renderTexture;
};

} // namespace Quellmark::Ui
