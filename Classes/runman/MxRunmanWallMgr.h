#pragma once

#include <map>
#include <string>
#include <vector>

// Turns a cell's wall marks into a wall picture. The manager knows which picture stands for
// which mark value; the drawing itself goes through the layer the scene hands to Init, so
// the manager stays free of the engine. The scene's board view owns one.
class MxRunmanWallMgr
{
public:
    // The scene's drawing layer. Sprites are the layer's own objects, passed through as
    // opaque pointers; they belong to the layer, never to the manager.
    class Layer
    {
    public:
        virtual ~Layer() = default;
        // Adds the picture at (0, 0), fully transparent, at depth z; nullptr when it cannot be
        // loaded.
        virtual void* AddTemplate(const std::string& picture, int z) = 0;
        // Adds a new opaque sprite drawn with the template's texture at depth z.
        virtual void* AddCopy(void* templ, int z) = 0;
    };

    enum : int
    {
        PICTURE_COUNT = 15
    };

    MxRunmanWallMgr() = default;
    MxRunmanWallMgr(const MxRunmanWallMgr&) = delete;
    MxRunmanWallMgr& operator=(const MxRunmanWallMgr&) = delete;

    // Loads the fifteen templates onto the layer; false as soon as one picture fails.
    bool Init(Layer* layer, int z);
    // A new sprite for the mark value, or nullptr when no picture stands for it.
    void* GetSprite(int mark, int z);
    // Forgets the layer and the templates.
    void Clear();

    // Every mark value a cell can reach (any union of its four sides), in picture order.
    static int GetMarkValue(int n);
    // "runman/wall%03d.png" of the mark value.
    static std::string GetPictureName(int mark);
    // Whether a wall picture stands for the mark value; 0 (no wall) counts as drawn too.
    static bool IsDrawnMark(int mark);

private:
    Layer* m_layer = nullptr;
    std::vector<void*> m_templates;
    std::map<int, void*> m_markTemplate;
};
