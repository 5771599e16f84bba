#pragma once

#include <string>

namespace eng {

struct ModelData;

// Reads a Wavefront OBJ file (with its material library, if any) into one part per material.
// Faces are triangulated; missing normals are made flat per face.
bool loadObj(const std::string& path, ModelData& out, std::string& error);

} // namespace eng
