#pragma once
// An ARGB32 cairo surface with its drawing context, owned together.
#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
Rgba Hex(uint32_t rgb, double alpha = 1.0);
Rgba Mix(const Rgba& a, const Rgba& b, double t);
Rgba Shade(const Rgba& c, double factor); // < 1 darker, > 1 lighter (clamped)
void SetSource(cairo_t* cr, const Rgba& c);
void AddStop(cairo_pattern_t* p, double offset, const Rgba& c);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return m_cr; }
    cairo_surface_t* Surface() const { return m_surface; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Premultiplied ARGB pixels, row by row; Stride() is in pixels. Call Flush() before
    // reading what cairo drew and MarkDirty() after writing.
    uint32_t* Pixels();
    const uint32_t* Pixels() const;
    int Stride() const;
    void Flush() const;
    void MarkDirty();

    // Writes a straight-alpha RGBA PNG; false on failure.
    bool WritePng(const std::string& path) const;

private:
    int m_width = 0, m_height = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

// Packs straight colour into one premultiplied ARGB pixel.
uint32_t PremultipliedPixel(double r, double g, double b, double a);

} // namespace assetgen
