/*
 * Looks up a family name in fontconfig and returns the file path and face index of what it finds.
 * Both public searches go through match(), which asks for a regular, upright face; fontconfig
 * answers with the nearest font it has, so the exact search must compare the names that came back.
 * An atomic switch makes look-ups return an invalid face, and an atomic counter counts those that
 * got past it.
 */
#include "engine/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <vector>

namespace eng {

namespace {

// Fontconfig's configuration is loaded once and kept for the run.
FcConfig* config()
{
    static FcConfig* s_config = [] {
        FcInit();
        return FcConfigGetCurrent();
    }();
    return s_config;
}

struct Match
{
    FontFace face;
    std::vector<std::string> families; // a face may carry several (localised) names
};

bool enabledByDefault()
{
    // Only the exact value "1" turns look-ups off; "0" or "true" leaves them on. The variable is
    // read once at start-up, so later changes need setEnabled().
    const char* off = std::getenv("MX_NO_FONTCONFIG");
    return !(off && std::strcmp(off, "1") == 0);
}

std::atomic<bool> g_enabled{enabledByDefault()};
std::atomic<int> g_lookups{0};

Match match(const std::string& family)
{
    Match result;
    if (!g_enabled)
        return result;
    ++g_lookups;
    FcConfig* cfg = config();
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return result;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    // FcFontMatch() expects both substitutions first: this one applies the configuration's
    // aliases, such as a metric twin for Arial, and the next fills in the properties left unset.
    FcConfigSubstitute(cfg, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcPattern* found = FcFontMatch(cfg, pattern, &status);
    FcPatternDestroy(pattern);
    if (!found)
        return result;
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    int index = 0;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
    {
        // The strings belong to `found`, so they are copied before it is destroyed.
        result.face.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch)
            result.face.index = index;
        for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch && name; ++i)
            result.families.emplace_back(reinterpret_cast<const char*>(name));
    }
    FcPatternDestroy(found);
    return result;
}

} // namespace

void FontLocator::setEnabled(bool enabled)
{
    g_enabled = enabled;
}

bool FontLocator::isEnabled()
{
    return g_enabled;
}

int FontLocator::lookupCount()
{
    return g_lookups;
}

FontFace FontLocator::matchFamily(const std::string& family)
{
    return match(family).face;
}

FontFace FontLocator::findExactFamily(const std::string& family)
{
    // If the family is not installed, match() still returns some substitute, whose names differ
    // from the request, and the result is invalid. Any of the face's names may match, ignoring
    // case.
    Match m = match(family);
    for (const std::string& name : m.families)
        if (strcasecmp(name.c_str(), family.c_str()) == 0)
            return m.face;
    return FontFace();
}

} // namespace eng
