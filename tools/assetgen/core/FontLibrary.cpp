/*
 * Loads two font faces through FreeType on the first call of Get() and hands them to cairo
 * contexts by way of UseFont(). If FreeType or a file fails to load, the face pointer stays null,
 * which Ok() reports. Shutdown() takes everything down in dependency order and leaves the faces
 * null, so text must be drawn before it.
 */
#include "core/FontLibrary.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

const char* const kLiberationSansRegular = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
const char* const kLiberationSansBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

namespace {
// Cairo identifies user data by the address of this key; its contents don't matter.
const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }
} // namespace

FontLibrary& FontLibrary::Get()
{
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return;
    m_library = lib;
    m_regular = Load(kLiberationSansRegular);
    m_bold = Load(kLiberationSansBold);
}

FontLibrary::~FontLibrary() { Shutdown(); }

cairo_font_face_t* FontLibrary::Load(const std::string& path)
{
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(m_library), path.c_str(), 0, &face) != 0)
        return nullptr;
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The cairo face owns the FreeType face from here on.
    if (cairo_font_face_set_user_data(cf, &kFaceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
        // The callback was not attached, so the FreeType face has to be released by hand, after
        // the cairo face that uses it.
        cairo_font_face_destroy(cf);
        FT_Done_Face(face);
        return nullptr;
    }
    return cf;
}

cairo_font_face_t* FontLibrary::Face(FontStyle style) { return style == FontStyle::Bold ? m_bold : m_regular; }

void FontLibrary::Shutdown()
{
    // The destructor calls this again after an explicit call; the null library makes that second
    // run do nothing.
    if (!m_library)
        return;
    if (m_regular)
        cairo_font_face_destroy(m_regular);
    if (m_bold)
        cairo_font_face_destroy(m_bold);
    m_regular = m_bold = nullptr;
    // Cairo keeps scaled fonts (and with them the faces) cached until its static data goes.
    cairo_debug_reset_static_data();
    // The library goes last, because DoneFace() must still find it alive when cairo drops a face.
    if (m_library)
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
    m_library = nullptr;
}

void UseFont(cairo_t* cr, FontStyle style, double size)
{
    cairo_set_font_face(cr, FontLibrary::Get().Face(style));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Without metric hinting, glyph advances are not rounded to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace assetgen
