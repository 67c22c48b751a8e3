/*
 * Lends a camera a square render target and hands out its colour texture. Take switches the camera
 * on and Release switches it off again, also on destruction, so at most one camera is held at a
 * time. The two static functions work out how large the square must be and which part of it a
 * rectangle shows.
 */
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
    // Written as negated comparisons so that NaN also ends here, along with zero and negative
    // values.
    if (!(scale > 0) || !(shownUnits > 0))
        return RenderTextureSize;
    // 600 units at scale 1.5 give 900 pixels; 1000 units would give 1500 and are held to 1024.
    return std::clamp(static_cast<int>(std::ceil(shownUnits * scale)), 1, RenderTextureSize);
}

Engine::Rect ArkStagePicture::WindowFor(Engine::Vector2 shownSize, std::optional<Band> kept)
{
    if (!(shownSize.X > 0.0f) || !(shownSize.Y > 0.0f))
        return {0.0f, 0.0f, 1.0f, 1.0f};
    // A 1600 by 800 rectangle shows all columns and half the rows, from 0.25 to 0.75 before any
    // band is considered.
    const float rows = std::min(shownSize.Y / shownSize.X, 1.0f);
    const float columns = std::min(shownSize.X / shownSize.Y, 1.0f);
    float bottom = (1.0f - rows) * 0.5f;
    if (kept && kept->Top > kept->Bottom)
    {
        // With half the rows shown, a band from 0.6 to 0.9 fits, so the bottom moves from 0.25 to
        // 0.4 and the window ends at 0.9. The fit also keeps the clamp's lower bound from passing
        // its upper one.
        if (kept->Top - kept->Bottom <= rows)
            bottom = std::clamp(bottom, kept->Top - rows, kept->Bottom);
        else
            bottom = (kept->Bottom + kept->Top - rows) * 0.5f;
        bottom = std::clamp(bottom, 0.0f, 1.0f - rows);
    }
    return {(1.0f - columns) * 0.5f, bottom, columns, rows};
}

ArkStagePicture::~ArkStagePicture()
{
    Release();
}

std::shared_ptr<Engine::Texture> ArkStagePicture::Take(const Engine::Handle<Engine::Camera>& camera)
{
    // The size is fixed when the texture is made; a later change of scale takes effect only after
    // a Release.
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
    // The camera is switched off only while it still draws into this texture; if it has been given
    // another target, it is left as it is.
    if (_camera && _renderTexture && _camera->TargetTexture() == _renderTexture)
    {
        _camera->SetTargetTexture(nullptr);
        _camera->SetEnabled(false);
    }
    _camera = {};
    _renderTexture.reset();
}

} // namespace Quellmark::Ui
