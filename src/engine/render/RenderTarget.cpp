#include "engine/render/RenderTarget.h"

#include "engine/core/Error.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

namespace Engine {

RenderTarget::RenderTarget(int width, int height)
    : _texture(Texture::Create(width, height))
{
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->Handle(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        glDeleteFramebuffers(1, &_framebuffer);
        throw InvalidOperationError("A render target cannot be made on this device");
    }
}

RenderTarget::~RenderTarget()
{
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
    if (image.IsEmpty())
        return image;
    BindRenderTarget(target);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    image.FlipRows();
    return image;
}

} // namespace Engine
