#pragma once

#include <string_view>

namespace Engine {

// A linked vertex and fragment shader pair (GLSL ES 3.00). Compile or link failures throw with the
// driver's log, since a shader that does not build is a fault of the program, not of the player.
class ShaderProgram final
{
public:
    ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // -1 when the program has no such uniform (the driver may drop unused ones).
    int UniformLocation(const char* name) const;
    unsigned Handle() const { return _handle; }

private:
    unsigned _handle;
};

} // namespace Engine
