#pragma once
// Liberation Sans faces for drawn text, loaded from their files so that the output does
// not depend on what fontconfig would pick.
#include <cairo.h>

#include <string>

namespace assetgen {

enum class FontStyle { Regular, Bold };

extern const char* const kLiberationSansRegular;
extern const char* const kLiberationSansBold;

class FontLibrary {
public:
    static FontLibrary& Get();

    // A cairo face for the style, or nullptr when its file cannot be read.
    cairo_font_face_t* Face(FontStyle style);
    bool Ok() const { return m_regular && m_bold; }
    // Releases every face; call once at the end of the run.
    void Shutdown();

private:
    FontLibrary();
    ~FontLibrary();
    cairo_font_face_t* Load(const std::string& path);

    void* m_library = nullptr; // FT_Library
    cairo_font_face_t* m_regular = nullptr;
    cairo_font_face_t* m_bold = nullptr;
};

// Selects the face with smooth, unhinted outlines at the given pixel size.
void UseFont(cairo_t* cr, FontStyle style, double size);

} // namespace assetgen
