/*
 * Wraps a cairo image surface and its context in one movable owner, and supplies the colour
 * arithmetic used on it. Vector drawing goes through the context, while code that computes each
 * pixel writes straight into the same memory, so Flush() and MarkDirty() must separate the two
 * routes.
 */
#include "core/Canvas.h"

#include <algorithm>
#include <utility>

namespace assetgen {

Rgba Hex(uint32_t rgb, double alpha)
{
    return Rgba{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, double t)
{
    // t is not clamped here, so a value outside 0 to 1 runs past the end colours.
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Shade(const Rgba& c, double factor)
{
    // A channel of 0.9 at factor 1.2 would reach 1.08 and is held at 1.0; alpha is left alone.
    auto f = [factor](double v) { return std::clamp(v * factor, 0.0, 1.0); };
    return Rgba{f(c.r), f(c.g), f(c.b), c.a};
}

void SetSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void AddStop(cairo_pattern_t* p, double offset, const Rgba& c)
{
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

// The context is created from the surface, so m_surface must stay declared before m_cr.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface))
{
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas()
{
    // Both pointers are null once the canvas has been moved from.
    if (m_cr)
        cairo_destroy(m_cr);
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

Canvas::Canvas(Canvas&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height),
      m_surface(std::exchange(other.m_surface, nullptr)), m_cr(std::exchange(other.m_cr, nullptr))
{
}

Canvas& Canvas::operator=(Canvas&& other) noexcept
{
    if (this != &other) {
        // After the swap, other holds the old surface and context, and its destructor releases
        // them.
        std::swap(m_width, other.m_width);
        std::swap(m_height, other.m_height);
        std::swap(m_surface, other.m_surface);
        std::swap(m_cr, other.m_cr);
    }
    return *this;
}

uint32_t* Canvas::Pixels() { return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface)); }

const uint32_t* Canvas::Pixels() const
{
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(m_surface));
}

// Cairo gives the stride in bytes, and an ARGB32 pixel takes four.
int Canvas::Stride() const { return cairo_image_surface_get_stride(m_surface) / 4; }

void Canvas::Flush() const { cairo_surface_flush(m_surface); }

void Canvas::MarkDirty() { cairo_surface_mark_dirty(m_surface); }

bool Canvas::WritePng(const std::string& path) const
{
    Flush();
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

uint32_t PremultipliedPixel(double r, double g, double b, double a)
{
    a = std::clamp(a, 0.0, 1.0);
    // Scaling by alpha keeps each channel at or below it: red 1.0 at alpha 0.5 gives 128 for both.
    auto channel = [a](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * a * 255.0 + 0.5); };
    const uint32_t alpha = static_cast<uint32_t>(a * 255.0 + 0.5);
    return (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

} // namespace assetgen
