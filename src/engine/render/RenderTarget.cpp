/*
 * Builds an OpenGL framebuffer around a colour texture and an optional depth renderbuffer, binds
 * it for drawing and reads it back. The OpenGL context must be current throughout, destruction
 * included. The constructor ends with the window's framebuffer bound, and ReadPixels leaves bound
 * the one it read, so drawing elsewhere needs BindRenderTarget again.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Error.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

namespace Engine {

namespace {

GLenum DepthFormat(int depthBits)
{
    switch (depthBits)
    {
    case 16: return GL_DEPTH_COMPONENT16;
    case 24: return GL_DEPTH_COMPONENT24;
    case 32: return GL_DEPTH_COMPONENT32F;
    default: throw ArgumentError("A render target's depth buffer has 16, 24 or 32 bits");
    }
}

} // namespace

RenderTarget::RenderTarget(int width, int height, int depthBits)
    : _depthBits(depthBits)
{
    // Chosen before any OpenGL object exists, so an unsupported depth size throws with nothing to
    // release.
    const GLenum depthFormat = depthBits > 0 ? DepthFormat(depthBits) : GL_NONE;
    _texture = Texture::Create(width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->Handle(), 0);
    if (depthFormat != GL_NONE)
    {
        glGenRenderbuffers(1, &_depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        // The destructor does not run when the constructor throws, so the names are released here,
        // while the _texture member lets go by itself. OpenGL ignores the name 0 of an absent
        // depth buffer.
        glDeleteRenderbuffers(1, &_depthBuffer);
        glDeleteFramebuffers(1, &_framebuffer);
        throw InvalidOperationError("A render target cannot be made on this device");
    }
}

RenderTarget::~RenderTarget()
{
    glDeleteRenderbuffers(1, &_depthBuffer);
    glDeleteFramebuffers(1, &_framebuffer);
}

int RenderTarget::Width() const
{
    return _texture->Width();
}

int RenderTarget::Height() const
{
    return _texture->Height();
}

void BindRenderTarget(const RenderTarget* target)
{
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Framebuffer() : 0);
}

Image ReadPixels(const RenderTarget* target, int width, int height)
{
    if (target)
    {
        width = target->Width();
        height = target->Height();
    }
    Image image(width, height);
    // With no pixels to read, this returns before the framebuffer binding changes.
    if (image.IsEmpty())
        return image;
    BindRenderTarget(target);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    image.FlipRows();
    return image;
}

} // namespace Engine
