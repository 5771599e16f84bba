/*
 * Loads one rule text at a time into m_text, choosing a translated file by a language code in its
 * name and falling back to the English one. Each load replaces the text before, also when it
 * fails, and turns the backslash marks into line breaks before GetString hands it out.
 */
#include "core/MxRuleStringMgr.h"

#include "core/MxOption.h"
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

bool MxRuleStringMgr::FileOpenForLanguage(const std::string& englishFile, int language)
{
    const std::string file = GetLanguageFile(englishFile, language);
    // Equal names mean that there is no separate translation, so the English file is not tried
    // twice.
    if (file != englishFile && FileOpen(file.c_str()))
        return true;
    return FileOpen(englishFile.c_str());
}

std::string MxRuleStringMgr::GetLanguageFile(const std::string& englishFile, int language)
{
    const std::string code = MxOption::CodeOfLanguage(language);
    const std::string suffix = ".txt";
    // The size test comes first because the subtraction would wrap round for a name shorter than
    // the suffix.
    const bool hasSuffix = englishFile.size() > suffix.size() &&
                           englishFile.compare(englishFile.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (code == MxOption::CodeOfLanguage(MxOption::LANGUAGE_ENGLISH) || !hasSuffix)
        return englishFile;
    return englishFile.substr(0, englishFile.size() - suffix.size()) + "_" + code + suffix;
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
        // The length stays the same: "a\nb", written with a real backslash, becomes "a", space,
        // line break, "b". A backslash at the very end has no partner and stays.
        if (text[i] == '\\')
        {
            text[i] = ' ';
            text[i + 1] = '\n';
            ++i;
        }
    }
}
