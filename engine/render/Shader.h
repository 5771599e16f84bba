#pragma once

#include "engine/render/GL.h"

#include <string>
#include <vector>

namespace eng {

// A linked GL ES 2 program. Sources are complete "#version 100" shaders; attributes are bound
// to locations in the order given, before linking.
class ShaderProgram
{
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False, with the compiler's log in error(), when compiling or linking fails.
    bool build(const std::string& vertexSource, const std::string& fragmentSource,
               const std::vector<std::string>& attributes);
    const std::string& error() const { return m_error; }

    GLuint id() const { return m_program; }
    GLint uniform(const char* name) const;
    void use() const;

private:
    GLuint compile(GLenum type, const std::string& source);
    void release();

    GLuint m_program = 0;
    uint32_t m_generation = 0;
    std::string m_error;
};

} // namespace eng
