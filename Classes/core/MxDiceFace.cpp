#include "core/MxDiceFace.h"

namespace {

// Quarter turns about x, y and z per face; the model shows four pips with no rotation.
const int g_DiceRotation[MxDiceFace::FACE_COUNT][3] = {{1, 2, 3}, {3, 1, 1}, {2, 4, 4}, {2, 2, 2}, {1, 3, 3}, {3, 2, 1}};

} // namespace

eng::Vec3 MxDiceFace::GetRotation(int face)
{
    return GetThrowRotation(face, 0);
}

eng::Vec3 MxDiceFace::GetThrowRotation(int face, int spin)
{
    const int* turns = g_DiceRotation[face >= 0 && face < FACE_COUNT ? face : 0];
    return eng::Vec3(90.0f * static_cast<float>(turns[0]) + ((spin & 1) ? 360.0f : 0.0f),
                     90.0f * static_cast<float>(turns[1]) + ((spin & 2) ? 360.0f : 0.0f),
                     90.0f * static_cast<float>(turns[2]) + ((spin & 4) ? 360.0f : 0.0f));
}
