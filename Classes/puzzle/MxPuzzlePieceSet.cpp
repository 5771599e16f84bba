/*
 * Keeps one sprite for each distinct turned shape code, so showing a shape in some orientation
 * means moving its ready sprite into place and parking the others.
 */
#include "puzzle/MxPuzzlePieceSet.h"

#include "puzzle/MxPuzzleRule.h"

#include <cstdio>

namespace
{
// Parked shape sprites wait far left of the 1024 x 600 design centre.
const float g_PieceParkX = 512.0f - 10000.0f;
const float g_PieceParkY = 300.0f;
} // namespace

bool MxPuzzlePieceSet::MakePiece(Layer* layer, int z)
{
    m_piece.clear();
    m_layer = layer;
    if (layer == nullptr)
        return false;
    bool complete = true;
    for (int n = 0; n < MxPuzzleRule::PIECE_COUNT; ++n)
    {
        const int code = MxPuzzleRule::GetPieceCode(n);
        char picture[64];
        std::snprintf(picture, sizeof(picture), "graphic/button/shape0x%04lX.png", static_cast<unsigned long>(code));
        int turned = code;
        for (int quarter = 1; quarter <= 4; ++quarter)
        {
            // Turning comes first, so quarter 1 of 0x8888 is 0xF000 at 90 degrees and quarter 4 is
            // the unturned code at 360.
            turned = MxPuzzleRule::RotationPiece(turned, true);
            // Symmetric shapes repeat: 0x8421 turns to 0x1248 and back again, so it gets two
            // sprites, not four.
            if (m_piece.count(turned) != 0)
                continue;
            void* piece = layer->AddPiece(picture, 90.0f * quarter, -10000.0f, 0.0f, z);
            if (piece == nullptr)
            {
                // The other shapes are still built, and GetPiece returns nullptr for a code that
                // got no sprite.
                complete = false;
                continue;
            }
            m_piece[turned] = piece;
        }
    }
    return complete;
}

void* MxPuzzlePieceSet::GetPiece(int code) const
{
    auto found = m_piece.find(code);
    return found == m_piece.end() ? nullptr : found->second;
}

void MxPuzzlePieceSet::SetDefaultPositionAllPiece()
{
    if (m_layer == nullptr)
        return;
    for (const auto& entry : m_piece)
        m_layer->SetPiecePosition(entry.second, g_PieceParkX, g_PieceParkY);
}
