/*
 * Compiles a vertex and a fragment shader, links them into one GL program and owns the result.
 * build() drops the old program before starting, so a failed build leaves the id at 0 and the
 * reason in m_error. The context generation noted at creation tells release() whether the name
 * still belongs to the current context.
 */
#include "engine/render/Shader.h"

#include "engine/render/GLContext.h"

namespace eng {

ShaderProgram::~ShaderProgram()
{
    release();
}

void ShaderProgram::release()
{
    // GL names die with their context, and in a new one the same number may belong to another
    // program, so only a matching generation is deleted.
    if (m_program && gl::hasContext() && m_generation == gl::contextGeneration())
        glDeleteProgram(m_program);
    m_program = 0;
}

GLuint ShaderProgram::compile(GLenum type, const std::string& source)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        m_error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ShaderProgram::build(const std::string& vertexSource, const std::string& fragmentSource,
                          const std::vector<std::string>& attributes)
{
    release();
    m_error.clear();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    if (!vs)
        return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs)
    {
        // The vertex shader is not attached to a program yet, so nothing else would free it.
        glDeleteShader(vs);
        return false;
    }
    m_program = glCreateProgram();
    m_generation = gl::contextGeneration();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    for (size_t i = 0; i < attributes.size(); ++i)
        glBindAttribLocation(m_program, static_cast<GLuint>(i), attributes[i].c_str());
    glLinkProgram(m_program);
    // Attached shaders are only flagged here; GL frees them when the program that holds them is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);

    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        GLint length = 0;
        glGetProgramiv(m_program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(m_program, length, nullptr, log.data());
        m_error = "link: " + log;
        release();
        return false;
    }
    return true;
}

GLint ShaderProgram::uniform(const char* name) const
{
    // Without a program this gives -1, a location that glUniform calls silently ignore.
    return m_program ? glGetUniformLocation(m_program, name) : -1;
}

void ShaderProgram::use() const
{
    glUseProgram(m_program);
}

} // namespace eng
