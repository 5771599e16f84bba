#include "core/MxOption.h"

#include "core/MxXml.h"
#include "engine/base/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/text/CjkStyle.h"

#include <algorithm>
#include <cstring>

namespace {

const char kSettingsFile[] = "user_setting.xml";
// The two-player games whose last choice of computer sides the settings keep.
const char* const g_ComputerSeatGames[] = {"reversi", "five", "usa", "checker", "kor", "diamond", "baduk", "hit_stone"};

std::string ComputerSeatKey(const std::string& game)
{
    return "Computer_" + game;
}

int ClampSeats(int seats)
{
    return seats >= 0 && seats < 16 ? seats : 0;
}

// The back rows of the initial position: cho's row 9, then han's row 0.
const uint8_t g_KorInitialBackRows[MxOption::KOR_BACK_ROW_COUNT] = {
    39, 35, 37, 33, 0, 34, 36, 38, 40,
    23, 21, 19, 17, 0, 18, 22, 20, 24,
};

float ClampVolume(float volume)
{
    if (!(volume > 0.0f)) // NaN as well
        return 0.0f;
    return std::min(volume, 1.0f);
}

} // namespace

MxOption* MxOption::GetInstance()
{
    static MxOption g_MxOption;
    return &g_MxOption;
}

MxOption::MxOption()
{
    // The destructor saves through these, so they must outlive this object.
    MxXml::GetInstance();
    eng::FileUtils::instance();
    Reset();
}

MxOption::~MxOption()
{
    // Runs during static destruction at a normal exit; a process that is killed skips it.
    Save();
}

void MxOption::SetLanguage(int language)
{
    m_Language = language;
    eng::CjkStyle style = eng::CjkStyle::SimplifiedChinese;
    if (language == LANGUAGE_JAPANESE)
        style = eng::CjkStyle::Japanese;
    else if (language == LANGUAGE_KOREAN || language < LANGUAGE_KOREAN || language > LANGUAGE_TURKISH)
        style = eng::CjkStyle::Korean; // the table's Korean column stands in for unknown languages
    eng::setPreferredCjkStyle(style);
}

void MxOption::Reset()
{
    m_fileName = kSettingsFile;
    SetLanguage(LANGUAGE_KOREAN);
    m_Grid = false;
    m_Scale = 1.0f;
    m_Performance = false;
    m_SoundVolume = 0.5f;
    m_MusicVolume = 0.0f;
    m_FullScreen = false;
    m_DiceCount = 1;
    std::memcpy(m_KorBackRows, g_KorInitialBackRows, sizeof(m_KorBackRows));
    m_FrameSize = eng::Size();
    m_ComputerSeats.clear();
    m_storedTexts.clear();
}

bool MxOption::IsFileExist() const
{
    return eng::FileUtils::instance().isFileExist(eng::FileUtils::instance().getWritablePath() + m_fileName);
}

void MxOption::CaptureFrameSize()
{
    m_FrameSize = eng::Director::instance().getFrameSize();
}

void MxOption::ApplyDesignResolution() const
{
    eng::Director::instance().setDesignResolution(1024.0f, 600.0f,
                                                  IsFitWidth() ? eng::FitPolicy::FitWidth : eng::FitPolicy::FitHeight);
}

