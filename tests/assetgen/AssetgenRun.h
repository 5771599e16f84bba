#pragma once
// One generator run shared by every suite of the assetgen tests: drawing all the resources is the
// slow part, and the suites only read what it wrote.
#include <filesystem>
#include <string>

struct stGeneratedResources {
    std::filesystem::path root;
    std::string error; // empty when assetgen succeeded
};

// Runs assetgen into `out`; the error message, or empty on success.
std::string RunAssetgen(const std::filesystem::path& out);

// The first call runs assetgen into a fresh temporary folder, removed when the program ends.
const stGeneratedResources& GeneratedResources();
