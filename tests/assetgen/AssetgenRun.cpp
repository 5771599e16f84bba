/*
 * Runs the assetgen program through the shell and keeps one shared result, made on first request
 * and deleted when the process exits normally.
 */
#include "AssetgenRun.h"

#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

std::string RunAssetgen(const fs::path& out)
{
    const std::string cmd = std::string("\"") + MX_ASSETGEN_PATH + "\" --out \"" + out.string() + "\"";
    return std::system(cmd.c_str()) == 0 ? std::string() : "assetgen failed: " + cmd;
}

namespace {

struct GeneratedFolder {
    stGeneratedResources resources;
    GeneratedFolder()
    {
        resources.root = fs::temp_directory_path() / ("assetgen_run_" + std::to_string(::getpid()));
        fs::remove_all(resources.root);
        resources.error = RunAssetgen(resources.root);
    }
    ~GeneratedFolder()
    {
        // Takes the overload that does not throw, since an exception leaving a destructor would
        // end the program.
        std::error_code ignored;
        fs::remove_all(resources.root, ignored);
    }
};

} // namespace

const stGeneratedResources& GeneratedResources()
{
    static const GeneratedFolder folder;
    return folder.resources;
}
