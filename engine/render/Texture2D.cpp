/*
 * Turns picture files and images into GL textures, with upload put off until a name is first asked
 * for. Creation decodes and premultiplies pixels without touching GL; getName() then creates,
 * refreshes or re-creates the GL object and sets its filter. The context generation stored at
 * upload tells whether a name still belongs to the current context, and the dirty flag marks
 * pixels that GL has yet to receive. Changes to pixels or filtering also renew the content
 * version.
 */
#include "engine/render/Texture2D.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/GLContext.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

namespace eng {

namespace {

// Checks bytes 3, 7, 11 and so on, the alpha of each RGBA pixel; a single 254 makes the picture
// count as translucent. An empty image is not opaque.
bool allOpaque(const Image& image)
{
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 255)
            return false;
    return !image.empty();
}

Image decode(const std::vector<unsigned char>& data)
{
    Image image;
    if (data.empty())
        return image;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 makes SDL_image close the stream, whether or not loading succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded)
        return image;
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is the layout
    // glTexImage2D is given in upload().
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return image;
    image = Image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface's pitch may exceed width times 4, while the
    // image is tightly packed.
    const size_t stride = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[y * stride], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, stride);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

Image premultipliedFromFile(const std::string& path)
{
    Image image = decode(FileUtils::instance().getDataFromFile(path));
    image.premultiplyAlpha();
    return image;
}

} // namespace

Texture2D::Texture2D()
{
    renewContentVersion();
}

void Texture2D::renewContentVersion()
{
    // Pictures may be decoded off the main thread.
    static std::atomic<uint64_t> g_nextVersion{0};
    // Increments before use, so the first version handed out is 1, and textures share one
    // sequence.
    m_contentVersion = ++g_nextVersion;
}

Ptr<Texture2D> Texture2D::createWithFile(const std::string& nameOrPath)
{
    const std::string path = FileUtils::instance().fullPathForFilename(nameOrPath);
    if (path.empty())
    {
        Log::debug("texture", "%s not found", nameOrPath.c_str());
        return nullptr;
    }
    Image image = premultipliedFromFile(path);
    if (image.empty())
    {
        Log::warning("texture", "%s cannot be decoded", path.c_str());
        return nullptr;
    }
    // The pixels are premultiplied already; going through createWithImage() would multiply
    // translucent colours by alpha twice.
    Ptr<Texture2D> texture = createWithPremultipliedImage(std::move(image));
    // A stored path lets upload() drop the pixels and getName() decode them again for a new
    // context.
    texture->m_path = path;
    return texture;
}

Ptr<Texture2D> Texture2D::createWithImage(Image image)
{
    image.premultiplyAlpha();
    return createWithPremultipliedImage(std::move(image));
}

Ptr<Texture2D> Texture2D::createWithPremultipliedImage(Image image)
{
    if (image.empty())
        return nullptr;
    Ptr<Texture2D> texture(new Texture2D());
    texture->m_width = image.width;
    texture->m_height = image.height;
    texture->m_opaque = allOpaque(image);
    texture->m_image = std::move(image);
    return texture;
}

// Holds no pixels; upload() passes null, so GL allocates storage whose contents are undefined
// until something is drawn or cleared.
Ptr<Texture2D> Texture2D::createRenderTarget(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    Ptr<Texture2D> texture(new Texture2D());
    texture->m_width = width;
    texture->m_height = height;
    texture->m_renderTarget = true;
    return texture;
}

Texture2D::~Texture2D()
{
    releaseGL();
}

void Texture2D::releaseGL()
{
    // A name from an earlier context must not be deleted, since the same number may now denote
    // another texture. Without a context the name is just forgotten.
    if (m_name && gl::hasContext() && m_generation == gl::contextGeneration())
        glDeleteTextures(1, &m_name);
    m_name = 0;
}

void Texture2D::setAntiAlias(bool linear)
{
    if (m_linear != linear)
    {
        // No new upload is needed: the next getName() sees that the wanted filter differs from the
        // applied one.
        m_linear = linear;
        renewContentVersion();
    }
}

void Texture2D::updatePremultiplied(Image image)
{
    if (image.empty() || m_renderTarget)
        return;
    m_width = image.width;
    m_height = image.height;
    m_opaque = allOpaque(image);
    m_image = std::move(image);
    // The GL name is kept, and the next getName() re-specifies its storage, so the size may
    // change.
    m_dirty = true;
    renewContentVersion();
}

bool Texture2D::isUploaded() const
{
    return m_name != 0 && m_generation == gl::contextGeneration() && !m_dirty;
}

// Needs the context current and returns 0 without one. The texture is bound only when uploading or
// switching filters, so callers must bind the returned name themselves.
GLuint Texture2D::getName(bool nearest)
{
    if (!gl::hasContext())
        return 0;
    if (m_name && m_generation != gl::contextGeneration())
    {
        // A new context: the old name is gone; file pictures are decoded again.
        m_name = 0;
        m_dirty = true;
        if (m_image.empty() && !m_path.empty())
            m_image = premultipliedFromFile(m_path);
    }
    if (!m_name || m_dirty)
        upload();
    // Asking for nearest overrides a linear texture for this call only; the next call without it
    // switches back to GL_LINEAR.
    const GLint filter = m_linear && !nearest ? GL_LINEAR : GL_NEAREST;
    if (m_name && m_appliedFilter != filter)
    {
        glBindTexture(GL_TEXTURE_2D, m_name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        m_appliedFilter = filter;
    }
    return m_name;
}

void Texture2D::upload()
{
    if (!m_name)
    {
        glGenTextures(1, &m_name);
        m_generation = gl::contextGeneration();
        // Zero matches neither filter, so getName() sets one on the new object. GL's default
        // minifying filter expects mipmaps, which are not supplied here.
        m_appliedFilter = 0;
    }
    glBindTexture(GL_TEXTURE_2D, m_name);
    // GL ES 2 requires edge clamping for textures whose sides are not powers of two; with repeat
    // they would sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const void* data = m_renderTarget || m_image.empty() ? nullptr : m_image.pixels.data();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    m_dirty = false;
    // File pictures can be decoded again if ever needed; drop the copy to save memory.
    if (!m_path.empty())
        m_image = Image();
}

} // namespace eng
