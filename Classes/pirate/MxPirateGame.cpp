/*
 * Holds the rules and state of the barrel game without any drawing. A sword is either in the rack
 * (m_inRack) or in m_placed, and PushSword is the move that takes it from one to the other and
 * ends the game at the secret hole. After NewGame the caller draws a secret hole, while Load draws
 * its own among the holes still free. Write and Load carry rotation and placed swords, but neither
 * the secret hole nor the end of the game.
 */
#include "pirate/MxPirateGame.h"

#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"

#include <algorithm>
#include <cmath>

namespace {

const stPirateColor g_PirateColor[MxPirateGame::kColorCount] = {
    {136, 0, 21},    {237, 28, 36},   {255, 127, 39},  {255, 242, 0},   {34, 177, 76},   {0, 162, 232},
    {63, 72, 204},   {163, 73, 164},  {255, 255, 255}, {195, 195, 195}, {185, 122, 87},  {255, 174, 201},
    {255, 201, 14},  {239, 228, 176}, {181, 230, 29},  {153, 217, 234}, {112, 146, 190}, {200, 191, 231},
    {136, 0, 21},    {237, 28, 36},   {255, 127, 39},  {255, 242, 0},   {34, 177, 76},   {0, 162, 232},
    {63, 72, 204},   {163, 73, 164},  {255, 255, 255}, {195, 195, 195}, {185, 122, 87},  {255, 174, 201},
    {255, 201, 14},  {239, 228, 176}, {181, 230, 29},  {153, 217, 234}, {112, 146, 190}, {200, 191, 231},
};

const char kRotationKey[] = "rotation";
const char kUsedSwordKey[] = "used_sword";
// "255,255,255,23,23" is 17 bytes; room for leading zeros and signs written by hand.
const size_t kSwordTextMax = 64;

} // namespace

const stPirateColor& MxPirateGame::GetPaletteColor(int index)
{
    return g_PirateColor[std::clamp(index, 0, kColorCount - 1)];
}

MxPirateGame::MxPirateGame()
{
    for (int sword = 0; sword < kSwordCount; ++sword)
    {
        // Two neighbouring numbers share a colour: swords 6 and 7 both get colour 3.
        m_inRack[sword] = true;
        m_rackColor[sword] = GetPaletteColor(sword / 2);
    }
}

void MxPirateGame::DrawSecretHole()
{
    m_secretHole = MxRandomMgr::GetInstance()->GetValueUnder(0, kHoleCount);
}

void MxPirateGame::DrawSecretHoleAmongFree()
{
    std::vector<int> free;
    for (int hole = 0; hole < kHoleCount; ++hole)
        if (!IsUsedHole(hole))
            free.push_back(hole);
    MxRandomMgr::GetInstance()->Shuffle(free);
    // With all 24 holes filled there is nothing to draw, and -1 matches no hole.
    m_secretHole = free.empty() ? -1 : free.front();
}

void MxPirateGame::NewGame()
{
    for (int sword = 0; sword < kSwordCount; ++sword)
        if (!m_inRack[sword])
        {
            m_inRack[sword] = true;
            // The colour index is the sword's own number here, not half of it: sword 6 starts in
            // colour 3 but comes back from the barrel in colour 6.
            m_rackColor[sword] = GetPaletteColor(sword);
        }
    m_placed.clear();
    m_selected = -1;
    m_turn = 0;
    m_rotation = 0.0f;
    m_over = false;
}

bool MxPirateGame::SelectRackSword(int sword)
{
    if (m_over || !IsInRack(sword))
        return false;
    m_selected = sword;
    return true;
}

MxPirateGame::stPushResult MxPirateGame::PushSword(int hole)
{
    stPushResult result;
    // A used hole is refused before a sword is picked, so the chosen sword stays chosen.
    if (m_over || !IsHole(hole) || IsUsedHole(hole))
        return result;
    // Without a valid choice the loop below searches from 23 down and stops at the first sword
    // still in a rack.
    int sword = IsInRack(m_selected) ? m_selected : -1;
    for (int s = kSwordCount - 1; s >= 0 && sword < 0; --s)
        if (m_inRack[s])
            sword = s;
    if (sword < 0)
        return result;
    m_inRack[sword] = false;
    m_placed.push_back({sword, hole, m_rackColor[sword]});
    // The choice must go with the sword, since m_selected may only name a sword that is in a rack.
    m_selected = -1;
    result.rack = sword;
    result.hole = hole;
    result.push = Push::Hit;
    if (hole == m_secretHole)
    {
        // The last sword has already been added to m_placed, so the secret hole counts as filled
        // exactly when the game is over. Zeroing the turn stops Step at once.
        result.push = Push::Leap;
        m_over = true;
        m_turn = 0;
    }
    return result;
}

