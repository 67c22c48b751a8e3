/*
 * Draws a texture, or a part of it, over the element's rectangle, turning the bottom-left UV
 * rectangle into the top-left one a sprite uses.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Ui {

void RawImage::SetTexture(std::shared_ptr<Engine::Texture> texture, bool rowsFromBottom)
{
    _texture = std::move(texture);
    _rowsFromBottom = rowsFromBottom;
}

void RawImage::Draw(UiDrawContext& context)
{
    if (!_texture)
        return;
    const Engine::Color color = DrawColor(context);
    if (color.A <= 0.0f)
        return;
    Sprite sprite;
    sprite.Page = _texture;
    sprite.Size = {static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
    // Sprite UVs name the top-left corner on the page, rows from the top.
    if (_rowsFromBottom)
        sprite.Uv = {_uvRect.X, _uvRect.YMax(), _uvRect.Width, -_uvRect.Height};
    else
        sprite.Uv = {_uvRect.X, 1.0f - _uvRect.YMax(), _uvRect.Width, _uvRect.Height};
    DrawStyle style;
    style.Tint = color;
    context.Renderer.DrawImage(sprite, ElementRect().LocalRect(), Owner().Transform().LocalToWorld(), style,
                               context.Key);
}

} // namespace Engine::Ui
