#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The user settings: read at start-up (chosen from the device on the first run). Setters
// change only the values; Save, called where a batch of changes ends (leaving the options,
// starting a game, exit), writes the file once, and not at all when nothing changed since it
// was read or written. The dice count, the Korean chess back rows and the frame size live for
// the run only.
class MxOption
{
public:
    enum : int
    {
        LANGUAGE_KOREAN = 1,
        LANGUAGE_ENGLISH,
        LANGUAGE_CHINESE,
        LANGUAGE_JAPANESE,
        LANGUAGE_RUSSIAN,
        LANGUAGE_GERMAN,
        LANGUAGE_FRENCH,
        LANGUAGE_SPANISH,
        LANGUAGE_TURKISH,
    };
    enum : int
    {
        KOR_BACK_ROW_COUNT = 18, // the nine codes of row 9, then the nine of row 0
        DICE_COUNT_MAX = 5,
    };

    static MxOption* GetInstance();

    bool IsFileExist() const;
    // Loads the settings and sets the design resolution and its fit policy; on the first run
    // chooses the fit and the language from the device and writes the file.
    bool Read();
    // The persisted keys, in order (the full-screen key last: older files lack it), in one
    // write of the file (one flush to the disk), skipped when the file exists and already
    // holds these values; false (and a log line) when the write fails, and the next Save
    // tries again.
    bool Save();

    // Back to the values of a fresh start (the settings file is not touched).
    void Reset();

    const std::string& GetFileName() const { return m_fileName; }

    int GetLanguage() const { return m_Language; }
    // Also picks the glyph forms of Han characters for the language (Japanese, Korean or
    // simplified Chinese shapes), for every text drawn afterwards.
    void SetLanguage(int language);
    bool IsGrid() const { return m_Grid; }
    void SetGrid(bool grid) { m_Grid = grid; }
    // 1.0 or more: fit width; below: fit height.
    float GetScale() const { return m_Scale; }
    void SetScale(float scale) { m_Scale = scale; }
    bool IsFitWidth() const { return m_Scale >= 1.0f; }
    bool IsPerformance() const { return m_Performance; }
    void SetPerformance(bool performance) { m_Performance = performance; }
    float GetSoundVolume() const { return m_SoundVolume; }
    void SetSoundVolume(float volume);
    float GetMusicVolume() const { return m_MusicVolume; }
    // The desktop window: full screen or not (a device ignores it).
    bool IsFullScreen() const { return m_FullScreen; }
    void SetFullScreen(bool fullScreen) { m_FullScreen = fullScreen; }
    void SetMusicVolume(float volume);

    int GetDiceCount() const { return m_DiceCount; }
    void SetDiceCount(int count);
    const uint8_t* GetKorBackRows() const { return m_KorBackRows; }
    void SetKorBackRows(const uint8_t* rows);

    // Who played each side of a two-player game the last time (`game`: the slot word, e.g.
    // "reversi"): side 0 + 4 * side 1, each 0 for a person, 1..3 for the computer at easy..hard.
    // Saved under "Computer_<game>"; a file without the key gives two people.
    int GetComputerSeats(const std::string& game) const;
    void SetComputerSeats(const std::string& game, int seats);

    const eng::Size& GetFrameSize() const { return m_FrameSize; }
    // Takes the device's frame size from the director.
    void CaptureFrameSize();
    // Sets the 1024 x 600 design resolution with the policy of the current Scale.
    void ApplyDesignResolution() const;

    // 1..9 for an ISO 639 language code; English for any language the tables lack.
    static int LanguageFromCode(const std::string& code);
    // The ISO 639 code of a language 1..9 ("ko" ... "tr"); "en" for anything else.
    static const char* CodeOfLanguage(int language);

private:
    MxOption();
    // The persisted keys as Save writes them.
    std::vector<std::pair<std::string, std::string>> GetTexts() const;

    ~MxOption();
    MxOption(const MxOption&) = delete;
    MxOption& operator=(const MxOption&) = delete;

    std::string m_fileName;
    // What the file is known to hold (read or last written); empty when unknown.
    std::vector<std::pair<std::string, std::string>> m_storedTexts;
    int m_Language;
    bool m_Grid;
    float m_Scale;
    bool m_Performance;
    float m_SoundVolume;
    float m_MusicVolume;
    bool m_FullScreen;
    int m_DiceCount;
    uint8_t m_KorBackRows[KOR_BACK_ROW_COUNT];
    std::map<std::string, int> m_ComputerSeats;
    eng::Size m_FrameSize;
};
