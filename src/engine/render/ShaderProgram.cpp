/*
 * Builds a GL program from two shader sources and owns its handle until destruction. The
 * constructor compiles the vertex stage, then the fragment stage, and links them; each failure
 * frees the GL objects made so far before the exception leaves. All of it, the destructor
 * included, needs a current GL context.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Error.h"
#include "engine/render/DriverAllocations.h"

#include <GLES3/gl3.h>

#include <string>

namespace Engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating null: a five-character log reports 6. A length of 0 still
    // gets one null byte, so the result is empty.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint Compile(GLenum kind, std::string_view source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    // The length is passed because a string_view need not end in a null.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
    {
        // Read before the delete, which takes the log with it.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw InvalidOperationError(std::string(kind == GL_VERTEX_SHADER ? "Vertex" : "Fragment") +
                                    " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource)
{
    const DriverAllocations driver;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try
    {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    }
    catch (...)
    {
        glDeleteShader(vertex);
        throw;
    }
    _handle = glCreateProgram();
    glAttachShader(_handle, vertex);
    glAttachShader(_handle, fragment);
    glLinkProgram(_handle);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(_handle, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        const std::string log = InfoLog(_handle, true);
        // A constructor that throws never reaches the destructor, so the program is deleted here.
        glDeleteProgram(_handle);
        throw InvalidOperationError("Shader program does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram()
{
    glDeleteProgram(_handle);
}

void ShaderProgram::Use() const
{
    glUseProgram(_handle);
}

int ShaderProgram::UniformLocation(const char* name) const
{
    return glGetUniformLocation(_handle, name);
}

} // namespace Engine
