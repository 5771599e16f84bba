#pragma once

#include <functional>
#include <map>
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
    ParticleList, // a particle-editor plist that makes an emitter, with its texture
    Layout        // a scene layout that builds, every picture and sheet it names found
};

struct ResourceProblem
{
    ResourceKind kind;
    std::string name;
    std::string reason;
};

// A check of a data file's content that only its reader knows (a table, a game's own list):
// empty when the named file is sound, else why not.
using DataCheck = std::function<std::string(const std::string& name)>;

// Loads each resource the way the program will and reports the ones that are missing or broken.
// Sheets are loaded into the frame cache first, so Frame entries may follow them in any order;
// animation lists and layouts are checked last, after every sheet is in the cache. A DataFile
// with an entry in `dataChecks` is checked by it as well.
std::vector<ResourceProblem> checkResources(const std::vector<std::pair<ResourceKind, std::string>>& resources,
                                            const std::map<std::string, DataCheck>& dataChecks = {});
const char* resourceKindName(ResourceKind kind);

} // namespace eng
