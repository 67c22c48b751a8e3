#pragma once

#include "engine/scene/Handle.h"

#include <memory>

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
    static constexpr int RenderTextureSize = 1024;
    static constexpr int RenderTextureDepthBits = 24;

    ArkStagePicture();
    ~ArkStagePicture();

    // The same texture while the same camera draws; null without a camera.
    std::shared_ptr<Engine::Texture> Take(const Engine::Handle<Engine::Camera>& camera);
    void Release();
    bool IsTaken() const { return _renderTexture != nullptr; }

private:
    Engine::Handle<Engine::Camera> _camera;
    std::shared_ptr<Engine::RenderTarget> _renderTexture;
};

} // namespace Quellmark::Ui
