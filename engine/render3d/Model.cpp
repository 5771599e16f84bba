/*
 * Poses a loaded model on the CPU and draws it through the shared model shader. playClip ties a
 * clip's channels to nodes, update advances the time, and both go through applyPose, which
 * rebuilds the node matrices, posed vertices, bounds and pose version from the shared ModelData.
 * draw only queues a call; when the renderer runs it, drawParts uploads what applyPose marked
 * dirty and issues one GL draw per part. A mark shared by all models decides when the depth buffer
 * is cleared, and the GL buffers are tied to the context generation they were made in.
 */
#include "engine/render3d/Model.h"

#include "engine/base/Director.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render3d/ModelData.h"
#include "engine/render3d/ModelShader.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <cmath>
#include <cstddef>

namespace eng {

namespace {

// Where the last model was drawn. A model drawn when nothing else has been drawn since the
// previous one, in the same frame and target, belongs to that model's depth group.
struct DepthGroupMark
{
    // A default mark has a null renderer, which no mark taken from a real renderer can equal, so
    // the first model drawn starts a new depth group.
    const Renderer* renderer = nullptr;
    uint64_t frame = ~uint64_t(0);
    GLint framebuffer = -1;
    uint32_t drawCalls = 0;
    uint32_t vertices = 0;

    bool operator==(const DepthGroupMark& o) const
    {
        return renderer == o.renderer && frame == o.frame && framebuffer == o.framebuffer &&
               drawCalls == o.drawCalls && vertices == o.vertices;
    }
};

// The frame's draw call and vertex counters serve as the test for "nothing else drawn since": a
// draw in between that raises either one makes the new mark differ from the stored one.
DepthGroupMark currentMark(const Renderer& renderer)
{
    DepthGroupMark mark;
    mark.renderer = &renderer;
    mark.frame = Director::instance().getTotalFrames();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &mark.framebuffer);
    mark.drawCalls = renderer.getFrameStats().drawCalls;
    mark.vertices = renderer.getFrameStats().vertices;
    return mark;
}

// One mark is shared by all models, because a depth group spans neighbouring models and not just
// one.
DepthGroupMark& lastModelMark()
{
    static DepthGroupMark s_mark;
    return s_mark;
}

// Used for parts without a picture. White texels are neutral in the shader's product, so such a
// part shows just its tint and light. The texture is made on the first call and kept.
Texture2D* whiteTexture()
{
    static Ptr<Texture2D> s_white = [] {
        Image image(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                image.setPixel(x, y, Color4B(255, 255, 255, 255));
        return Texture2D::createWithImage(std::move(image));
    }();
    return s_white.get();
}

} // namespace

Ptr<Model> Model::create(const std::string& modelFile)
{
    Ptr<Model> model(new Model());
    return model->init(modelFile) ? model : nullptr;
}

Ptr<Model> Model::create(const std::string& modelFile, const std::string& textureFile)
{
    Ptr<Model> model = create(modelFile);
    if (model)
        model->setTexture(textureFile);
    return model;
}

Model::~Model()
{
    releaseBuffers();
}

// Fails on a model without parts, so the drawing code can count on at least one. A part whose
// picture cannot be loaded keeps a null entry and does not fail the model; textureForPart covers
// it.
bool Model::init(const std::string& modelFile)
{
    m_data = ModelData::load(modelFile);
    if (!m_data || m_data->parts.empty())
        return false;
    m_pose = m_data->nodes;
    m_partTextures.resize(m_data->parts.size());
    for (size_t i = 0; i < m_data->parts.size(); ++i)
        if (!m_data->parts[i].textureFile.empty())
            m_partTextures[i] = TextureCache::instance().addImage(m_data->parts[i].textureFile);
    // Even without a clip this is needed once: it fills the posed vertices and the bounds from the
    // rest pose.
    applyPose();
    return true;
}

bool Model::setTexture(const std::string& textureFile)
{
    Ptr<Texture2D> texture = TextureCache::instance().addImage(textureFile);
    if (!texture)
        return false;
    m_texture = texture;
    return true;
}

// Null removes the override, and the parts go back to the textures named by their materials.
void Model::setTexture(Texture2D* texture)
{
    m_texture = texture;
}

// The shader takes a dot product with this vector and does not normalise it, so it is stored with
// length 1: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). A zero vector has no direction and
// leaves the old one in place.
void Model::setLightDirection(const Vec3& towardsLight)
{
    const float length =
        std::sqrt(towardsLight.x * towardsLight.x + towardsLight.y * towardsLight.y + towardsLight.z * towardsLight.z);
    if (length > 0.0f)
        m_lightDirection = towardsLight * (1.0f / length);
}

// ---------------------------------------------------------------- bounds

AABB Model::getAABB() const
{
    return m_localBounds.transformed(getNodeToWorldTransform());
}

// Tests the box and not the triangles, so a ray can hit here and still pass beside the visible
// surface.
bool Model::intersects(const Ray& ray, float* distance) const
{
    return ray.intersects(getAABB(), distance);
}

// ---------------------------------------------------------------- clips

bool Model::isSkinned() const
{
    return m_data && m_data->isSkinned();
}

std::vector<std::string> Model::getClipNames() const
{
    std::vector<std::string> names;
    if (m_data)
        for (const Ptr<Animation3D>& clip : m_data->clips)
            names.push_back(clip->getName());
    return names;
}

// The model's own clips are searched first, and the argument is taken as a file only when none
// matches. The loop does not stop at a match, so among clips of the same name the last one is
// played.
bool Model::playClip(const std::string& nameOrFile, bool loop)
{
    Ptr<Animation3D> clip;
    if (m_data)
        for (const Ptr<Animation3D>& own : m_data->clips)
            if (own->getName() == nameOrFile)
                clip = own;
    if (!clip)
        clip = Animation3D::create(nameOrFile);
    return clip && playClip(clip.get(), loop);
}

// Restarts from time 0 even when the same clip is already playing. bindClip has to come before
// applyPose, which pairs channel i with m_channelNodes[i] and would otherwise use the nodes of the
// previous clip.
bool Model::playClip(Animation3D* clip, bool loop)
{
    if (!clip)
        return false;
    m_clip = clip;
    m_loop = loop;
    m_clipTime = 0.0f;
    m_playing = true;
    bindClip();
    applyPose();
    scheduleUpdate();
    return true;
}

// m_clip and m_clipTime are left alone, so a later applyPose gives the same pose again instead of
// the rest pose.
void Model::stopClip()
{
    m_playing = false;
    unscheduleUpdate();
}

float Model::getClipDuration() const
{
    return m_clip ? m_clip->getDuration() : 0.0f;
}

// Reads the matrices left by the last applyPose; `out` is not touched on failure. Multiplying by
// the origin picks the translation out of the node's matrix.
bool Model::getNodePosition(const std::string& nodeName, Vec3& out) const
{
    if (!m_data)
        return false;
    const int node = m_data->findNode(nodeName);
    if (node < 0 || static_cast<size_t>(node) >= m_globals.size())
        return false;
    const glm::vec4 p = m_globals[node] * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    out = Vec3(p.x, p.y, p.z);
    return true;
}

// Looks up the node names once per clip, so that applyPose does not search by name on every
// update. Each channel gets an entry, -1 included, to keep the two lists in step.
void Model::bindClip()
{
    m_channelNodes.clear();
    if (!m_clip || !m_data)
        return;
    for (const Animation3D::Channel& channel : m_clip->getChannels())
        m_channelNodes.push_back(m_data->findNode(channel.node));
}

void Model::update(float dt)
{
    if (!m_playing || !m_clip)
        return;
    const float duration = m_clip->getDuration();
    m_clipTime += dt;
    // A clip without length has one pose, at time 0. Taking this branch first also keeps a zero
    // divisor away from fmod below.
    if (duration <= 0.0f)
    {
        m_clipTime = 0.0f;
        if (!m_loop)
            stopClip();
    }
    else if (m_clipTime >= duration)
    {
        if (m_loop)
        {
            // Keeps the overshoot so that the loop runs evenly: with a duration of 2.0, a time of
            // 1.9 and a step of 0.3 give 2.2, which wraps to 0.2.
            m_clipTime = std::fmod(m_clipTime, duration);
        }
        else
        {
            // Clamped so that the clip ends exactly on its last pose, however long the last step
            // was. stopClip only ends the updates, so the applyPose below still shows that pose.
            m_clipTime = duration;
            stopClip();
        }
    }
    applyPose();
}

void Model::onEnter()
{
    Node::onEnter();
    // Leaving the tree with cleanup drops the update; a clip still playing needs it back.
    if (m_playing)
        scheduleUpdate();
}

// Rebuilds everything that depends on the pose, in order: local node poses, global matrices, posed
// vertices, bounds. It touches no GL state and only marks the buffers dirty, so it may run without
// a context.
void Model::applyPose()
{
    if (!m_data)
        return;
    // Nodes the clip does not drive keep their rest pose.
    m_pose = m_data->nodes;
    if (m_clip)
    {
        const std::vector<Animation3D::Channel>& channels = m_clip->getChannels();
        for (size_t i = 0; i < channels.size() && i < m_channelNodes.size(); ++i)
        {
            // A channel whose node this model does not have is skipped, which lets a clip made for
            // a larger skeleton play on a smaller one.
            const int node = m_channelNodes[i];
            if (node < 0)
                continue;
            // The sample holds a rotation as x, y, z, w, while the glm::quat constructor takes w
            // first: a sample of (0, 0, 0, 1) becomes quat(1, 0, 0, 0), no rotation. It is
            // normalised because the matrix conversion expects a unit quaternion.
            const glm::vec4 v = Animation3D::sample(channels[i], m_clipTime);
            ModelNode& target = m_pose[node];
            switch (channels[i].path)
            {
            case Animation3D::Path::Translation: target.translation = glm::vec3(v); break;
            case Animation3D::Path::Rotation: target.rotation = glm::normalize(glm::quat(v.w, v.x, v.y, v.z)); break;
            case Animation3D::Path::Scale: target.scale = glm::vec3(v); break;
            }
        }
    }
    m_globals = m_data->globalTransforms(m_pose);
    poseParts(*m_data, m_globals, m_posed);
    m_localBounds = boundsOf(m_posed);
    m_buffersDirty = true;
    // Goes into drawSignature, so that a new pose counts as a change even when the transform and
    // the look stay the same.
    ++m_poseVersion;
}

// ---------------------------------------------------------------- drawing

void Model::releaseBuffers()
{
    // Buffer names mean something only in the context that made them. After a context change the
    // same numbers may belong to other objects, so they are forgotten here and not deleted.
    if (gl::hasContext() && m_bufferGeneration == gl::contextGeneration())
    {
        if (!m_vertexBuffers.empty())
            glDeleteBuffers(static_cast<GLsizei>(m_vertexBuffers.size()), m_vertexBuffers.data());
        if (!m_indexBuffers.empty())
            glDeleteBuffers(static_cast<GLsizei>(m_indexBuffers.size()), m_indexBuffers.data());
    }
    m_vertexBuffers.clear();
    m_indexBuffers.clear();
}

// Called from drawParts, where a context is current. It has two stages: new buffers when the
// context or the part count has changed, then the vertices whenever the pose has changed.
bool Model::uploadBuffers()
{
    const size_t parts = m_data->parts.size();
    if (m_bufferGeneration != gl::contextGeneration() || m_vertexBuffers.size() != parts)
    {
        // Buffers of a lost context are gone with it; make new ones and fill them.
        if (m_bufferGeneration != gl::contextGeneration())
        {
            m_vertexBuffers.clear();
            m_indexBuffers.clear();
        }
        releaseBuffers();
        m_bufferGeneration = gl::contextGeneration();
        m_vertexBuffers.assign(parts, 0);
        m_indexBuffers.assign(parts, 0);
        glGenBuffers(static_cast<GLsizei>(parts), m_vertexBuffers.data());
        glGenBuffers(static_cast<GLsizei>(parts), m_indexBuffers.data());
        for (size_t i = 0; i < parts; ++i)
        {
            // Indices are filled only here, since posing moves vertices but never changes which
            // ones form a triangle.
            const std::vector<uint16_t>& indices = m_data->parts[i].indices;
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffers[i]);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                         indices.data(), GL_STATIC_DRAW);
        }
        // The new vertex buffers are still empty, so the upload below must run even if the pose
        // has not changed.
        m_buffersDirty = true;
    }
    if (m_buffersDirty)
    {
        // A usage hint to the driver: with a clip the vertices are likely to be replaced often,
        // without one they stay as they are.
        const GLenum usage = m_clip ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        for (size_t i = 0; i < parts && i < m_posed.size(); ++i)
        {
            glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffers[i]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_posed[i].size() * sizeof(Vertex3D)),
                         m_posed[i].data(), usage);
        }
        m_buffersDirty = false;
    }
    return true;
}

