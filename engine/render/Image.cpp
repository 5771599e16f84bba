/*
 * Works on pictures held as rows of four-byte RGBA pixels: reads and sets pixels, flips the rows,
 * converts colours to and from premultiplied alpha, and writes PNG files through libpng.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace eng {

// Outside the picture the result is transparent black. In a picture 10 wide, x = 3, y = 2 starts
// at byte (2 * 10 + 3) * 4 = 92.
Color4B Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::flipVertically()
{
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in; with an odd height the middle row stays where it is.
    for (int y = 0; y < height / 2; ++y)
    {
        uint8_t* a = &pixels[y * stride];
        uint8_t* b = &pixels[(height - 1 - y) * stride];
        std::copy(a, a + stride, row.data());
        std::copy(b, b + stride, a);
        std::copy(row.data(), row.data() + stride, b);
    }
}

void Image::premultiplyAlpha()
{
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        const unsigned a = pixels[i + 3];
        // Adding 127 rounds to the nearest value: colour 100 at alpha 129 gives 13027 / 255 = 51.
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
    }
}

void Image::unpremultiplyAlpha()
{
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        const unsigned a = pixels[i + 3];
        // Alpha 0 would divide by zero, and alpha 255 would change nothing.
        if (a == 0 || a == 255)
            continue;
        // Rounding makes the way back inexact: 51 at alpha 129 gives 101, not the 100 it came
        // from. The limit catches colours larger than their alpha.
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>(std::min(255u, (pixels[i + c] * 255u + a / 2) / a));
    }
}

bool Image::writePng(const std::string& path) const
{
    // Guards the row pointers below against a pixel buffer shorter than the size claims.
    if (empty() || pixels.size() < static_cast<size_t>(width) * height * 4)
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports write errors by longjmp; nothing with a destructor lives across it.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    // Bytes go out unchanged, and PNG expects alpha that is not premultiplied, so a premultiplied
    // image needs unpremultiplyAlpha first.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&pixels[y * stride]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing here reports a failed write of the last buffered bytes; the result of the automatic
    // fclose is lost.
    return std::fflush(file.get()) == 0;
}

} // namespace eng
