/*
 * Turns a cell's wall mark into a sprite: Init has the layer load one template per picture and
 * files it by mark, and GetSprite asks that same layer for a copy, so Init must come first.
 */
#include "runman/MxRunmanWallMgr.h"
#include "runman/MxRunmanResources.h"

#include <cstdio>

namespace
{
// Unions of the sides top 0x007, left 0x049, right 0x124 and bottom 0x1C0, as decimal values.
const int g_RunmanWallPicture[MxRunmanWallMgr::PICTURE_COUNT] = {
    7, 73, 79, 292, 295, 365, 367, 448, 455, 457, 463, 484, 487, 493, 495,
};
} // namespace

// Top and left walls together give 7 | 73 = 79, which is in the table; 72 is not, so it returns
// false.
bool MxRunmanWallMgr::IsDrawnMark(int mark)
{
    if (mark == 0)
        return true;
    for (int drawn : g_RunmanWallPicture)
        if (drawn == mark)
            return true;
    return false;
}

int MxRunmanWallMgr::GetMarkValue(int n)
{
    return n >= 0 && n < PICTURE_COUNT ? g_RunmanWallPicture[n] : -1;
}

std::string MxRunmanWallMgr::GetPictureName(int mark)
{
    char name[32];
    std::snprintf(name, sizeof(name), MxRunmanRes::kFrameWallFormat, mark);
    return name;
}

bool MxRunmanWallMgr::Init(Layer* layer, int z)
{
    // Cleared first, so that a second Init keeps no pointers into an earlier layer.
    Clear();
    if (layer == nullptr)
        return false;
    m_layer = layer;
    for (int mark : g_RunmanWallPicture)
    {
        void* templ = layer->AddTemplate(GetPictureName(mark), z);
        if (templ == nullptr)
            return false;
        m_templates.push_back(templ);
        m_markTemplate[mark] = templ;
    }
    return true;
}

void* MxRunmanWallMgr::GetSprite(int mark, int z)
{
    if (m_layer == nullptr)
        return nullptr;
    auto found = m_markTemplate.find(mark);
    if (found == m_markTemplate.end())
        return nullptr;
    return m_layer->AddCopy(found->second, z);
}

void MxRunmanWallMgr::Clear()
{
    m_layer = nullptr;
    m_templates.clear();
    m_markTemplate.clear();
}
