#include "game/modes/ark/ui/lobby/ArkStagePicture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Ui {

ArkStagePicture::ArkStagePicture(float shownUnits)
    : _shownUnits(shownUnits)
{}

int ArkStagePicture::SideFor(float shownUnits, float scale)
{
    if (!(scale > 0) || !(shownUnits > 0))
        return RenderTextureSize;
    return std::clamp(static_cast<int>(std::ceil(shownUnits * scale)), 1, RenderTextureSize);
}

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
    // Drawn at the pixels it is shown at: a larger picture would only be squeezed down to them.
    const auto* ui = Engine::Ui::UiSystem::TryCurrent();
    const int side = SideFor(_shownUnits, ui ? ui->Frame().Scale() : 0.0f);
    _renderTexture = std::make_shared<Engine::RenderTarget>(side, side, RenderTextureDepthBits);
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
