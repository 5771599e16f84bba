#pragma once

#include <map>
#include <string>

// The shape sprites of the shape puzzle, one per oriented code, each the unturned shape's
// picture turned by a multiple of 90 degrees. The drawing goes through the layer the scene
// hands over, so the set stays free of the engine.
class MxPuzzlePieceSet
{
public:
    // Sprites are the layer's own objects, passed through as opaque pointers.
    class Layer
    {
    public:
        virtual ~Layer() = default;
        // Adds a sprite of the picture turned clockwise by `rotation` degrees, at (x, y) and
        // depth z; nullptr when the picture cannot be loaded.
        virtual void* AddPiece(const std::string& picture, float rotation, float x, float y, int z) = 0;
        virtual void SetPiecePosition(void* piece, float x, float y) = 0;
    };

    // Builds one sprite per oriented code, parked at (-10000, 0); false when the layer is
    // missing or a picture could not be loaded.
    bool MakePiece(Layer* layer, int z);
    // The sprite of an oriented code, nullptr when none.
    void* GetPiece(int code) const;
    // Parks every sprite out of sight, far left of the design centre.
    void SetDefaultPositionAllPiece();

private:
    std::map<int, void*> m_piece;
    Layer* m_layer = nullptr;
};
