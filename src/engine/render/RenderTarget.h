#pragma once

#include <memory>

namespace Engine {

class Image;
class Texture;

// A texture that a pass draws into: what a second camera renders to. Its texture holds premultiplied
// alpha with rows from the bottom, as drawn; sprites made from it flip v. It may carry a depth buffer
// of 16, 24 or 32 bits; 0 gives none.
class RenderTarget final
{
public:
    // Other depth sizes throw an ArgumentError.
    RenderTarget(int width, int height, int depthBits = 0);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const;
    int Height() const;
    int DepthBits() const { return _depthBits; }
    const std::shared_ptr<Texture>& ColorTexture() const { return _texture; }
    unsigned Framebuffer() const { return _framebuffer; }

private:
    std::shared_ptr<Texture> _texture;
    unsigned _framebuffer = 0;
    unsigned _depthBuffer = 0;
    int _depthBits = 0;
};

// Binds `target`'s framebuffer, or the window's when null.
void BindRenderTarget(const RenderTarget* target);

// Reads the whole of `target` (the window's default framebuffer when null, `width` x `height`) into
// an image with rows from the top, as a screenshot. The colours are those in the framebuffer:
// premultiplied, which over an opaque background is the colour seen.
Image ReadPixels(const RenderTarget* target, int width, int height);

} // namespace Engine
