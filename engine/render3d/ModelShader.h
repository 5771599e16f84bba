#pragma once

#include "engine/render/Shader.h"

#include <cstdint>

namespace eng {

// The lit, textured, tinted program every model draws with. Attribute locations: 0 position,
// 1 normal, 2 texture coordinates. Rebuilt when the GL context is new.
class ModelShader
{
public:
    static ModelShader& instance();

    // Builds on first use in a context; false (with error()) when it does not compile.
    bool prepare();
    const std::string& error() const { return m_program.error(); }

    void use() const { m_program.use(); }
    GLint mvp() const { return m_mvp; }
    GLint normalMatrix() const { return m_normalMatrix; }
    GLint texture() const { return m_texture; }
    GLint color() const { return m_color; }
    GLint lightDirection() const { return m_lightDirection; }
    GLint ambient() const { return m_ambient; }
    GLint diffuse() const { return m_diffuse; }

private:
    ModelShader() = default;

    ShaderProgram m_program;
    uint32_t m_generation = 0;
    bool m_failed = false;
    GLint m_mvp = -1, m_normalMatrix = -1, m_texture = -1, m_color = -1;
    GLint m_lightDirection = -1, m_ambient = -1, m_diffuse = -1;
};

} // namespace eng
