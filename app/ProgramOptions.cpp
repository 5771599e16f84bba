/*
 * Turns the command line into a ProgramOptions value and supplies the usage and version texts.
 * getopt_long matches the arguments against a table, and a switch stores each value or passes it
 * to a checking parser. Problems are not printed here but returned in the error field, which the
 * caller has to look at before using the rest.
 */
#include "ProgramOptions.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef MX_VERSION
// Used when the build defines no version. Any replacement must be a string literal too, because
// programVersion joins it to its neighbours at compile time.
#define MX_VERSION "0.0"
#endif

const char* programUsage()
{
    return "Usage: boardgames [options]\n"
           "  --writable DIR      folder for settings and saved games (default ~/.local/share/boardgames)\n"
           "  --resources PATH    folder that holds res/, or a zip archive of it (default: beside the\n"
           "                      program, else the build folder)\n"
           "  --scene NAME        start in a scene by its class name (MxMainScene, MxBadukScene, ...)\n"
           "  --window WxH        window size in pixels (default 1024x600)\n"
           "  --frames N          render N frames on virtual time (with --screenshot)\n"
           "  --screenshot PATH   save the last frame as a PNG and exit\n"
           "  --script FILE       play input events on virtual time (wait, tap, press, move, release,\n"
           "                      tap-node, key, screenshot, dump, quit; one per line)\n"
           "  --check-resources   load every resource and list the missing or broken ones\n"
           "  --verbose           write info and debug lines to the log (stderr), not only problems\n"
           "  --version           the program's version\n"
           "  --help              this text\n"
           "Options take their value as --option VALUE or --option=VALUE.\n"
           "Mouse = touch, Escape = the back key.\n";
}

const char* programVersion()
{
    return "boardgames " MX_VERSION "\n";
}

namespace {

// Starting at 1000 keeps these codes clear of the character codes getopt_long also returns, such
// as 'h', ':' and '?'.
enum Option : int
{
    OPT_WRITABLE = 1000,
    OPT_RESOURCES,
    OPT_SCENE,
    OPT_WINDOW,
    OPT_FRAMES,
    OPT_SCREENSHOT,
    OPT_SCRIPT,
    OPT_CHECK_RESOURCES,
    OPT_VERSION,
    OPT_VERBOSE,
};

// The null flag field makes getopt_long return the last column as its result. The all-zero row
// marks the end and must stay last.
const struct option g_LongOptions[] = {
    {"writable", required_argument, nullptr, OPT_WRITABLE},
    {"resources", required_argument, nullptr, OPT_RESOURCES},
    {"scene", required_argument, nullptr, OPT_SCENE},
    {"window", required_argument, nullptr, OPT_WINDOW},
    {"frames", required_argument, nullptr, OPT_FRAMES},
    {"screenshot", required_argument, nullptr, OPT_SCREENSHOT},
    {"script", required_argument, nullptr, OPT_SCRIPT},
    {"check-resources", no_argument, nullptr, OPT_CHECK_RESOURCES},
    {"version", no_argument, nullptr, OPT_VERSION},
    {"verbose", no_argument, nullptr, OPT_VERBOSE},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

// Returns an empty string on success; on failure frames is left as it was. "12x" fails because
// parsing stops at the x, and a number too big for long is clamped by strtol and then fails the
// range test.
std::string parseFrames(const char* text, int& frames)
{
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (!*text || *end != '\0' || n < 0 || n > 1000000)
        return "--frames needs a whole number from 0 to 1000000";
    frames = static_cast<int>(n);
    return {};
}

// For "800x600" the first strtol stops at the x and the second must reach the end of the text.
// Width and height are written only after both pass, so a bad value changes neither.
std::string parseWindow(const char* text, int& width, int& height)
{
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || *end != 'x')
        return "--window needs WIDTHxHEIGHT";
    const char* second = end + 1;
    const long h = std::strtol(second, &end, 10);
    if (end == second || *end != '\0')
        return "--window needs WIDTHxHEIGHT";
    if (w < 64 || h < 64 || w > 8192 || h > 8192)
        return "--window size out of range (64 to 8192)";
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return {};
}

} // namespace

ProgramOptions parseProgramOptions(int argc, char** argv)
{
    ProgramOptions options;
    // getopt_long keeps its place in globals: start afresh and report nothing itself.
    optind = 0;
    opterr = 0;
    int code;
    // The leading colon in ":h" makes a missing value come back as ':' instead of '?', which gives
    // it its own message below.
    while ((code = getopt_long(argc, argv, ":h", g_LongOptions, nullptr)) != -1)
    {
        switch (code)
        {
        case 'h': options.help = true; break;
        case OPT_VERSION: options.version = true; break;
        case OPT_VERBOSE: options.verbose = true; break;
        case OPT_CHECK_RESOURCES: options.checkResources = true; break;
        case OPT_WRITABLE: options.writablePath = optarg; break;
        case OPT_RESOURCES: options.resourceRoot = optarg; break;
        case OPT_SCENE: options.scene = optarg; break;
        case OPT_SCREENSHOT: options.screenshotPath = optarg; break;
        case OPT_SCRIPT: options.scriptPath = optarg; break;
        case OPT_FRAMES: options.error = parseFrames(optarg, options.frames); break;
        case OPT_WINDOW: options.error = parseWindow(optarg, options.width, options.height); break;
        case ':': options.error = std::string(argv[optind - 1]) + " needs a value"; break;
        default:
            options.error = "unknown option " + std::string(optind > 0 && optind <= argc ? argv[optind - 1] : "?");
            break;
        }
        // Stopping at the first error also preserves it: in "--frames x --window 800x600" the
        // successful window parse would otherwise overwrite the message with an empty string.
        if (!options.error.empty())
            return options;
    }
    // What is left after the options is not an option, and the program takes no such arguments;
    // only the first is named.
    if (optind < argc)
        options.error = "unexpected argument " + std::string(argv[optind]);
    return options;
}
