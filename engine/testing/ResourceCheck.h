#pragma once

#include <string>
#include <vector>

namespace eng {

enum class ResourceKind
{
    Picture,     // a PNG or JPEG file
    SpriteSheet, // a frame-list plist with its texture; every frame inside the texture
    Frame,       // a frame name of a sheet loaded before
    TrueTypeFont,
    BitmapFont,  // AngelCode .fnt with its page pictures
    Sound,       // effect or music: WAV, OGG or MP3
    DataFile,    // any non-empty file (texts, lists)
    PropertyList, // a plist that parses to a non-empty dictionary
    Model,        // an OBJ or glTF model with a mesh; a skinned one carries its own clips
    ModelClip,    // a glTF file whose first clip has key frames (skeletal clip files)
    AnimationList, // an animation-cache plist: its sheets load and every frame it names exists
    ParticleList  // a particle-editor plist that makes an emitter, with its texture
};

struct ResourceProblem
{
    ResourceKind kind;
    std::string name;
    std::string reason;
};

// Loads each resource the way the program will and reports the ones that are missing or broken.
// Sheets are loaded into the frame cache first, so Frame entries may follow them in any order;
// animation lists are checked last, after every sheet is in the cache.
std::vector<ResourceProblem> checkResources(const std::vector<std::pair<ResourceKind, std::string>>& resources);
const char* resourceKindName(ResourceKind kind);

} // namespace eng
