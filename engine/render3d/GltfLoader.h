#pragma once

#include <string>

namespace eng {

struct ModelData;

// Reads glTF 2.0, binary (.glb, our .c3b and .c3t) or text, into parts, nodes, skins and clips.
// Pictures inside the file are not decoded: models take their texture from a picture file.
bool loadGltf(const std::string& path, ModelData& out, std::string& error);

} // namespace eng
