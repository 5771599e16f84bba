/*
 * Keeps the game as a vector of turns, each with its packed move, the ko point and the whole board
 * after it. Turns are added and removed at the end, so undo only has to read the entry that
 * becomes last. ToString and FromString turn one entry into a line of text and back, and saved
 * text is appended only if it passes FromString's range checks.
 */
#include "baduk/MxBadukHistory.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace
{
// One "%d," field of the text form; false unless a number and its comma are there.
bool ReadNumber(const char*& cursor, int& value)
{
    // strtol signals overflow through errno, so errno is cleared first. The INT_MIN and INT_MAX
    // tests matter where long is wider than int. On failure cursor and value stay as they were.
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(cursor, &end, 10);
    if (end == cursor || errno == ERANGE || number < INT_MIN || number > INT_MAX || *end != ',')
        return false;
    value = static_cast<int>(number);
    cursor = end + 1;
    return true;
}
} // namespace

void MxBadukHistory::stElement::SetMove(uint8_t colour, int point)
{
    // Colour 2 at point 60 packs to 2 + 60 * 256 = 15362.
    move = static_cast<unsigned int>(colour) | (static_cast<unsigned int>(point) << 8);
}

bool MxBadukHistory::PushBackTurn(const stElement& element)
{
    m_elements.push_back(element);
    return true;
}

bool MxBadukHistory::PushBackTurn(const std::string& text)
{
    stElement element;
    if (!FromString(text, element))
        return false;
    m_elements.push_back(element);
    return true;
}

bool MxBadukHistory::PopBackTurn(stElement& element)
{
    if (m_elements.empty())
        return false;
    element = m_elements.back();
    m_elements.pop_back();
    return true;
}

bool MxBadukHistory::PopBackTurn()
{
    if (m_elements.empty())
        return false;
    m_elements.pop_back();
    return true;
}

const MxBadukHistory::stElement* MxBadukHistory::GetTurnElement(int n) const
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    return &m_elements[static_cast<std::size_t>(n)];
}

MxBadukHistory::stElement* MxBadukHistory::GetTurnElement(int n)
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    return &m_elements[static_cast<std::size_t>(n)];
}

std::string MxBadukHistory::GetTurnElementString(int n) const
{
    const stElement* element = GetTurnElement(n);
    return element ? ToString(*element) : std::string();
}

// The pointer leads into the vector, so a later push, pop or Reset can leave it dangling.
const MxBadukHistory::stElement* MxBadukHistory::GetLastTurnElement() const
{
    return m_elements.empty() ? nullptr : &m_elements.back();
}

MxBadukHistory::stElement* MxBadukHistory::GetLastTurnElement()
{
    return m_elements.empty() ? nullptr : &m_elements.back();
}

void MxBadukHistory::Reset()
{
    m_elements.clear();
}

std::string MxBadukHistory::ToString(const stElement& element)
{
    char head[48];
    // Black at point 60 without a ko gives "-1,2,60," followed by 361 digits.
    std::snprintf(head, sizeof(head), "%d,%d,%d,", element.koPoint, static_cast<int>(element.GetColour()),
                  element.GetPoint());
    std::string text(head);
    text.reserve(text.size() + POINT_COUNT);
    for (int p = 0; p < POINT_COUNT; ++p)
    {
        const uint8_t value = element.board[p];
        text.push_back(value == 1 ? '1' : value == 2 ? '2' : '0');
    }
    return text;
}

bool MxBadukHistory::FromString(const std::string& text, stElement& element)
{
    const char* cursor = text.c_str();
    int ko = 0;
    int colour = 0;
    int point = 0;
    if (!ReadNumber(cursor, ko) || !ReadNumber(cursor, colour) || !ReadNumber(cursor, point))
        return false;
    if (ko < -1 || ko >= POINT_COUNT || (colour != 1 && colour != 2) || point < 0 || point >= POINT_COUNT)
        return false;
    // The caller's element is overwritten only once all three fields have passed, so a rejected
    // text leaves it untouched.
    element = stElement();
    element.koPoint = ko;
    element.SetMove(static_cast<uint8_t>(colour), point);
    // The board is the next whitespace-delimited word; a short one leaves the rest empty.
    while (*cursor != '\0' && std::isspace(static_cast<unsigned char>(*cursor)))
        ++cursor;
    for (int p = 0; p < POINT_COUNT && *cursor != '\0' && !std::isspace(static_cast<unsigned char>(*cursor));
         ++p, ++cursor)
    {
        element.board[p] = *cursor == '1' ? 1 : *cursor == '2' ? 2 : 0;
    }
    return true;
}
