#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <map>
#include <string>

namespace eng {
class Node;
class Sprite;
}

// Sprites that exist once per scene (emblems, shield, win picture, lock sign), found again by
// their picture name. The layer owns each sprite; the registry keeps a reference only so that
// a lookup never meets a freed sprite, and every scene clears it when it is built.
class MxFactorySprite
{
public:
    static MxFactorySprite* GetInstance();

    // A sprite of the picture, set up and added to the layer at `z`, registered under the
    // picture name. None when the layer or name is missing, the picture cannot be loaded,
    // or the name is registered already.
    eng::Sprite* AddSprite(eng::Node* layer, const char* name, int z, const eng::Vec2& position, float rotation,
                           float scale, uint8_t opacity);
    // A new sprite on the registered sprite's texture, added to the layer; not registered.
    eng::Sprite* CloneSprite(eng::Node* layer, const char* name, const char* cloneName, int z,
                             const eng::Vec2& position, float rotation, float scale, uint8_t opacity);
    eng::Sprite* GetSprite(const char* name) const;
    // Removes the registered sprite from the layer (with clean-up) and from the registry.
    bool DelSprite(eng::Node* layer, const char* name);
    // Forgets every sprite (the layers keep theirs).
    void Clear();

private:
    MxFactorySprite() = default;

    std::map<std::string, eng::Ptr<eng::Sprite>> m_sprites;
};
