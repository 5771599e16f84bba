/*
 * Holds the GLSL source of the one program that models share and builds it once per GL context.
 * Drawing code calls prepare first, then use, and then sets uniforms through the cached locations,
 * which are valid only after prepare has returned true.
 */
#include "engine/render3d/ModelShader.h"

#include "engine/platform/Log.h"
#include "engine/render/GLContext.h"

#include <cstdio>

namespace eng {

namespace {

// The normal is passed on without normalising, since interpolation across the triangle would
// shorten it again; the fragment stage does it per pixel and takes +z for a zero normal, which
// avoids a division by zero.
const char* const kVertexShader = R"(#version 100
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
uniform mat3 u_normalMatrix;
varying mediump vec2 v_texCoord;
varying mediump vec3 v_normal;
void main()
{
    gl_Position = u_mvp * vec4(a_position, 1.0);
    v_normal = u_normalMatrix * a_normal;
    v_texCoord = a_texCoord;
}
)";

// Texture and tint are premultiplied, so the light scales only the colour channels.
const char* const kFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_lightDirection;
uniform float u_ambient;
uniform float u_diffuse;
varying vec2 v_texCoord;
varying vec3 v_normal;
void main()
{
    vec3 n = v_normal;
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 0.0, 1.0);
    float light = min(u_ambient + u_diffuse * max(dot(n, u_lightDirection), 0.0), 1.0);
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(texel.rgb * light, texel.a) * u_color;
}
)";

} // namespace

ModelShader& ModelShader::instance()
{
    static ModelShader s_shader;
    return s_shader;
}

bool ModelShader::prepare()
{
    if (!gl::hasContext())
        return false;
    const uint32_t generation = gl::contextGeneration();
    if (generation == m_generation && m_program.id() != 0)
        return true;
    // A failed build is remembered for the context, so it is neither compiled nor logged again on
    // each draw. A new context generation gets a fresh try.
    if (generation == m_generation && m_failed)
        return false;
    m_generation = generation;
    m_failed = !m_program.build(kVertexShader, kFragmentShader, {"a_position", "a_normal", "a_texCoord"});
    if (m_failed)
    {
        Log::error("model shader", "%s", m_program.error().c_str());
        return false;
    }
    // Uniform locations belong to a linked program, so they are fetched again after each build.
    m_mvp = m_program.uniform("u_mvp");
    m_normalMatrix = m_program.uniform("u_normalMatrix");
    m_texture = m_program.uniform("u_texture");
    m_color = m_program.uniform("u_color");
    m_lightDirection = m_program.uniform("u_lightDirection");
    m_ambient = m_program.uniform("u_ambient");
    m_diffuse = m_program.uniform("u_diffuse");
    return true;
}

} // namespace eng
