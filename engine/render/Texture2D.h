#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"

#include <string>

namespace eng {

// A picture for drawing. Pixels are kept premultiplied by alpha, and a texel is one design unit.
// The size is known as soon as the file is decoded; the upload to GL waits for the first draw,
// so scenes can be built and tested without a GL context.
class Texture2D : public Ref
{
public:
    // Decodes a file (PNG, JPEG ... through SDL2_image); a name is resolved by FileUtils.
    // Null when the file is missing or cannot be decoded.
    static Ptr<Texture2D> createWithFile(const std::string& nameOrPath);
    // Takes straight-alpha pixels and premultiplies them.
    static Ptr<Texture2D> createWithImage(Image image);
    // Pixels already premultiplied (rendered text).
    static Ptr<Texture2D> createWithPremultipliedImage(Image image);
    // GL storage only, for render targets; rows are bottom-up, as GL draws them.
    static Ptr<Texture2D> createRenderTarget(int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    const std::string& getPath() const { return m_path; }
    // Render targets store their first row at the bottom.
    bool isFlippedVertically() const { return m_renderTarget; }

    // Linear filtering (default) or nearest for pixel-exact glyph maps.
    void setAntiAlias(bool linear);
    bool isAntiAlias() const { return m_linear; }
    // Every texel has full alpha: drawn at full opacity it may replace what lies below unblended.
    bool isOpaque() const { return m_opaque; }

    // Replaces the pixels (premultiplied); the next draw uploads them.
    void updatePremultiplied(Image image);
    // CPU copy of the pixels; for file pictures freed once uploaded; empty for render targets.
    const Image& getImage() const { return m_image; }

    // Changes whenever the pixels or the sampling change; never repeats across textures, so
    // a texture and its version name one picture.
    uint64_t getContentVersion() const { return m_contentVersion; }

    // The GL name, uploading first if needed; 0 without a GL context. `nearest` samples without
    // filtering for this use (exact when texels fall on pixels), whatever setAntiAlias says.
    GLuint getName(bool nearest = false);
    bool isUploaded() const;

private:
    Texture2D();
    void upload();
    void renewContentVersion();
    void releaseGL();

    int m_width = 0;
    int m_height = 0;
    std::string m_path;
    Image m_image;
    bool m_dirty = true;
    bool m_linear = true;
    bool m_opaque = false;
    GLint m_appliedFilter = 0; // 0: not yet set on this GL name
    bool m_renderTarget = false;
    GLuint m_name = 0;
    uint32_t m_generation = 0;
    uint64_t m_contentVersion = 0;
};

} // namespace eng