bool MxOption::Read()
{
    CaptureFrameSize();
    MxXml* xml = MxXml::GetInstance();
    // A damaged file counts as missing: the first-run choices replace it.
    if (IsFileExist() && xml->setFileName(m_fileName.c_str(), false) && xml->isXMLFileValid())
    {
        SetLanguage(xml->getIntegerForKey("Language"));
        m_Grid = xml->getBoolForKey("Grid");
        m_Scale = xml->getFloatForKey("Scale");
        m_Performance = xml->getBoolForKey("Performance");
        m_SoundVolume = ClampVolume(xml->getFloatForKey("SoundVolume"));
        m_MusicVolume = ClampVolume(xml->getFloatForKey("MusicVolume"));
        m_FullScreen = xml->getBoolForKey("FullScreen");
        m_ComputerSeats.clear();
        for (const char* game : g_ComputerSeatGames)
            m_ComputerSeats[game] = ClampSeats(xml->getIntegerForKey(ComputerSeatKey(game).c_str(), 0));
        ApplyDesignResolution();
        // What was read is on disk already; only a change makes the next Save write.
        m_storedTexts = GetTexts();
        return true;
    }

    // First run (or a damaged file): screens wider than 1.7 : 1 fit the height, the others the width.
    const bool wide = m_FrameSize.height > 0.0f &&
                      static_cast<int>(m_FrameSize.width / m_FrameSize.height * 10.0f) > 16;
    m_Scale = wide ? 0.0f : 1.0f;
    ApplyDesignResolution();
    SetLanguage(LanguageFromCode(eng::Device::getLanguageCode()));
    m_storedTexts.clear(); // the file on disk, if any, is not what these values say
    Save();
    return true;
}

MxXml::Texts MxOption::GetTexts() const
{
    // The full-screen and computer keys last: older files lack them.
    MxXml::Texts texts = {
        {"Language", std::to_string(m_Language)},
        {"Grid", MxXml::BoolText(m_Grid)},
        {"Scale", MxXml::DoubleText(m_Scale)},
        {"Performance", MxXml::BoolText(m_Performance)},
        {"SoundVolume", MxXml::DoubleText(m_SoundVolume)},
        {"MusicVolume", MxXml::DoubleText(m_MusicVolume)},
        {"FullScreen", MxXml::BoolText(m_FullScreen)},
    };
    for (const auto& entry : m_ComputerSeats)
        texts.emplace_back(ComputerSeatKey(entry.first), std::to_string(entry.second));
    return texts;
}

bool MxOption::Save()
{
    const MxXml::Texts texts = GetTexts();
    if (!m_storedTexts.empty() && texts == m_storedTexts && IsFileExist())
        return true;
    MxXml* xml = MxXml::GetInstance();
    // A missing or damaged file is replaced in the same single write.
    const bool written = xml->setFileName(m_fileName.c_str(), false) && xml->setTextsForKeys(texts, true);
    if (!written)
    {
        eng::Log::warning("settings", "the settings could not be saved to %s", xml->getFileName().c_str());
        return false;
    }
    m_storedTexts = texts;
    return true;
}

int MxOption::GetComputerSeats(const std::string& game) const
{
    auto found = m_ComputerSeats.find(game);
    return found == m_ComputerSeats.end() ? 0 : found->second;
}

void MxOption::SetComputerSeats(const std::string& game, int seats)
{
    m_ComputerSeats[game] = ClampSeats(seats);
}

void MxOption::SetSoundVolume(float volume)
{
    m_SoundVolume = ClampVolume(volume);
}

void MxOption::SetMusicVolume(float volume)
{
    m_MusicVolume = ClampVolume(volume);
}

void MxOption::SetDiceCount(int count)
{
    // 0 becomes 1 and 9 becomes 5.
    m_DiceCount = std::clamp(count, 1, static_cast<int>(DICE_COUNT_MAX));
}

void MxOption::SetKorBackRows(const uint8_t* rows)
{
    // The caller must supply KOR_BACK_ROW_COUNT bytes; null keeps the present rows.
    if (rows)
        std::memcpy(m_KorBackRows, rows, sizeof(m_KorBackRows));
}

namespace {

// Indexed by the language number 1..9.
const char* const g_LanguageCodes[] = {"", "ko", "en", "zh", "ja", "ru", "de", "fr", "es", "tr"};

} // namespace

int MxOption::LanguageFromCode(const std::string& code)
{
    for (int language = LANGUAGE_KOREAN; language <= LANGUAGE_TURKISH; ++language)
        if (code == g_LanguageCodes[language])
            return language;
    return LANGUAGE_ENGLISH;
}

const char* MxOption::CodeOfLanguage(int language)
{
    if (language < LANGUAGE_KOREAN || language > LANGUAGE_TURKISH)
        return g_LanguageCodes[LANGUAGE_ENGLISH];
    return g_LanguageCodes[language];
}
