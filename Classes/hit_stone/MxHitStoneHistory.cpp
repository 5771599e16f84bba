/*
 * Records where all bodies lie at each turn and turns such a record into text and back. The text
 * is a chain of [x,y,rotation] triples that interleaves black, white and obstacle slot by slot,
 * while the arrays keep each kind together; one mapping function serves both directions so that
 * they agree. Writing clamps and drops fractions, whereas reading refuses values out of range and
 * stops at the first fault.
 */
#include "hit_stone/MxHitStoneHistory.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Far beyond any screen, but small enough for the simulation and for whole-number text.
const float kMaxCoordinate = 100000.0f;
// Small enough for a 32-bit integer and exactly representable as a float, so clamping to it does
// not round past the limit.
const long kMaxRotation = 1000000;

// The value is limited before the cast because converting a float outside the integer's range is
// undefined. The fraction is cut towards zero: -12.7 becomes -12.
int32_t TruncateRotation(float degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    const float limited = std::fmax(-static_cast<float>(kMaxRotation), std::fmin(static_cast<float>(kMaxRotation), degrees));
    return static_cast<int32_t>(limited);
}

long TruncateCoordinate(float value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<long>(std::fmax(-kMaxCoordinate, std::fmin(kMaxCoordinate, value)));
}

void SkipSpace(const char*& p)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        ++p;
}

bool ReadFloat(const char*& p, float& out)
{
    SkipSpace(p);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(p, &end);
    // strtof also accepts words such as inf and nan, hence the finite test. On failure out keeps
    // its value.
    if (end == p || errno == ERANGE || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate)
        return false;
    out = value;
    p = end;
    return true;
}

bool ReadInt(const char*& p, int32_t& out)
{
    SkipSpace(p);
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(p, &end, 10);
    // Parsing stops at a decimal point, so 12.5 is read as 12 and the missing bracket then rejects
    // the triple.
    if (end == p || errno == ERANGE || value > kMaxRotation || value < -kMaxRotation)
        return false;
    out = static_cast<int32_t>(value);
    p = end;
    return true;
}

// No space is skipped here: blanks may stand before a number but not before a comma or a bracket.
bool ReadChar(const char*& p, char c)
{
    if (*p != c)
        return false;
    ++p;
    return true;
}

// Slot order of the text: black i, white i, obstacle i.
int BodyOfTriple(int triple)
{
    // Triple 4 gives slot 1 and remainder 1, which is the second white body.
    const int slot = triple / 3;
    switch (triple % 3)
    {
    case 0: return MxHitStoneHistory::BLACK_FIRST + slot;
    case 1: return MxHitStoneHistory::WHITE_FIRST + slot;
    default: return MxHitStoneHistory::BARRIER_FIRST + slot;
    }
}

} // namespace

MxHitStoneHistory::stElement::stElement(const stPose black[SLOT_COUNT], const stPose white[SLOT_COUNT],
                                        const stPose barriers[SLOT_COUNT])
{
    for (int i = 0; i < SLOT_COUNT; ++i)
    {
        const stPose* poses[3] = {&black[i], &white[i], &barriers[i]};
        const int bodies[3] = {BLACK_FIRST + i, WHITE_FIRST + i, BARRIER_FIRST + i};
        for (int k = 0; k < 3; ++k)
        {
            // Coordinates keep their fraction in memory and lose it only in the text; rotations
            // are cut to whole degrees already here.
            positions[bodies[k]].x = poses[k]->x;
            positions[bodies[k]].y = poses[k]->y;
            rotations[bodies[k]] = TruncateRotation(poses[k]->rotation);
        }
    }
}

bool MxHitStoneHistory::PushBackTurn(const stElement& element)
{
    m_elements.push_back(element);
    return true;
}

bool MxHitStoneHistory::PushBackTurn(const char* text)
{
    // Null or malformed text still adds an entry, with the unread bodies at their defaults, so the
    // result is true in every case.
    m_elements.push_back(GetElementFromString(text));
    return true;
}

bool MxHitStoneHistory::PopBackTurn(stElement& out)
{
    // With nothing stored, out is left untouched.
    if (m_elements.empty())
        return false;
    out = m_elements.back();
    m_elements.pop_back();
    return true;
}

const MxHitStoneHistory::stElement* MxHitStoneHistory::GetTurnElement(size_t n) const
{
    return n < m_elements.size() ? &m_elements[n] : nullptr;
}

const MxHitStoneHistory::stElement* MxHitStoneHistory::GetLastTurnElement() const
{
    return m_elements.empty() ? nullptr : &m_elements.back();
}

std::string MxHitStoneHistory::GetTurnString(size_t n) const
{
    const stElement* element = GetTurnElement(n);
    return element ? GetElementString(*element) : std::string();
}

std::string MxHitStoneHistory::GetCurrString(const stPose black[SLOT_COUNT], const stPose white[SLOT_COUNT],
                                             const stPose barriers[SLOT_COUNT])
{
    return GetElementString(stElement(black, white, barriers));
}

std::string MxHitStoneHistory::GetElementString(const stElement& element)
{
    std::string text;
    for (int triple = 0; triple < BODY_COUNT; ++triple)
    {
        const int body = BodyOfTriple(triple);
        // The longest triple has two 7-character coordinates and an 11-character rotation, 29
        // characters with its punctuation, so it is not cut off.
        char part[64];
        std::snprintf(part, sizeof part, "[%ld,%ld,%d]", TruncateCoordinate(element.positions[body].x),
                      TruncateCoordinate(element.positions[body].y), static_cast<int>(element.rotations[body]));
        text += part;
    }
    return text;
}

MxHitStoneHistory::stElement MxHitStoneHistory::GetElementFromString(const char* text)
{
    stElement element;
    if (!text)
        return element;
    const char* p = text;
    for (int triple = 0; triple < BODY_COUNT; ++triple)
    {
        float x = 0.0f, y = 0.0f;
        int32_t rotation = 0;
        if (!ReadChar(p, '[') || !ReadFloat(p, x) || !ReadChar(p, ',') || !ReadFloat(p, y) || !ReadChar(p, ',') ||
            !ReadInt(p, rotation) || !ReadChar(p, ']'))
            break;
        // Reached only after the closing bracket, so a triple that breaks off midway changes
        // nothing. Bodies read before it are kept, and text after the last triple is ignored.
        const int body = BodyOfTriple(triple);
        element.positions[body].x = x;
        element.positions[body].y = y;
        element.rotations[body] = rotation;
    }
    return element;
}
