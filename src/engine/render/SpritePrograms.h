#pragma once

#include "engine/render/ShaderProgram.h"

namespace Engine::Batching {

// The sources of the sprite programs' stages.
extern const char* const PlainVertexSource;
extern const char* const EffectsVertexSource;
extern const char* const PlainFragmentSource;
extern const char* const EffectsFragmentSource;

// A sprite program with the places of its uniforms.
struct SpriteProgram
{
    SpriteProgram(const char* vertexSource, const char* fragmentSource)
        : Program(vertexSource, fragmentSource)
    {}

    ShaderProgram Program;
    int RowX = Program.UniformLocation("uRowX");
    int RowY = Program.UniformLocation("uRowY");
    int TextureSize = Program.UniformLocation("uTextureSize");
    int Time = Program.UniformLocation("uTime");
};

} // namespace Engine::Batching
