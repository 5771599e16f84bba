/*
 * Draws the desktop icon at eight pixel sizes and writes each as a PNG into its own folder of a
 * hicolor theme tree. MakeAppIcons makes the folder for a size, has DrawAppIcon paint a fresh
 * canvas for it, and folds the result into one success flag.
 */
#include "icons/AppIcon.h"

#include "core/Canvas.h"
#include "pictures/Drawing.h"

#include <filesystem>

namespace assetgen {

namespace {

// Drawn in a unit square so every size is the same picture.
Canvas DrawAppIcon(int size)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    // Line widths scale too: the 0.035 border is about 0.56 pixels wide at size 16 and 17.9 at
    // 512.
    cairo_scale(cr, size, size);

    RoundedRectPath(cr, 0.04, 0.04, 0.92, 0.92, 0.16);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, 1, 1);
    AddStop(wood, 0.0, Hex(0xE2B26A));
    AddStop(wood, 1.0, Hex(0xB9803F));
    cairo_set_source(cr, wood);
    // Keeps the path, so the border stroke below follows the same rounded rectangle.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    SetSource(cr, Hex(0x6B4420));
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);

    // A 4 x 4 grid of lines, drawn only where a line stays visible.
    if (size >= 32)
    {
        SetSource(cr, Hex(0x4A2E12, 0.85));
        cairo_set_line_width(cr, 0.018);
        for (int i = 0; i < 4; ++i)
        {
            const double at = 0.2 + i * 0.2;
            cairo_move_to(cr, at, 0.2);
            cairo_line_to(cr, at, 0.8);
            cairo_move_to(cr, 0.2, at);
            cairo_line_to(cr, 0.8, at);
        }
        cairo_stroke(cr);
    }
    GlossyDisc(cr, 0.4, 0.4, 0.15, Hex(0x606060), Hex(0x1C1C1C), Hex(0x000000), 0.35);
    GlossyDisc(cr, 0.6, 0.6, 0.15, Hex(0xFFFFFF), Hex(0xE8E8E8), Hex(0xA8A8A8), 0.6);
    return canvas;
}

} // namespace

bool MakeAppIcons(const std::string& folder, const std::string& name)
{
    bool ok = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
    {
        const std::string dir = folder + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        // With ok tested last, a failed size does not keep the later ones from being tried.
        ok = !error && DrawAppIcon(size).WritePng(dir + "/" + name + ".png") && ok;
    }
    return ok;
}

} // namespace assetgen
