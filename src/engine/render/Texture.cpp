/*
 * Makes GPU textures in two forms, four-byte RGBA and one-byte coverage, and keeps a running total
 * of the bytes they take. Both creators get a bound, configured handle from NewTexture, fill level
 * 0 and pass the handle to a Texture, which owns it from then on. The constructor and destructor
 * add and subtract the same stored size. Update writes into the storage made at creation and never
 * resizes it.
 */
#include "engine/render/Texture.h"

#include "engine/core/Error.h"
#include "engine/render/Image.h"

#include <GLES3/gl3.h>

#include <fmt/format.h>

#include <vector>

namespace Engine {
namespace {

// Textures are made and let go on the thread of the context.
std::size_t LiveTextureBytes = 0;

// Rows from the top live at the texture's low v, so a sprite's uv rectangle reads like its pixel
// rectangle; the renderer flips v where a render target is sampled.
void UploadRows(int x, int y, int width, int height, const std::uint8_t* pixels, bool coverage)
{
    // GL expects rows aligned to four bytes by default; a coverage row 5 wide would then be read
    // as 8 bytes apart and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

GLuint NewTexture(int width, int height)
{
    // Checked before any GL object is made, so the throw leaves nothing to release.
    if (width <= 0 || height <= 0)
        throw ArgumentError(fmt::format("A texture needs a positive size, not {} x {}", width, height));
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    // The default minifying filter reads mipmaps. Only level 0 is ever filled, so with that filter
    // the texture would be incomplete and not sample its pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return handle;
}

} // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, const std::uint8_t* pixels)
{
    const GLuint handle = NewTexture(width, height);
    if (pixels)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    else
    {
        // The vector starts as zeros. Passing null to glTexImage2D would reserve the storage but
        // leave its contents undefined.
        const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    }
    return std::shared_ptr<Texture>(new Texture(handle, width, height, false));
}

std::shared_ptr<Texture> Texture::CreateCoverage(int width, int height, const std::uint8_t* coverage)
{
    const GLuint handle = NewTexture(width, height);
    // Every channel reads the coverage: white, premultiplied by it, as the RGBA form held it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    // Stays empty when coverage is given, since only the null case reads it.
    const std::vector<std::uint8_t> clear(
        coverage ? 0 : static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 coverage ? coverage : clear.data());
    return std::shared_ptr<Texture>(new Texture(handle, width, height, true));
}

std::shared_ptr<Texture> Texture::FromImage(const Image& premultiplied)
{
    return Create(premultiplied.Width(), premultiplied.Height(), premultiplied.Data());
}

Texture::Texture(unsigned handle, int width, int height, bool coverage)
    : _handle(handle)
    , _width(width)
    , _height(height)
    , _coverage(coverage)
    , _bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (coverage ? 1 : 4))
{
    LiveTextureBytes += _bytes;
}

Texture::~Texture()
{
    glDeleteTextures(1, &_handle);
    LiveTextureBytes -= _bytes;
}

std::size_t Texture::LiveBytes()
{
    return LiveTextureBytes;
}

void Texture::Update(int x, int y, int width, int height, const std::uint8_t* pixels)
{
    // A rectangle may touch the far edge: x 12 with width 4 fits a texture 16 wide, x 13 does not.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > _width || y + height > _height)
        throw ArgumentError(fmt::format("The rectangle {},{} {}x{} lies outside the {}x{} texture", x, y, width, height,
                                        _width, _height));
    // An empty rectangle inside the texture is accepted, and `pixels` is not read for it.
    if (width == 0 || height == 0)
        return;
    glBindTexture(GL_TEXTURE_2D, _handle);
    UploadRows(x, y, width, height, pixels, _coverage);
}

} // namespace Engine
