#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One record per shot: where every body stood just before it. The text form is fifteen
// "[x,y,rotation]" triples, slot by slot: black stone i, white stone i, obstacle slot i.
class MxHitStoneHistory
{
public:
    enum : int
    {
        SLOT_COUNT = 5,
        BODY_COUNT = 15,
        BLACK_FIRST = 0,
        WHITE_FIRST = 5,
        BARRIER_FIRST = 10,
    };

    struct stPosition
    {
        float x = 0.0f;
        float y = 0.0f;
    };

    // A body as it stands: position (absolute screen coordinates) and rotation in degrees.
    struct stPose
    {
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
    };

    struct stElement
    {
        stPosition positions[BODY_COUNT];
        int32_t rotations[BODY_COUNT] = {};

        stElement() = default;
        // From the black stones, the white stones and the active obstacle slots.
        stElement(const stPose black[SLOT_COUNT], const stPose white[SLOT_COUNT], const stPose barriers[SLOT_COUNT]);
    };

    void Reset() { m_elements.clear(); }
    bool PushBackTurn(const stElement& element);
    bool PushBackTurn(const char* text);
    bool PopBackTurn(stElement& out);
    const stElement* GetTurnElement(size_t n) const;
    const stElement* GetLastTurnElement() const;
    size_t GetCount() const { return m_elements.size(); }

    std::string GetTurnString(size_t n) const;
    static std::string GetCurrString(const stPose black[SLOT_COUNT], const stPose white[SLOT_COUNT],
                                     const stPose barriers[SLOT_COUNT]);
    static std::string GetElementString(const stElement& element);
    // All fields 0 when `text` is null; reading stops at the first malformed triple.
    static stElement GetElementFromString(const char* text);

private:
    std::vector<stElement> m_elements;
};