// The texture set on the model wins over the part's own, and white comes last, so the result can
// be used without a material.
Texture2D* Model::textureForPart(size_t part)
{
    if (m_texture)
        return m_texture.get();
    if (part < m_partTextures.size() && m_partTextures[part])
        return m_partTextures[part].get();
    return whiteTexture();
}

// Returns before touching the depth buffer or the mark when nothing will be drawn, so an invisible
// model does not split a run.
void Model::draw(Renderer& renderer, const glm::mat4& transform)
{
    if (!m_data || getDisplayedOpacity() == 0 || !renderer.isValid())
        return;
    if (!ModelShader::instance().prepare())
        return;

    // A new run of models starts with a clear depth buffer, so it never hides behind the
    // depth left by an earlier run under the 2D drawn since.
    if (!(currentMark(renderer) == lastModelMark()))
        renderer.clearDepth();

    uint32_t vertices = 0;
    for (const std::vector<Vertex3D>& part : m_posed)
        vertices += static_cast<uint32_t>(part.size());
    // The call runs when the frame is sent: it holds the model and its own copy of the transform.
    Ptr<Model> self(this);
    const glm::mat4 world = transform;
    renderer.drawCustom(
        true, [self, world](const glm::mat4& projection) { self->drawParts(projection, world); },
        drawSignature(world));
    // The mark must be taken after this model's own counts are added. If the counters go from 10
    // calls and 4000 vertices to 12 and 4300, the mark stores 12 and 4300; a model drawn next
    // finds the same numbers and keeps the depth, while a sprite in between changes them and
    // causes a clear.
    renderer.addStats(static_cast<uint32_t>(m_posed.size()), vertices);
    lastModelMark() = currentMark(renderer);
}