void MxPirateGame::SetTurn(int turn)
{
    m_turn = m_over ? 0 : std::clamp(turn, -1, 1);
}

bool MxPirateGame::Step()
{
    if (m_turn == 0)
        return false;
    // The angle is not wrapped at 360, so two full turns and 5 degrees are kept and saved as 725.
    m_rotation += static_cast<float>(m_turn);
    return true;
}

void MxPirateGame::Write(MxSaveData& data) const
{
    data.SetReal(kRotationKey, m_rotation);
    std::vector<std::string> used;
    // Sword 6 pushed into hole 13 in its starting colour becomes "255,242,0,6,13".
    for (const stPirateSword& sword : m_placed)
        used.push_back(std::to_string(sword.color.r) + "," + std::to_string(sword.color.g) + "," +
                       std::to_string(sword.color.b) + "," + std::to_string(sword.rack) + "," +
                       std::to_string(sword.hole));
    data.SetTextList(kUsedSwordKey, used);
}

bool MxPirateGame::Load(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    const double rotation = reader.Real(kRotationKey, -kRotationLimit, kRotationLimit, 0.0);
    const std::vector<std::string> texts = reader.TextList(kUsedSwordKey, 0, kHoleCount, kSwordTextMax);

    // Loading starts a new game: rack swords missing now come back in their own colour.
    MxPirateGame staged = *this;
    // All work is done on the copy, so any failure below leaves this game as it was. NewGame also
    // clears m_over, which makes a loaded game a running one.
    staged.NewGame();
    staged.m_rotation = static_cast<float>(rotation);
    for (const std::string& text : texts)
    {
        // The limits 0 to 255 suit the colour bytes, but rack and hole pass through the same
        // check, so 24 to 255 has to be caught separately below.
        const std::vector<long long> fields = reader.Fields(text, 5, 0, 255, "used sword");
        if (fields.size() != 5)
            break;
        const int rack = static_cast<int>(fields[3]);
        const int hole = static_cast<int>(fields[4]);
        if (!IsSword(rack) || !IsHole(hole))
        {
            reader.Fail("used sword \"" + text + "\": rack or hole outside 0..23");
            break;
        }
        if (!staged.m_inRack[rack])
        {
            reader.Fail("used sword \"" + text + "\": rack sword " + std::to_string(rack) + " used twice");
            break;
        }
        if (staged.IsUsedHole(hole))
        {
            reader.Fail("used sword \"" + text + "\": hole " + std::to_string(hole) + " filled twice");
            break;
        }
        const stPirateColor color{static_cast<uint8_t>(fields[0]), static_cast<uint8_t>(fields[1]),
                                  static_cast<uint8_t>(fields[2])};
        staged.m_inRack[rack] = false;
        staged.m_placed.push_back({rack, hole, color});
    }
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    // Drawn after the swords are placed, so the secret hole cannot be one that is already filled.
    staged.DrawSecretHoleAmongFree();
    *this = staged;
    return true;
}

bool MxPirateGame::IsUsedHole(int hole) const
{
    return std::any_of(m_placed.begin(), m_placed.end(), [hole](const stPirateSword& s) { return s.hole == hole; });
}

const stPirateColor& MxPirateGame::GetRackColor(int sword) const
{
    return m_rackColor[std::clamp(sword, 0, kSwordCount - 1)];
}

std::vector<int> MxPirateGame::GetUsedHoles() const
{
    std::vector<int> holes;
    for (const stPirateSword& sword : m_placed)
        holes.push_back(sword.hole);
    return holes;
}

int MxPirateGame::GetRackCount() const
{
    return static_cast<int>(std::count(std::begin(m_inRack), std::end(m_inRack), true));
}

bool MxPirateGame::IsConsistent() const
{
    bool holeSeen[kHoleCount] = {};
    bool swordSeen[kSwordCount] = {};
    for (const stPirateSword& sword : m_placed)
    {
        // The range checks stand first because the values after them serve as array indexes.
        if (!IsSword(sword.rack) || !IsHole(sword.hole) || holeSeen[sword.hole] || swordSeen[sword.rack] ||
            m_inRack[sword.rack])
            return false;
        holeSeen[sword.hole] = swordSeen[sword.rack] = true;
    }
    for (int sword = 0; sword < kSwordCount; ++sword)
        if (!m_inRack[sword] && !swordSeen[sword])
            return false;
    // A secret hole of -1 counts as not filled, which fits a game that is still running.
    const bool secretFilled = IsHole(m_secretHole) && holeSeen[m_secretHole];
    return secretFilled == m_over && std::isfinite(m_rotation) && (m_selected == -1 || IsInRack(m_selected));
}
