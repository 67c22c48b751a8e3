#include "game/modes/ark/ui/lobby/ArkStagePicture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace Quellmark::Ui {

ArkStagePicture::ArkStagePicture() = default;

ArkStagePicture::~ArkStagePicture()
{
    Release();
}

std::shared_ptr<Engine::Texture> ArkStagePicture::Take(const Engine::Handle<Engine::Camera>& camera)
{
    if (_renderTexture && _camera == camera && _camera)
        return _renderTexture->ColorTexture();
    Release();
    if (!camera)
        return nullptr;
    _camera = camera;
    _renderTexture =
        std::make_shared<Engine::RenderTarget>(RenderTextureSize, RenderTextureSize, RenderTextureDepthBits);
    _camera->SetTargetTexture(_renderTexture);
    _camera->SetEnabled(true);
    return _renderTexture->ColorTexture();
}

void ArkStagePicture::Release()
{
    if (_camera && _renderTexture && _camera->TargetTexture() == _renderTexture)
    {
        _camera->SetTargetTexture(nullptr);
        _camera->SetEnabled(false);
    }
    _camera = {};
    _renderTexture.reset();
}

} // namespace Quellmark::Ui
