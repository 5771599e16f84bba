#pragma once
// The program's desktop icon: a wooden board with a black and a white stone.
#include <string>

namespace assetgen {

// "<folder>/hicolor/<n>x<n>/apps/<name>.png" for every usual size; false if one is not written.
bool MakeAppIcons(const std::string& folder, const std::string& name);

} // namespace assetgen