// Packs the inputs of drawParts into bytes that can be compared as a block. Anything new that
// affects the pixels must be added here too, or a changed model could be taken for an unchanged
// one.
std::vector<uint8_t> Model::drawSignature(const glm::mat4& world)
{
    std::vector<uint8_t> bytes;
    const auto put = [&bytes](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    const void* self = this;
    const void* data = m_data.get();
    put(&self, sizeof(self));
    put(&data, sizeof(data));
    put(&m_poseVersion, sizeof(m_poseVersion));
    put(&world[0][0], sizeof(glm::mat4));
    const Color3B& color = getDisplayedColor();
    // Copied into a plain byte array first, so that no padding bytes with arbitrary values get
    // into the comparison.
    const uint8_t look[5] = {color.r, color.g, color.b, getDisplayedOpacity(), static_cast<uint8_t>(m_lightEnabled)};
    put(look, sizeof(look));
    put(&m_lightDirection, sizeof(m_lightDirection));
    for (size_t i = 0; i < m_data->parts.size(); ++i)
    {
        const Texture2D* texture = textureForPart(i);
        // The address alone is not enough, because the pixels of a texture can be replaced while
        // the object stays the same.
        const uint64_t version = texture ? texture->getContentVersion() : 0;
        put(&texture, sizeof(texture));
        put(&version, sizeof(version));
    }
    return bytes;
}

// Runs when the renderer executes the queued call, and reads the pose, textures, tint and light as
// they are at that moment; only the two matrices are handed in.
void Model::drawParts(const glm::mat4& projection, const glm::mat4& transform)
{
    ModelShader& shader = ModelShader::instance();
    // Textures first: uploading one binds it, which must not disturb the buffers below.
    std::vector<GLuint> textures(m_data->parts.size(), 0);
    for (size_t i = 0; i < textures.size(); ++i)
        textures[i] = textureForPart(i)->getName();
    uploadBuffers();

    shader.use();
    const glm::mat4 mvp = projection * transform;
    // The inverse transpose keeps normals perpendicular under uneven scale: with a scale of (2, 1,
    // 1) the normal (1, 1, 0) becomes (0.5, 1, 0). Its length is restored in the fragment shader.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    glUniformMatrix4fv(shader.mvp(), 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix3fv(shader.normalMatrix(), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform1i(shader.texture(), 0);
    const Color3B& c = getDisplayedColor();
    const float a = getDisplayedOpacity() / 255.0f;
    // The tint is premultiplied to match the textures: red 255 at opacity 51 gives a = 0.2 and a
    // red of 0.2.
    glUniform4f(shader.color(), c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a);
    glUniform3f(shader.lightDirection(), m_lightDirection.x, m_lightDirection.y, m_lightDirection.z);
    // With light on, a surface facing away gets 0.45 and one facing the light 0.45 + 0.6 = 1.05,
    // which the shader caps at 1. With light off the sum is 1 for every normal, so the colours
    // pass unchanged.
    glUniform1f(shader.ambient(), m_lightEnabled ? 0.45f : 1.0f);
    glUniform1f(shader.diffuse(), m_lightEnabled ? 0.6f : 0.0f);

    glActiveTexture(GL_TEXTURE0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    for (size_t i = 0; i < m_data->parts.size(); ++i)
    {
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        // glVertexAttribPointer records the array buffer bound at the time of the call, so the
        // pointers have to be set again after each part's buffer is bound.
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffers[i]);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D),
                              reinterpret_cast<const void*>(offsetof(Vertex3D, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D),
                              reinterpret_cast<const void*>(offsetof(Vertex3D, normal)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D),
                              reinterpret_cast<const void*>(offsetof(Vertex3D, uv)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffers[i]);
        // The null pointer is an offset of 0 into the bound index buffer. GL_UNSIGNED_SHORT has to
        // match the uint16_t indices of MeshPart.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_data->parts[i].indices.size()), GL_UNSIGNED_SHORT, nullptr);
    }
}

} // namespace eng
