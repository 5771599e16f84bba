#include "core/MxRuleStringMgr.h"

#include "core/MxStringMgr.h"
#include "engine/platform/FileUtils.h"

MxRuleStringMgr* MxRuleStringMgr::GetInstance()
{
    static MxRuleStringMgr g_MxRuleStringMgr;
    return &g_MxRuleStringMgr;
}

bool MxRuleStringMgr::FileOpen(const char* path)
{
    m_text = path ? eng::FileUtils::instance().getStringFromFile(path) : std::string();
    if (m_text.empty())
        return false;
    EnterConvert(m_text);
    return true;
}

void MxRuleStringMgr::EnterConvert(char* text)
{
    MxStringMgr::EnterConvert(text);
}

void MxRuleStringMgr::EnterConvert(std::string& text)
{
    // Byte by byte, so that a zero byte in the text does not end the conversion.
    for (size_t i = 0; i + 1 < text.size(); ++i)
    {
        if (text[i] == '\\')
        {
            text[i] = ' ';
            text[i + 1] = '\n';
            ++i;
        }
    }
}
